// The mode base under Xvfb servers of one, two mirrored and several separate screens, in a network
// of its own where no service answers (one display cell, no stored display rectangle): the dialogs
// of each layout, the space bar moving the front, the focus and the keyboard grab between them,
// the floating toolbar's messages around the run, and runs without any dialog.

#include <gtest/gtest.h>

#include <QDesktopWidget>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Artwork.h"
#include "IpcPortTable.h"
#include "NetNamespace.h"
#include "QtMessageCheck.h"
#include "RecordingIpcServer.h"
#include "TargetDialogTestSupport.h"
#include "XvfbFixture.h"

#include <X11/Xlib.h>

namespace {

using orienttest::TestDialog;
using orienttest::TestMode;

RUN_CASES_INSIDE_NET_NAMESPACE(OrientModeOneScreen, OrientModeMirrored, OrientModeSeparate);

template <int Screens, bool Xinerama>
class ModeOn : public orienttest::OrientXTest {
public:
    static void SetUpTestSuite()
    {
        zbtest::XvfbScreens screens;
        for (int i = 0; i < Screens; ++i)
            screens.sizes.push_back(Xinerama || i > 0 ? "1024x768" : "1280x1024");
        screens.xinerama = Xinerama;
        zbtest::XvfbTest::SetUpTestSuite(screens);
    }

protected:
    void SetUp() override
    {
        zbtest::ClearPortTable();
        orienttest::OrientXTest::SetUp();
    }
};

using OrientModeOneScreen = ModeOn<1, false>;
using OrientModeMirrored = ModeOn<2, true>;
using OrientModeSeparate = ModeOn<3, false>;

// The X display as another client sees it: who has the input focus, and whether someone holds
// the keyboard.
class XObserver {
public:
    XObserver() : m_display(XOpenDisplay(nullptr)) {}
    ~XObserver()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    unsigned long Focus()
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return focus;
    }
    // Whether a grab of our own is refused because another client holds the keyboard.
    bool KeyboardHeldElsewhere()
    {
        const int status = XGrabKeyboard(m_display, DefaultRootWindow(m_display), False, GrabModeAsync,
                                         GrabModeAsync, CurrentTime);
        if (status == GrabSuccess)
            XUngrabKeyboard(m_display, CurrentTime);
        XSync(m_display, False);
        return status == AlreadyGrabbed;
    }
    bool Open() const { return m_display != nullptr; }

private:
    Display* m_display;
};

// Whether the dialog is the one in front: shown, focused and holding the keyboard on the display.
::testing::AssertionResult InFront(TestDialog* dialog, XObserver& x)
{
    if (!dialog || !dialog->isVisible())
        return ::testing::AssertionFailure() << "not shown";
    const unsigned long window = dialog->nativeWindow();
    if (!orienttest::Within([&] { return x.Focus() == window; }))
        return ::testing::AssertionFailure() << "focus on " << x.Focus() << ", not " << window;
    if (!x.KeyboardHeldElsewhere())
        return ::testing::AssertionFailure() << "keyboard not grabbed";
    return ::testing::AssertionSuccess();
}

// The user closes the dialog once it is on the screen.
void EscapeOnceShown(TestDialog* dialog)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
}

TEST_F(OrientModeOneScreen, OneDialogCoversTheScreenFlashesAndTakesTheKeyboard)
{
    XObserver x;
    ASSERT_TRUE(x.Open());
    TestMode mode(1, 0, CO_PRECISION_9_POINTS);
    EXPECT_EQ(mode.Rows(), 1);
    EXPECT_EQ(mode.Columns(), 1);
    mode.show();
    EXPECT_EQ(mode.Type(), CCOBase::kSingleScreen);
    ASSERT_EQ(mode.Keys(), QList<int>{0});
    TestDialog* dialog = mode.Dialog(0);
    EXPECT_EQ(dialog->getScreenGeometry(), QRect(0, 0, 1280, 1024));
    EXPECT_EQ(dialog->geometry(), QRect(0, 0, 1280, 1024));
    EXPECT_EQ(dialog->Range(), QPoint(4096, 4096));
    EXPECT_FALSE(dialog->Multiple());
    EXPECT_TRUE(dialog->Flashing());
    EXPECT_EQ(mode.CurrentScreen(), 0);
    EXPECT_EQ(dialog->PrimaryDisplay(), QRect(0, 0, 1280, 1024));
    // One monitor and no stored rectangle apart from the full screen: the primary screen's number.
    EXPECT_EQ(QString(dialog->DisplayName()), "0");
    EXPECT_EQ(mode.m_parents, (std::set<QWidget*>{nullptr}));
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(InFront(dialog, x));
    EXPECT_TRUE(mode.proceedWithOrient());
}

TEST_F(OrientModeOneScreen, TheToolbarStepsAsideWhileTheModeRuns)
{
    RecordingIpcServer toolbar(L"ZENTA_FTOOL_6");
    TestMode mode(1, 0, CO_PRECISION_4_POINTS);
    std::vector<UINT> seenWhileShown;
    QTimer::singleShot(0, [&] {
        seenWhileShown = toolbar.Ids();
        EscapeOnceShown(mode.Dialog(0));
    });
    EXPECT_EQ(mode.process(), 1);
    EXPECT_EQ(seenWhileShown, std::vector<UINT>{0});
    EXPECT_EQ(toolbar.WaitForIds(2), (std::vector<UINT>{0, 5}));
    for (const RecordingIpcServer::Message& message : toolbar.Messages())
        EXPECT_TRUE(message.arguments.empty());
}

TEST_F(OrientModeOneScreen, NoToolbarIsNoError)
{
    TestMode mode(1, 0, CO_PRECISION_4_POINTS);
    QTimer::singleShot(0, [&] { EscapeOnceShown(mode.Dialog(0)); });
    EXPECT_EQ(mode.process(), 0);
    EXPECT_FALSE(mode.Dialog(0)->isVisible());
}

TEST_F(OrientModeOneScreen, WithoutAnyDialogTheToolbarComesBackAtOnce)
{
    RecordingIpcServer toolbar(L"ZENTA_FTOOL_6");
    TestMode mode(1, 0, CO_PRECISION_4_POINTS, {0});
    // No loop runs: a loop no window could end would hold the test until its time limit.
    EXPECT_EQ(mode.process(), 1);
    EXPECT_EQ(mode.DialogCount(), 0);
    EXPECT_EQ(toolbar.WaitForIds(2), (std::vector<UINT>{0, 5}));
    EXPECT_FALSE(mode.proceedWithOrient());
}

TEST_F(OrientModeOneScreen, AnUnknownLayoutBuildsNothing)
{
    TestMode mode(1, 0, CO_PRECISION_4_POINTS);
    mode.SetType(5);
    zbtest::ExpectQtWarnings invalid({"Veraze: INVALID monitor Type:5"});
    mode.processScreens();
    EXPECT_EQ(invalid.Seen(), 1u);
    EXPECT_EQ(mode.DialogCount(), 0);
}

TEST_F(OrientModeOneScreen, TheMonitorListRenamesAnEqualRectangle)
{
    TestMode mode(1, 0, CO_PRECISION_4_POINTS);
    // An equal rectangle is renamed, a new one appended.
    EXPECT_EQ(mode.MonitorCount(), 1u);
    mode.AddMonitor(tagRECT{0, 0, 1280, 1024}, CAtlString(L"renamed"));
    EXPECT_EQ(mode.MonitorCount(), 1u);
    mode.AddMonitor(tagRECT{0, 0, 640, 1024}, CAtlString(L"half"));
    EXPECT_EQ(mode.MonitorCount(), 2u);
    mode.show();
    EXPECT_EQ(QString(mode.Dialog(0)->DisplayName()), "renamed");
}

TEST_F(OrientModeMirrored, MirroredScreensGiveOneDialog)
{
    ASSERT_EQ(QApplication::desktop()->screenCount(), 2);
    ASSERT_TRUE(QApplication::desktop()->isVirtualDesktop());
    TestMode mode(1, 0, CO_PRECISION_4_POINTS);
    mode.show();
    EXPECT_EQ(mode.Type(), CCOBase::kXinerama);
    ASSERT_EQ(mode.Keys(), QList<int>{0});
    TestDialog* dialog = mode.Dialog(0);
    EXPECT_EQ(dialog->getScreenGeometry(), QRect(0, 0, 1024, 768));
    EXPECT_FALSE(dialog->Multiple());
    // The first screen always flashes.
    EXPECT_TRUE(dialog->Flashing());
    EXPECT_EQ(dialog->Range(), QPoint(4096, 4096));
    // Both monitors share the rectangle: the entry carries the name enumerated last.
    EXPECT_EQ(mode.MonitorCount(), 1u);
    EXPECT_EQ(QString(dialog->DisplayName()), "1");
    // Space with one display does nothing.
    QTest::keyClick(dialog, Qt::Key_Space);
    EXPECT_EQ(mode.CurrentScreen(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OrientModeSeparate, EachScreenHasItsDialogOnIt)
{
    ASSERT_EQ(QApplication::desktop()->screenCount(), 3);
    ASSERT_FALSE(QApplication::desktop()->isVirtualDesktop());
    TestMode mode(1, 0, CO_PRECISION_4_POINTS);
    mode.show();
    EXPECT_EQ(mode.Type(), CCOBase::kCloneScreens);
    ASSERT_EQ(mode.Keys(), (QList<int>{0, 1, 2}));
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QRect geometries[] = {{0, 0, 1280, 1024}, {0, 0, 1024, 768}, {0, 0, 1024, 768}};
    // The monitors of screens 1 and 2 share one rectangle and so one entry, named after the last:
    // the list is shorter than the dialogs, and the dialog beyond it has no name.
    const QString names[] = {"0", "2", ""};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TestDialog* dialog = mode.Dialog(i);
        EXPECT_EQ(dialog->getScreenGeometry(), geometries[i]);
        EXPECT_TRUE(dialog->Multiple());
        // No stored rectangle matches a screen: nothing flashes.
        EXPECT_FALSE(dialog->Flashing());
        EXPECT_EQ(dialog->Range(), QPoint(4096, 4096));
        EXPECT_EQ(QString(dialog->DisplayName()), names[i]);
        ASSERT_TRUE(dialog->windowHandle());
        EXPECT_EQ(dialog->windowHandle()->screen(), screens.at(i));
        EXPECT_EQ(dialog->DisplayHint(), "To select another display, press the Veraze button or press and hold the "
                                         "Keyboard and Right-Click buttons");
    }
    EXPECT_EQ(mode.CurrentScreen(), 0);
}

TEST_F(OrientModeSeparate, SpaceMovesTheFrontAndTheKeyboardRoundTheScreens)
{
    XObserver x;
    ASSERT_TRUE(x.Open());
    TestMode mode(1, 0, CO_PRECISION_4_POINTS);
    mode.show();
    ASSERT_EQ(mode.DialogCount(), 3);
    ASSERT_TRUE(InFront(mode.Dialog(0), x));
    for (int expected : {1, 2, 0}) {
        SCOPED_TRACE(expected);
        QTest::keyClick(mode.Dialog(mode.CurrentScreen()), Qt::Key_Space);
        EXPECT_EQ(mode.CurrentScreen(), expected);
        EXPECT_TRUE(InFront(mode.Dialog(expected), x));
        for (int other = 0; other < 3; ++other)
            if (other != expected)
                EXPECT_FALSE(mode.Dialog(other)->isVisible()) << other;
        EXPECT_TRUE(mode.Dialog(expected)->windowState() & Qt::WindowFullScreen);
    }
}

TEST_F(OrientModeSeparate, ASkippedScreenLeavesTheOthersAndTheirCycle)
{
    XObserver x;
    ASSERT_TRUE(x.Open());
    TestMode mode(1, 0, CO_PRECISION_4_POINTS, {0});
    mode.show();
    ASSERT_EQ(mode.Keys(), (QList<int>{1, 2}));
    EXPECT_EQ(mode.CurrentScreen(), 1);
    EXPECT_TRUE(InFront(mode.Dialog(1), x));
    EXPECT_EQ(QString(mode.Dialog(1)->DisplayName()), "2");
    EXPECT_EQ(QString(mode.Dialog(2)->DisplayName()), "");
    for (int expected : {2, 1}) {
        QTest::keyClick(mode.Dialog(mode.CurrentScreen()), Qt::Key_Space);
        EXPECT_EQ(mode.CurrentScreen(), expected);
        EXPECT_TRUE(InFront(mode.Dialog(expected), x));
    }
}

}  // namespace
