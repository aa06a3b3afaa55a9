#pragma once
// The view of a toolbar model: a flow panel of tools that adds three things.
// - Overflow: tools that do not fit the toolbar's length (flowing down or right) are taken out of
//   the view, not the model, into an overflow list, and a view-only "overflow button" closes the
//   toolbar; when room returns they come back in their order. Recomputed on resizes along the
//   flow and on insertions; toolbars flowing up or left never overflow.
// - Drag-and-drop customisation: while customizing is true, tools dragged out are remembered and
//   removed when the drop is over, drops pass the toolbar's "dnd.drop" triggers on, and a
//   translucent bar marks the insertion index under the pointer.
// - Clamped panning: a toolbar flowing left or right pans only as far as its tools reach.
// GUI thread only.

#include "ZmlFlowPanelView.h"

#include <boost/weak_ptr.hpp>

class ZmlButtonView;
class ZmlToolbarModel;

class ZmlToolbarView : public ZmlFlowPanelView {
public:
    // The drag feedback index when no bar is shown.
    static const int NO_DRAG_FEEDBACK;
    // The id of the overflow button.
    static const CAtlString OVERFLOW_BUTTON_ID;

    ZmlToolbarView();
    // Overflowed tools still naming this toolbar as parent get a null parent.
    ~ZmlToolbarView() override;

    using ZmlFlowPanelView::Initialize;

    // Sets the size; along the flow (down or right, non-zero length) recomputes the overflow and
    // calls ShowOverflow(-1) or HideOverflow(); then pans the tools forward when they were panned
    // back and the new length leaves room after the last one. Only the size is set: the tools
    // are not laid out again for a change across the flow.
    void SetSize(float width, float height) override;
    // Drop-target handling: the feedback bar follows the pointer; children are not told.
    void OnDragEnter(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model) override;
    void OnDragMove(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model) override;
    void OnDragLeave() override;
    void OnDrop(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model) override;
    // Clears the bar; only while customizing are the toolbar's "dnd.drop" triggers fired.
    void OnDrop(const boost::shared_ptr<ZmlDndDropEvent>& event) override;
    // Removes the dragged tool (if still a child), fires the toolbar's "dnd.finish" triggers and
    // accepts the event; then the panel's handling.
    void OnDndFinish(const boost::shared_ptr<ZmlEvent>& event) override;
    // The panel and its children, then the feedback bar when one is shown.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* clip) override;
    // Only the toolbar model's own notifications are handled.
    void OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                    ZmlWidgetProperty property) override;
    // As a flow panel; a removed model's overflowed view leaves the overflow list (the button
    // too when the list empties), and a replaced list empties it and drops the button.
    void OnZmlWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                            const boost::shared_ptr<ZmlWidgetModel>& child, int index,
                            ZmlWidgetChange change) override;
    // Passes triggers on whether or not the toolbar is enabled. Drag-and-drop triggers ("start
    // dnd", "dnd.drag", "dnd.drop") are dropped unless customizing; while customizing a
    // "mouse.drag" one makes its sender the dragged tool.
    void PassTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                     const boost::shared_ptr<ZmlEvent>& event) override;
    // "open overflow menu" goes to the controller with the toolbar as sender; "remove tool"
    // removes the dragged tool; anything else as a panel.
    void OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                           const boost::shared_ptr<ZmlEvent>& event) override;
    // Flowing left or right, dx is clamped so that the tool resting at the margin (the first, or
    // the last of a left flow) never passes it and the tools never leave the right edge.
    void PanSubViews(float dx, float dy) override;
    void InsertSubView(unsigned int index, const boost::shared_ptr<ZmlWidgetView>& view) override;

    virtual void Initialize(const boost::shared_ptr<ZmlToolbarModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    // The markup text of the tool last dragged out of, or dropped onto, this toolbar.
    virtual CAtlString GetOldDragSource();
    // Hooks of SetSize for subclasses; nothing here.
    virtual void ShowOverflow(int index);
    virtual void HideOverflow();

    // Moves tools between the toolbar and the overflow list, then shows the overflow button
    // while the list is not empty; the tools left and the button end within the toolbar's length
    // (up to one spacing), which stays as it was. Nothing while suppressed or for toolbars flowing up or left.
    void UpdateOverflow();
    // Adds the view-only overflow button at the end, or removes it.
    void ShowOverflowButton(bool show);
    // false suppresses overflow handling, true lets it run (the default).
    void DisableOverflow(bool value);
    // The overflow list itself; the tool displayed last is first.
    boost::shared_ptr<ZmlWidgetViewVector> GetOverflowItems();

    // The child index a tool dropped at the point goes before; never after the overflow button.
    int GetDragFeedbackIndex(float x, float y);
    // The bar marking an insertion index; (0, 0, 0, 0) for a negative index.
    RectF GetDragFeedbackRect(int index);
    // Fills the bar of the current index in half-transparent blue where it meets the clip.
    void DrawDragFeedback(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* clip);

    // Inserts a view of a button model at the index and the model into the toolbar model at the
    // same index, then lays out and recomputes the overflow within the length SetSize last gave
    // (a toolbar never sized along its flow grows to hold the tool). Other models are ignored.
    void InsertModelAt(int index, const boost::shared_ptr<ZmlObjectModel>& model);
    // The same at GetDragFeedbackIndex(x, y).
    void InsertModelAt(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model);
    // Removes the dragged tool's view and model when it still is a child, and forgets it.
    void RemoveDraggedTool();
    // Removes the first view with the id below the toolbar.
    void RemoveViewWithId(const CAtlString& id, bool removeModel);

    // Written by the application: true while the user customises the toolbar.
    bool customizing = false;

private:
    // Tools that would reach limit along the flow go to the overflow list.
    void TakeOutWhatDoesNotFit(DirectionType direction, float limit);
    // Overflowed tools come back, last first, while they fit before limit.
    void BringBackWhatFits(DirectionType direction, float limit);
    // The length along the flow the overflow button takes; 0 when none is shown.
    float OverflowButtonExtent(DirectionType direction) const;
    // The size of an overflow button made now.
    SizeF OverflowButtonSize();
    // After an insertion, sets the length along the flow back to the one SetSize gave.
    void KeepGivenLength();
    // Sets the length along a down or right flow back to length when the layout grew it.
    void ShrinkAlongFlowTo(DirectionType direction, float length);
    // Drops the overflowed view of a removed model (and the button when none is left).
    void ForgetOverflowedViewOf(const boost::shared_ptr<ZmlWidgetModel>& model);
    // Empties the overflow list and forgets the button, after the children were rebuilt.
    void ForgetOverflow();
    // A view leaving the overflow list no longer names this toolbar as parent.
    void ReleaseOverflowItem(const boost::shared_ptr<ZmlWidgetView>& item);
    // Pans the tools forward when they were panned back and the length leaves room after them.
    void CorrectPan(float width, float height);
    boost::shared_ptr<ZmlButtonView> MakeOverflowButton();
    void InvalidateFeedback(int index);
    bool IsChild(const boost::shared_ptr<ZmlWidgetView>& view);
    // The shared pointer of a descendant given by address; empty when none.
    boost::shared_ptr<ZmlWidgetView> FindDescendant(ZmlWidgetView* view);

    boost::shared_ptr<ZmlToolbarModel> m_toolbarModel;
    int m_dragFeedbackIndex = NO_DRAG_FEEDBACK;
    // Weak: a rebuild of the children can free the tool before the drop finishes.
    boost::weak_ptr<ZmlWidgetView> m_draggedTool;
    bool m_overflowSuppressed = false;
    // The length the last SetSize gave along a down or right flow; 0 for another direction or a
    // (near) zero length.
    float m_givenLength = 0;
    boost::shared_ptr<ZmlWidgetViewVector> m_overflowItems;
    boost::shared_ptr<ZmlButtonView> m_overflowButton;
    CAtlString m_oldDragSource;
    bool m_dragOver = false;
};

typedef boost::shared_ptr<ZmlToolbarView> ZmlToolbarViewPtr;
