#pragma once
// Small builders shared by the view tests: a controller, a native window at the root and models
// with triggers.

#include "RecordingController.h"
#include "RecordingNativeWindow.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelView.h"
#include "ZmlWidgetModel.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace zml_view_test {

// A model of the class with the id and rectangle.
template <class Model>
boost::shared_ptr<Model> SizedModel(const CAtlString& id, float x, float y, float w, float h)
{
    auto model = boost::make_shared<Model>();
    model->SetId(id);
    model->SetRect(x, y, w, h);
    return model;
}

inline boost::shared_ptr<ZmlWidgetModel> WidgetModel(const CAtlString& id, float x, float y, float w, float h)
{
    return SizedModel<ZmlWidgetModel>(id, x, y, w, h);
}

inline boost::shared_ptr<ZmlPanelModel> PanelModel(const CAtlString& id, float x, float y, float w, float h)
{
    return SizedModel<ZmlPanelModel>(id, x, y, w, h);
}

// A view that counts what its container tells it.
class CountingView : public ZmlWidgetView {
public:
    void OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event) override
    {
        ++enters;
        lastX = event->GetX();
        lastY = event->GetY();
        ZmlWidgetView::OnMouseEnter(event);
    }
    void OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event) override
    {
        ++exits;
        lastX = event->GetX();
        lastY = event->GetY();
        ZmlWidgetView::OnMouseExit(event);
    }
    void OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event) override
    {
        ++ups;
        lastX = event->GetX();
        lastY = event->GetY();
        ZmlWidgetView::OnMouseUp(event);
    }
    void OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event) override
    {
        ++dblclks;
        ZmlWidgetView::OnMouseDblClk(event);
    }
    void OnMouseMove(const boost::shared_ptr<ZmlMouseEvent>& event) override
    {
        ++moves;
        lastX = event->GetX();
        lastY = event->GetY();
        ZmlWidgetView::OnMouseMove(event);
    }
    void OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event) override
    {
        ++downs;
        lastX = event->GetX();
        lastY = event->GetY();
        ZmlWidgetView::OnMouseDown(event);
    }
    void OnDragEnter(float x, float y, const boost::shared_ptr<ZmlObjectModel>&) override
    {
        ++dragEnters;
        lastX = x;
        lastY = y;
    }
    void OnDragLeave() override { ++dragLeaves; }
    void OnDrop(float x, float y, const boost::shared_ptr<ZmlObjectModel>&) override
    {
        ++drops;
        lastX = x;
        lastY = y;
    }
    void OnDrop(const boost::shared_ptr<ZmlDndDropEvent>& event) override
    {
        ++drops;
        lastX = event->GetX();
        lastY = event->GetY();
    }
    void OnDndFinish(const boost::shared_ptr<ZmlEvent>& event) override
    {
        ++finishes;
        if (acceptFinish)
            event->Accept();
    }

    int enters = 0, exits = 0, moves = 0, downs = 0, ups = 0, dblclks = 0, dragEnters = 0, dragLeaves = 0, drops = 0, finishes = 0;
    bool acceptFinish = false;
    float lastX = -1, lastY = -1;
};

}  // namespace zml_view_test
