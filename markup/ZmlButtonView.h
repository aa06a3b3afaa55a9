#pragma once
// The view of a button model: a panel whose children are the button's images and texts, with a
// pressed (down) state, the visual state bits the model announces (1 normal, 2 hot, 4 down,
// 8 disabled, 16 clicked) choosing which state image is drawn, a label under the icon in view
// mode 2, a face painted by the renderer its style names, and the firing of its "button.click"
// triggers on left releases and double clicks. The button takes presses and releases itself: its
// children get none. GUI thread only.

#include "ZmlButtonModel.h"
#include "ZmlPanelView.h"

class ZmlTextView;

class ZmlButtonView : public ZmlPanelView {
public:
    static const CAtlString ZMLBTN_ID_NORMAL;
    static const CAtlString ZMLBTN_ID_HOT;
    static const CAtlString ZMLBTN_ID_DOWN;
    static const CAtlString ZMLBTN_ID_DISABLED;
    static const CAtlString ZMLBTN_ID_CLICKED;

    ZmlButtonView();
    ~ZmlButtonView() override;

    using ZmlPanelView::Initialize;

    // In view mode 2 with a label: the label's height is added; the width is the label's + 2 when
    // the label is wider than the model. Otherwise the panel's.
    float GetHeight() const override;
    float GetWidth() const override;
    SizeF GetPreferredSize() const override;
    // A left press over an enabled button shows it pressed (when clicks are allowed and no
    // customised toolbar holds it), then the widget-level press triggers.
    void OnMouseDown(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // Over an enabled button: a left release lifts it, then DoTrigger; an event DoTrigger left
    // unaccepted goes to the widget-level release triggers.
    void OnMouseUp(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // Entering with the left button held presses (when clicks are allowed); then hover tracking.
    void OnMouseEnter(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // Leaving with the left button held lifts; then hover tracking.
    void OnMouseExit(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // As a release, without the lift: DoTrigger, else the widget-level double-click triggers.
    void OnMouseDblClk(const boost::shared_ptr<ZmlMouseEvent>& event) override;
    // The face by style, then the children, one pixel right and down while pressed.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;
    // Follows the model's down flag, view type and button state, then the panel's handling.
    // Models other than button models are ignored.
    void OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                    ZmlWidgetProperty property) override;
    // Shows only the image child of the first visual state whose bit is set and whose image name
    // is the child's id (all images when the five names are empty), then paints the children.
    void RenderChildrenInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;
    // Centres every child; a text child widens the button to its width + 32, other children are
    // fitted into the button (0 meaning the button's size).
    void RepackLayout() override;
    // The panel's add, then a layout; nothing for an empty view or without a model.
    void AddSubView(const boost::shared_ptr<ZmlWidgetView>& view) override;
    // The panel's insert and a layout before the end; AddSubView at or past it.
    void InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view) override;

    // The panel's initialisation; a button with an id also gets its label view (not shown until
    // view mode 2) and two private triggers that start and cancel the tooltip on enter and exit.
    virtual void Initialize(const boost::shared_ptr<ZmlButtonModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlButtonModel> GetButtonModel();
    // Passes every "button.click" trigger on for a left-button event while clicks are allowed,
    // accepting the event for each.
    virtual void DoTrigger(const boost::shared_ptr<ZmlMouseEvent>& event);
    virtual bool IsDown() const;
    // Stores the flag and repaints.
    virtual void SetDown(bool down);
    // 2 shows the label under the icon and centres both; 0 takes the label away; the mode is
    // stored in every case.
    virtual void SetViewMode(tag_enumButtonViewType mode);
    // No repaint.
    virtual void EnableClick(bool allow);
    virtual bool AllowClick() const;
    virtual unsigned int GetButtonState() const;
    // Moves every child to the horizontal middle, keeping its y.
    virtual void CenterIconAndText();

    tag_enumButtonViewType GetViewMode() const { return m_viewMode; }
    // Empty for a button without an id.
    const boost::shared_ptr<ZmlTextView>& GetLabelView() const { return m_labelView; }

protected:
    // Whether the parent is a toolbar being customised; presses then show no pressed state.
    bool IsParentToolbarCustomizing() const;
    // Whether the face is painted checked; toggle buttons answer their checked flag.
    virtual bool IsCheckedForPainting() const;

private:
    void RenderFace(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update);
    // The release and double-click conditions: a controller, a model with triggers, an event and
    // an enabled model.
    bool CanTakeClick(const boost::shared_ptr<ZmlMouseEvent>& event) const;

    boost::shared_ptr<ZmlButtonModel> m_buttonModel;
    tag_enumButtonViewType m_viewMode = BUTTON_VIEW_ICON;
    boost::shared_ptr<ZmlTextView> m_labelView;
    unsigned int m_visualState = 1;
    bool m_allowClick = true;
    bool m_down = false;
};

typedef boost::shared_ptr<ZmlButtonView> ZmlButtonViewPtr;
