#pragma once
// The view of a scrolling toolbar model: a toolbar between a back and a forward scroll button,
// with a close button after them when the model is closable. The scroll buttons' "scroll back"
// and "scroll forward" triggers pan the toolbar's tools by 32 pixels, and each button is enabled
// only while there is something to scroll to in its direction (horizontal pan only). The toolbar
// takes the room the buttons leave; its own overflow handling is switched off. GUI thread only.

#include "ZmlFlowPanelView.h"

class ZmlCloseButtonView;
class ZmlScrollButtonView;
class ZmlScrollingToolbarModel;
class ZmlToolbarView;

class ZmlScrollingToolbarView : public ZmlFlowPanelView {
public:
    // How far one scroll pans the tools.
    static constexpr float SCROLL_STEP = 32.0f;
    // The side of the close button.
    static constexpr float CLOSE_BUTTON_SIZE = 32.0f;

    ZmlScrollingToolbarView();
    ~ZmlScrollingToolbarView() override;

    using ZmlFlowPanelView::Initialize;

    // Gives the toolbar what the buttons leave along its direction, then the flow panel's resize
    // and CheckScrollButtons. Nothing at all without the toolbar and both scroll buttons.
    void SetSize(float width, float height) override;
    // The toolbar's preferred size with the buttons added along its direction; (0, 0) without a
    // toolbar or for a direction outside the four.
    SizeF GetPreferredSize() const override;
    // "scroll back" and "scroll forward" pan the toolbar, update the buttons and repaint; any
    // other command is dropped.
    void OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                           const boost::shared_ptr<ZmlEvent>& event) override;
    // The toolbar's direction; while Initialize is still adding the parts, that of the toolbar
    // part once it is added, the model's before.
    DirectionType GetDirection() override;

    // Keeps the model, builds the parts, takes the first three as back button, toolbar and
    // forward button, adds the close button of a closable model, switches the toolbar's overflow
    // off and sets the buttons.
    virtual void Initialize(const boost::shared_ptr<ZmlScrollingToolbarModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual bool IsClosable();
    // Back enabled while the tools are panned back, forward while they reach past the toolbar's
    // end. Nothing without a toolbar.
    virtual void CheckScrollButtons();

    const boost::shared_ptr<ZmlScrollButtonView>& GetBackButton() const { return m_backButton; }
    const boost::shared_ptr<ZmlScrollButtonView>& GetForwardButton() const { return m_forwardButton; }
    const boost::shared_ptr<ZmlToolbarView>& GetToolbar() const { return m_toolbar; }
    const boost::shared_ptr<ZmlCloseButtonView>& GetCloseButton() const { return m_closeButton; }

private:
    // The toolbar's direction; 0 without a toolbar.
    DirectionType ToolbarDirection() const;
    // The close button's size; (0, 0) without one.
    SizeF CloseButtonSize() const;

    boost::shared_ptr<ZmlScrollingToolbarModel> m_scrollingToolbarModel;
    boost::shared_ptr<ZmlScrollButtonView> m_backButton;
    boost::shared_ptr<ZmlScrollButtonView> m_forwardButton;
    boost::shared_ptr<ZmlToolbarView> m_toolbar;
    boost::shared_ptr<ZmlCloseButtonView> m_closeButton;
};

typedef boost::shared_ptr<ZmlScrollingToolbarView> ZmlScrollingToolbarViewPtr;
