#pragma once
// The view of a markup window: a panel at the root of a view tree, sitting directly in its
// native window from the origin, so it hands dirty rectangles and points for screen mapping to
// that window unchanged. GUI thread only.

#include "ZmlPanelView.h"

class ZmlWindowModel;

class ZmlWindowView : public ZmlPanelView {
public:
    ZmlWindowView();
    ~ZmlWindowView() override;

    using ZmlPanelView::Initialize;

    // Hands the point to the parent as it is (no own position or transform); unchanged
    // without a parent.
    void GetScreenCoordinates(float& x, float& y) override;
    // To the parent unchanged when both sides exceed 1.1920929e-7; nothing without a parent.
    void Invalidate(const RectF& r) override;

    // The panel's initialisation with the window model; parent is the native window that
    // shows the view.
    virtual void Initialize(const boost::shared_ptr<ZmlWindowModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
};

typedef boost::shared_ptr<ZmlWindowView> ZmlWindowViewPtr;
