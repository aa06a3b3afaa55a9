#pragma once
// A panel that lays its children out in a row or a column from its flow panel model: from the
// margin, separated by the spacing, down or up (stacked, up taking the children last to first) or
// right or left (side by side, left taking them last to first). A child whose model position on an
// axis lies strictly between 0 and 1 sits at that fraction of the panel's size on the axis and
// leaves the flow when the axis is the flow axis; other model positions shift a flowing child and
// its advance. The panel grows along the flow to hold its children; separators get the panel's
// full cross size and a thickness of SEPARATOR_SIZE. Children are laid out again on every add,
// insert, removal and SetSize, not on property changes. Only the "center" alignment changes the
// layout; the stretch flags are not used. GUI thread only.

#include "ZmlFlowPanelModel.h"
#include "ZmlPanelView.h"

class ZmlSeparatorView;

class ZmlFlowPanelView : public ZmlPanelView {
public:
    static constexpr float SEPARATOR_SIZE = 10.0f;

    ZmlFlowPanelView();
    ~ZmlFlowPanelView() override;

    using ZmlPanelView::Initialize;
    using ZmlPanelView::RemoveSubView;

    // Sets the model's size, then lays out.
    void SetSize(float width, float height) override;
    // The panel's preferred size with the margin added on every side.
    SizeF GetPreferredSize() const override;
    // The panel's handling for a flow panel model; any other model is ignored.
    void OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                    ZmlWidgetProperty property) override;
    // The panel's handling; nothing for an empty panel model.
    void OnZmlWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                            const boost::shared_ptr<ZmlWidgetModel>& child, int index,
                            ZmlWidgetChange change) override;
    // Places every child; nothing without a model. Ends with a repaint request.
    void RepackLayout() override;
    // Appends (duplicates removed as the panel does), sizes a separator, lays out. Nothing for an
    // empty view or without a model.
    void AddSubView(const boost::shared_ptr<ZmlWidgetView>& view) override;
    // Inserts before index and lays out; at or past the end, AddSubView. Nothing for an empty view
    // or without a model.
    void InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view) override;
    // The panel's removal, then a layout; the panel's answer.
    bool RemoveSubView(const boost::shared_ptr<ZmlWidgetView>& view, bool removeFromModel) override;
    bool RemoveSubView(ZmlWidgetView* view, bool removeFromModel) override;

    // Keeps the model, sets both cursors to its margin, then the panel's initialisation, which
    // adds (and so lays out) the children one by one.
    virtual void Initialize(const boost::shared_ptr<ZmlFlowPanelModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlFlowPanelModel> GetFlowPanelModel();
    // The model's direction; the model must be set.
    virtual DirectionType GetDirection();
    // Inserts at the index clamped to 0 ... child count, without duplicate removal, and lays out.
    // An empty view is ignored.
    virtual void InsertView(const boost::shared_ptr<ZmlWidgetView>& view, int index);
    // ResizeSeparator of the view when it is a separator view; otherwise nothing.
    virtual void ResizeSeparator(const boost::shared_ptr<ZmlWidgetView>& view);
    // A vertical flow makes the separator the panel's width by SEPARATOR_SIZE, a horizontal one
    // SEPARATOR_SIZE by the panel's height; another direction or an empty separator: nothing.
    virtual void ResizeSeparator(const boost::shared_ptr<ZmlSeparatorView>& separator);

private:
    // Places one child by the flow rules, then the alignment and the fractional cross positions.
    void PlaceChild(const boost::shared_ptr<ZmlWidgetView>& child, bool vertical, float margin, float spacing,
                    bool center);

    boost::shared_ptr<ZmlFlowPanelModel> m_flowPanelModel;
    float m_cursorX = 0;
    float m_cursorY = 0;
};

typedef boost::shared_ptr<ZmlFlowPanelView> ZmlFlowPanelViewPtr;
