#pragma once
// The toolbar controller built in the test on a private X server, with its tool window, tab and
// sub-bar, and a pointer driven through XTest onto the real tab: each move, press and release is
// waited for until the tab has seen it.

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>

#include "CFloatingToolWnd.h"
#include "FtWndController.h"
#include "QtEventually.h"
#include "SettingsStore.h"
#include "SubBar.h"
#include "TabWnd.h"
#include "ToolbarWindowTest.h"
#include "ZmlPanelView.h"
#include "ZmlWidgetModel.h"

struct _XDisplay;

namespace tab_test {

constexpr int kWaitMs = 10000;

// What of the mouse reached a window: the global place of the last move, presses (the second
// of two quick ones comes as a double click) and releases.
class MouseLog : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            lastMove = static_cast<QMouseEvent*>(event)->globalPos();
        else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            ++presses;
        else if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }

    QPoint lastMove{-1, -1};
    int presses = 0;
    int releases = 0;
};

class TabTest : public ToolbarWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The controller with its windows built from the shipped document; hidden.
    FtWndController& Start();
    // Shows the toolbar and waits until the tab (and the toolbar, unless collapsed) is on view.
    void Show();

    TabWnd& Tab() const { return *controller->GetTabWndPtr(); }
    CFloatingToolWnd& Tool() const { return *controller->GetFtWndPtr(); }
    ::SubBar& SubBar() const { return *controller->GetSubBarPtr(); }
    // Shows the sub-bar at the rectangle.
    void ShowSubBarAt(const QRect& rectangle);

    // The tab placed at the point on that side, the toolbar beside it.
    void PlaceTab(const QPoint& place, bool leftHalf);

    // The pointer at the global point, once the tab has seen it there.
    ::testing::AssertionResult PointerTo(const QPoint& global);
    // The pointer moved by (dx, dy) from where the tab last saw it.
    ::testing::AssertionResult PointerBy(int dx, int dy) { return PointerTo(m_log.lastMove + QPoint(dx, dy)); }
    ::testing::AssertionResult Press();
    ::testing::AssertionResult Release();
    // The left button pressed or released, once the tab has seen it.
    ::testing::AssertionResult Button(bool down);
    // The pointer on the centre of the view of that id in the tab, pressed there.
    ::testing::AssertionResult PressOn(const wchar_t* viewId);
    // Pressed and released on the centre of that view.
    ::testing::AssertionResult ClickOn(const wchar_t* viewId);
    // The global centre of the view of that id in the tab.
    QPoint CentreOf(const wchar_t* viewId) const;

    // "collapse"/"value"; -1 when absent.
    static int CollapseValue();
    // The line under "[collapse]" in the program's own user settings file; "none" without one.
    static std::string CollapseInProgramFile();
    static void WriteCollapseValue(int value);
    // The id of the shown state of the tab's collapse group; "none" without one.
    std::string ShownCollapseState() const;
    // The style texts of the tab's root, its expand and collapse buttons, and the toolbar's root.
    std::string Styles() const;
    // Saves the screen's part around toolbar, tab and sub-bar as "<name>.png" in the case's output.
    void SaveScreenshot(const std::string& name);

    std::unique_ptr<FtWndController> controller;
    MouseLog m_log;
    _XDisplay* m_display = nullptr;
};

}  // namespace tab_test
