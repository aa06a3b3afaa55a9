#pragma once
// The tab beside the floating toolbar: a collapse/expand button and a grip, hosting the view of
// the document window "Window.tab". It holds the toolbar's left-half flag (the toolbar stands left
// of the tab in the left half of its screen, right of it in the right half), stands vertically
// centred beside the tool window, and while the grip is held in move mode drags the toolbar: it
// flips the toolbar when the pointer crosses the middle of its screen, pulls a collapsed toolbar
// out after more than 25 pixels sideways and reports each step's movement to the controller.
// The left-half flag is set until the first Initialize or Flip. GUI thread only.

#include <QPoint>

#include <optional>

#include "CZBSDK2.h"
#include "CZBSDKWnd.h"
#include "ZmlQtWidget.h"

class FtWndController;

class TabWnd : public ZmlQtWidget {
public:
    static const wchar_t* const COLLAPSE_GROUP_ID;      // "Button.collapse"
    static const wchar_t* const COLLAPSED_STATE_ID;     // "state.2": offers "expand"
    static const wchar_t* const EXPANDED_STATE_ID;      // "state.1": offers "collapse"
    static const wchar_t* const EXPAND_BUTTON_ID;       // "Button.collapse.state.expand"
    static const wchar_t* const COLLAPSE_BUTTON_ID;     // "Button.collapse.state.collapse"
    static const wchar_t* const WINDOW_TITLE;           // "Hoverdeck"
    // A collapsed toolbar comes out once the pointer has moved farther than this from the press.
    static const int EXPAND_DRAG_DISTANCE;

    // Frameless, on top, outside the window manager, shaped; the controller is not owned.
    explicit TabWnd(FtWndController* controller);
    ~TabWnd() override;

    using ZmlQtWidget::Initialize;
    // Hosts the view, takes the root model's position and the view's size, picks the side from
    // the model x as read against half its screen's width, and sets the title. Nothing more
    // for an empty view.
    void Initialize(const boost::shared_ptr<ZmlWidgetView>& view) override;
    // Stores the side and turns the tab's style and its two collapse buttons to it.
    void Flip(bool leftHalf);
    // "state.2" of "Button.collapse" when collapsed, "state.1" otherwise.
    void UpdateCollapseButton(bool collapsed);
    // Beside the tool window (touching its right edge in the left half, its left edge in the
    // right half), vertically centred on it. Nothing without a tool window.
    void CenterSelf();
    void MoveMode(bool on) { m_moveMode = on; }
    // Asks the service for mouse events over this window on every board; fails quietly without one.
    void SetupZBSDK();

    bool IsLeftHalf() const { return m_leftHalf; }
    bool InMoveMode() const { return m_moveMode; }
    const CZBSDKWnd& SdkWindow() const { return m_sdkWnd; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The window's position into the root model, so that the saved document keeps it.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The side of the pointer's screen it lies in; flips tab and toolbar when it changed.
    void FollowSide(const QPoint& pointer);

    FtWndController* m_controller;
    bool m_moveMode = false;
    // Global; made at the first mouse move over the window.
    std::optional<QPoint> m_lastPointer;
    QPoint m_pressPosition;
    bool m_leftHalf = true;
    CZBSDKWnd m_sdkWnd;
    CZBSDK2 m_sdk{false};
};
