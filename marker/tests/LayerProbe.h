#pragma once
// A page layer for the tests that records what reaches it, in a log shared by the chain, and
// either takes the input (answering `answer`) or hands it on.
#include <string>
#include <vector>

#include "CPageLayer.h"
#include "SDGraphicsContext.h"

class LayerProbe : public CPageLayer {
public:
    LayerProbe(std::string name, LAYERTYPE type, std::vector<std::string>* log, bool takesInput = false)
        : m_name(std::move(name)), m_type(type), m_log(log), m_takesInput(takesInput)
    {
        m_enabled = true;
    }
    ~LayerProbe() override { Note("gone"); }

    void SetUtilities(ILayeredDisplayUtilities* given) override { utilities = given; }
    void EnableLayer(bool enable) override { m_enabled = enable; }
    LAYERTYPE GetLayerType() override { return m_type; }
    bool IsEnabled() const { return m_enabled; }

    void RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect) override
    {
        CPageLayer::RefreshBackingStore(context, rect);
        Note("draw");
        if (paint)
            paint(context);
    }
    HRESULT OnLButtonDown(short id, const SDGraphicsContextPtr& context, unsigned int flags, tagPOINT point,
                          CURSORACTION& action, SPECIAL_STATE state) override
    {
        Note("down");
        return m_takesInput ? answer : CPageLayer::OnLButtonDown(id, context, flags, point, action, state);
    }
    HRESULT OnMouseMove(short id, const SDGraphicsContextPtr& context, unsigned int flags, tagPOINT point) override
    {
        Note("move");
        moves.push_back(point);
        return m_takesInput ? answer : CPageLayer::OnMouseMove(id, context, flags, point);
    }
    HRESULT OnLButtonUp(short id, const SDGraphicsContextPtr& context, unsigned int flags, tagPOINT point) override
    {
        Note("up");
        return m_takesInput ? answer : CPageLayer::OnLButtonUp(id, context, flags, point);
    }
    HRESULT OnSetCurrentToolXML(int board, CAtlStringA xml, int id, bool bellagon) override
    {
        Note("tool " + std::string(xml.GetString()));
        return m_takesInput ? answer : CPageLayer::OnSetCurrentToolXML(board, xml, id, bellagon);
    }
    HRESULT InsertAnnotation(CAtlStringA xml, bool add) override
    {
        Note("insert " + std::string(xml.GetString()));
        return m_takesInput ? answer : CPageLayer::InsertAnnotation(xml, add);
    }
    void SetAnnotationCallback(IAnnotationCallbackLD* given) override
    {
        callback = given;
        CPageLayer::SetAnnotationCallback(given);
    }

    ILayeredDisplayUtilities* utilities = nullptr;
    IAnnotationCallbackLD* callback = nullptr;
    std::vector<tagPOINT> moves;
    HRESULT answer = S_FALSE;
    void (*paint)(const SDGraphicsContextPtr&) = nullptr;

private:
    void Note(const std::string& what)
    {
        if (m_log)
            m_log->push_back(m_name + " " + what);
    }

    std::string m_name;
    LAYERTYPE m_type;
    std::vector<std::string>* m_log;
    bool m_takesInput;
};
