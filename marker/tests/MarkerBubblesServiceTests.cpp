// The marker dialog's bubbles as a user meets them: the dialog in this process under Xvfb, a
// client of the real service with Board1 on a simulated controller, the pop-ups setting set in the
// service. Each kind's size, place, picture and text; the events that take a bubble back; a second
// callout replacing the first; a click hiding the bubble; pop-ups off showing nothing; the service's
// own right-click announcement. A screenshot of each kind is saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BoardOneServiceTest.h"
#include "BubblesProbe.h"
#include "CCalloutBubble.h"
#include "CCalloutInfo.h"
#include "CDeadDisplayView.h"
#include "CDisplayView.h"
#include "CMarkerDlg.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "Eventually.h"
#include "FixedWait.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TestOutput.h"
#include "ToolChangeFixtures.h"

namespace marker_bubbles_service_tests {

constexpr int kServiceWaitMs = 30000;
constexpr int kNamespaceTimeMs = 120000;
constexpr int kShownWaitMs = 10000;
constexpr int kGap = 25;
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignBottom;

using zbmarkertest::Bubbles;
using zbmarkertest::VisibleBubbles;

// The dialog's active timers of this interval.
std::vector<QTimer*> ActiveTimers(const QObject& dialog, int intervalMs)
{
    std::vector<QTimer*> timers;
    for (QTimer* timer : dialog.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->isActive() && timer->interval() == intervalMs)
            timers.push_back(timer);
    return timers;
}

void FireTimer(QTimer* timer)
{
    ASSERT_TRUE(timer && timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// One event of a kind and what the user must see.
struct Case {
    const char* name;
    void (*send)(CMarkerDlg&);
    QString text;
    // The picture's resource (empty for none) and its size in the bubble (0 by 0 for none).
    QString icon;
    QSize picture;
    // The initial rectangle's size: its width limits the text's.
    QSize initial;
    bool wraps;
    int timeoutMs;
};

const Case kCases[] = {
    {"RestoreCallout", [](CMarkerDlg& d) { d.OnShowCallout(1, nullptr, QApplication::desktop()->screen(0)); },
     "Click here to restore writing", ":undo", {30, 30}, {82, 92}, true, 4000},
    {"RightClick", [](CMarkerDlg& d) { d.OnRightClickBubble(1, 0); }, "Your next screen press will be a right click.",
     ":rightmouse", {30, 30}, {100, 92}, true, 4000},
    {"MiddleClick", [](CMarkerDlg& d) { d.OnRightClickBubble(1, 2); },
     "Your next screen press will be a middle click.", ":middlemouse", {30, 30}, {100, 92}, true, 4000},
    {"SlateMuted", [](CMarkerDlg& d) { d.OnRightClickBubble(1, 3); }, "", ":skyquillmute", {104, 72}, {100, 92},
     false, 4000},
    {"StatusOtherType", [](CMarkerDlg& d) { d.OnRightClickBubble(1, 5); }, "", "", {0, 0}, {100, 92}, false, 4000},
    // 130 by 82 into 30 by 30, keeping the aspect.
    {"PenTrayGood", [](CMarkerDlg& d) { d.OnUpdateFulcraStatus(1, 1); }, " ", ":fulcragood", {30, 18}, {60, 60},
     false, 4000},
    {"PenTrayBad", [](CMarkerDlg& d) { d.OnUpdateFulcraStatus(1, 2); }, " ", ":fulcrabad", {30, 18}, {60, 60},
     false, 4000},
    {"PenTrayOtherState", [](CMarkerDlg& d) { d.OnUpdateFulcraStatus(1, 7); }, " ", "", {0, 0}, {60, 60}, false, 4000},
    {"BatteryLow", [](CMarkerDlg& d) { d.OnUpdateBatteryStatus(1, 1); }, "   Skyquill", ":batterybad", {54, 25},
     {80, 60}, false, 10000},
};

// The real service with Board1 on a simulated controller on a private X server, and this process
// its client with a widget application on that server and the marker's dialog, as the marker is.
class BubblesWithService : public zbtest::BoardOneServiceTest {
protected:
    void StartAll(bool popups)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile()));
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        // The GL integration plugin keeps blocks that leak checks see after it is unloaded.
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbmarker_tests");
        m_core = std::make_unique<CZBSDK2>(false);
        m_settings = std::make_unique<CZBSDK2BoardSettings>(m_core.get());
        CZBSDK2Advanced advanced(m_core.get());
        ASSERT_TRUE(zbtest::Eventually([&] { return advanced.ZBSDKIsConnected(); }, kServiceWaitMs)) << Log();
        ASSERT_TRUE(zbtest::Eventually(
            [&] {
                int top = 0, left = 0, bottom = 0, right = 0;
                return m_core->ZBSDKGetBoardCount() >= 1 &&
                       m_settings->ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right) == 0 &&
                       right > left && bottom > top;
            },
            kServiceWaitMs))
            << Log();
        SetPopups(popups);
        m_waits = std::make_unique<FixedWait::RecordedWaits>();
        m_dialog = std::make_unique<CMarkerDlg>();
    }

    void SetPopups(bool on)
    {
        ASSERT_EQ(0, m_settings->ZBSDKSetHardwarePopupsOn(1, on));
        ASSERT_EQ(on, m_settings->ZBSDKGetHardwarePopupsOn(1));
    }

    // Board1's display rectangle as the service tells it.
    QRect BoardDisplay()
    {
        int top = 0, left = 0, bottom = 0, right = 0;
        EXPECT_EQ(0, m_settings->ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right));
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

    // The one shown bubble once it is painted; null (and a failure) when there is not exactly one.
    CCalloutBubble* Shown()
    {
        std::vector<CCalloutBubble*> shown = VisibleBubbles();
        EXPECT_EQ(1u, shown.size());
        if (shown.size() != 1)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown[0], kShownWaitMs));
        return shown[0];
    }

    // The screen where the bubble is, as the X server shows it once painted, saved for a reviewer.
    static void SaveShot(const CCalloutBubble& bubble, const std::string& name)
    {
        QImage seen;
        const QRect around = bubble.geometry().adjusted(-6, -6, 6, 6);
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] {
                seen = QGuiApplication::primaryScreen()
                           ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                           .toImage();
                return !zbtest::OneColour(seen);
            },
            kShownWaitMs))
            << name;
        EXPECT_TRUE(seen.save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png")));
    }

    void TearDown() override
    {
        m_dialog.reset();
        m_waits.reset();
        m_settings.reset();
        m_core.reset();
        m_application.reset();
        StopBoardOne();
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CZBSDK2> m_core;
    std::unique_ptr<CZBSDK2BoardSettings> m_settings;
    std::unique_ptr<FixedWait::RecordedWaits> m_waits;
    std::unique_ptr<CMarkerDlg> m_dialog;
};

TEST_F(BubblesWithService, EachKindHasItsSizePlacePictureTextAndTimeOut)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll(true));
    const QRect display = BoardDisplay();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        c.send(*m_dialog);
        CCalloutBubble* bubble = Shown();
        ASSERT_NE(nullptr, bubble);
        const CCalloutInfo& info = *bubble->GetInfo();
        EXPECT_EQ(c.text, info.m_text);
        EXPECT_EQ(c.text, bubble->windowTitle());
        EXPECT_EQ(c.icon, info.m_icon);
        EXPECT_EQ(QColor(250, 255, 197), info.m_fillColor);

        // The text as the bubble's painter measures it, wrapped in the initial width.
        QSize text(0, 0);
        const QFontMetrics metrics(bubble->font());
        if (!c.text.isEmpty())
            text = metrics.boundingRect(QRect(QPoint(1, 1), c.initial - QSize(2, 2)), kTextFlags, c.text).size();
        EXPECT_EQ(text.width(), info.m_textRect.Width());
        EXPECT_EQ(text.height(), info.m_textRect.Height());
        EXPECT_LE(text.width(), c.initial.width() - 2);
        EXPECT_EQ(c.wraps, text.height() > metrics.height());
        const QSize size(std::max(c.picture.width(), text.width()) + 8, c.picture.height() + text.height() + 10);
        if (c.picture.isEmpty() && c.text.isEmpty())
            EXPECT_EQ(QSize(8, 10), size);
        // It grows up and to the left from 25 pixels inside the display's bottom-right corner.
        const QPoint corner(display.right() + 1 - kGap, display.bottom() + 1 - kGap);
        EXPECT_EQ(QRect(corner - QPoint(size.width(), size.height()), size), bubble->geometry());

        // What the user sees: the picture in the middle at the top, over the pale yellow.
        if (!c.picture.isEmpty()) {
            const QImage seen = bubble->grab().toImage();
            const QImage part =
                seen.copy((size.width() - c.picture.width()) / 2, 4, c.picture.width(), c.picture.height());
            EXPECT_FALSE(zbtest::OneColour(part));
        }
        SaveShot(*bubble, c.name);

        // The kind's timer hides the bubble and stops; the bubble stays until the next event.
        const std::vector<QTimer*> timers = ActiveTimers(*m_dialog, c.timeoutMs);
        ASSERT_EQ(1u, timers.size());
        ASSERT_NO_FATAL_FAILURE(FireTimer(timers[0]));
        EXPECT_FALSE(bubble->isVisible());
        EXPECT_FALSE(timers[0]->isActive());
        EXPECT_TRUE(VisibleBubbles().empty());
    }
}

// A status type 1, a pen-tray state 0 and a battery state other than 1 take the kind's bubble back
// (deleted with its timer) and show nothing, also when none was shown.
TEST_F(BubblesWithService, TheHidingEventsShowNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll(true));
    struct Hiding {
        const char* name;
        void (*show)(CMarkerDlg&);
        void (*hide)(CMarkerDlg&);
        int timeoutMs;
    };
    const Hiding kinds[] = {
        {"Status", [](CMarkerDlg& d) { d.OnRightClickBubble(1, 0); }, [](CMarkerDlg& d) { d.OnRightClickBubble(1, 1); },
         4000},
        {"PenTray", [](CMarkerDlg& d) { d.OnUpdateFulcraStatus(1, 2); },
         [](CMarkerDlg& d) { d.OnUpdateFulcraStatus(1, 0); }, 4000},
        {"Battery", [](CMarkerDlg& d) { d.OnUpdateBatteryStatus(1, 1); },
         [](CMarkerDlg& d) { d.OnUpdateBatteryStatus(1, 2); }, 10000},
    };
    for (const Hiding& kind : kinds) {
        SCOPED_TRACE(kind.name);
        kind.hide(*m_dialog);
        EXPECT_TRUE(Bubbles().empty());
        kind.show(*m_dialog);
        QPointer<CCalloutBubble> shown = Shown();
        ASSERT_FALSE(shown.isNull());
        ASSERT_EQ(1u, ActiveTimers(*m_dialog, kind.timeoutMs).size());
        kind.hide(*m_dialog);
        EXPECT_TRUE(shown.isNull());
        EXPECT_TRUE(Bubbles().empty());
        EXPECT_TRUE(ActiveTimers(*m_dialog, kind.timeoutMs).empty());
    }
    // A battery at any other state is no low battery either.
    m_dialog->OnUpdateBatteryStatus(1, 0);
    EXPECT_TRUE(Bubbles().empty());
}

// A second restore callout while the first is on view replaces it and runs the same timer for 4 s
// again; each kind keeps its own bubble beside the others.
TEST_F(BubblesWithService, ASecondCalloutReplacesTheFirstAndRestartsItsTime)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll(true));
    QWidget* screen = QApplication::desktop()->screen(0);
    m_dialog->OnShowCallout(1, nullptr, screen);
    QPointer<CCalloutBubble> first = Shown();
    ASSERT_FALSE(first.isNull());
    const std::vector<QTimer*> timers = ActiveTimers(*m_dialog, 4000);
    ASSERT_EQ(1u, timers.size());
    QTimer* timer = timers[0];
    // Some of the first callout's time passes.
    m_dialog->OnUpdateBatteryStatus(1, 1);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return timer->remainingTime() < 3400; }, kShownWaitMs));
    const int leftOfFirst = timer->remainingTime();

    m_dialog->OnShowCallout(1, nullptr, screen);
    EXPECT_TRUE(first.isNull());
    ASSERT_EQ(2u, VisibleBubbles().size());
    EXPECT_EQ(std::vector<QTimer*>{timer}, ActiveTimers(*m_dialog, 4000));
    EXPECT_EQ(4000, timer->interval());
    EXPECT_GT(timer->remainingTime(), leftOfFirst);

    // The callout's time ends: the callout goes, the battery bubble stays.
    ASSERT_NO_FATAL_FAILURE(FireTimer(timer));
    std::vector<CCalloutBubble*> left = VisibleBubbles();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(QString("   Skyquill"), left[0]->GetInfo()->m_text);
}

// A board the service does not know: the restore callout goes to the bottom-right corner of
// screen 0, the other bubbles end at (-25, -25), off the screen.
TEST_F(BubblesWithService, AnUnknownBoardsCalloutGoesToScreenZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll(true));
    m_dialog->OnShowCallout(-1, nullptr, QApplication::desktop()->screen(0));
    CCalloutBubble* callout = Shown();
    ASSERT_NE(nullptr, callout);
    const QRect screen = QApplication::desktop()->screenGeometry(0);
    EXPECT_EQ(QPoint(screen.width() - kGap, screen.height() - kGap), callout->geometry().bottomRight() + QPoint(1, 1));
    SaveShot(*callout, "UnknownBoardCallout");

    m_dialog->OnUpdateBatteryStatus(7, 1);
    ASSERT_EQ(2u, Bubbles().size());
    for (CCalloutBubble* bubble : Bubbles())
        if (bubble != callout)
            EXPECT_EQ(QPoint(-kGap, -kGap), bubble->geometry().bottomRight() + QPoint(1, 1));
}

// With the pop-ups off in the service nothing is shown, and a bubble on view is left as it is.
TEST_F(BubblesWithService, PopupsOffShowNothingAndLeaveWhatIsShown)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll(false));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        c.send(*m_dialog);
        EXPECT_TRUE(Bubbles().empty());
    }
    EXPECT_TRUE(ActiveTimers(*m_dialog, 4000).empty());
    EXPECT_TRUE(ActiveTimers(*m_dialog, 10000).empty());

    ASSERT_NO_FATAL_FAILURE(SetPopups(true));
    m_dialog->OnRightClickBubble(1, 0);
    QPointer<CCalloutBubble> shown = Shown();
    ASSERT_FALSE(shown.isNull());
    ASSERT_NO_FATAL_FAILURE(SetPopups(false));
    m_dialog->OnRightClickBubble(1, 1);
    m_dialog->OnRightClickBubble(1, 2);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(QString("Your next screen press will be a right click."), shown->GetInfo()->m_text);
}

// A click hides the bubble; the dialog then restores the current board's last retired ink, and
// with none there nothing else happens.
TEST_F(BubblesWithService, AClickHidesTheBubble)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll(true));
    m_dialog->OnRightClickBubble(1, 2);
    QPointer<CCalloutBubble> bubble = Shown();
    ASSERT_FALSE(bubble.isNull());
    QTest::mouseClick(bubble.data(), Qt::LeftButton, Qt::NoModifier, bubble->rect().center());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return VisibleBubbles().empty(); }, kShownWaitMs));
    EXPECT_FALSE(bubble.isNull());
    EXPECT_EQ(0u, m_dialog->InkLayers().GetCount());
}

// Board1's layer with ink ends: the restore callout shows at its display's corner, and a click on
// it brings the ink back on a new layer.
TEST_F(BubblesWithService, AClickOnTheRestoreCalloutRestoresTheDeadLayer)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll(true));
    m_dialog->OnBringUpAcetateOnBoardOrTile(true, 1, 0);
    ASSERT_EQ(1u, m_dialog->InkLayers().GetCount());
    std::wstring pen = QString::fromUtf8(static_cast<const char*>(tool_change_fixtures::ToolChange(
                                             "pen_red", tool_change_fixtures::ContactMeta(1))))
                           .toStdWString();
    m_dialog->OnXMLToolChangeW(1, &pen[0]);
    m_dialog->OnXYDown(100, 100, 0, 1);
    for (int x = 110; x <= 200; x += 10)
        m_dialog->OnXYMove(x, 100 + x / 4, 0, 1);
    m_dialog->OnXYUp(200, 150, 0, 1);
    ASSERT_TRUE(m_dialog->InkLayers()[0]->HasAnnotations());

    m_dialog->OnBringUpAcetateOnBoardOrTile(false, 1, 0);
    ASSERT_EQ(0u, m_dialog->InkLayers().GetCount());
    ASSERT_EQ(1u, m_dialog->DeadLayers().GetCount());
    CCalloutBubble* callout = Shown();
    ASSERT_NE(nullptr, callout);
    EXPECT_EQ(QString("Click here to restore writing"), callout->GetInfo()->m_text);
    const QRect display = BoardDisplay();
    EXPECT_EQ(QPoint(display.right() + 1 - kGap, display.bottom() + 1 - kGap),
              callout->geometry().bottomRight() + QPoint(1, 1));
    SaveShot(*callout, "RetiredLayerCallout");

    QTest::mouseClick(callout, Qt::LeftButton, Qt::NoModifier, callout->rect().center());
    EXPECT_FALSE(callout->isVisible());
    ASSERT_EQ(1u, m_dialog->InkLayers().GetCount());
    EXPECT_EQ(0u, m_dialog->DeadLayers().GetCount());
    EXPECT_TRUE(m_dialog->InkLayers()[0]->HasBoardNum(1));
    EXPECT_TRUE(m_dialog->InkLayers()[0]->HasAnnotations());
}

// The service announces the next press as a right click when a client sets that mouse state: the
// dialog hears it as a status event for board 0 and shows its bubble on the service's current board.
TEST_F(BubblesWithService, TheServicesRightClickAnnouncementShowsTheStatusBubble)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartAll(true));
    CZBSDK2Advanced advanced(m_core.get());
    ASSERT_EQ(0, advanced.ZBSDKSetMouseState(ZBSDK_MOUSE_STATE_RIGHT));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return VisibleBubbles().size() == 1; }, kServiceWaitMs))
        << Log();
    CCalloutBubble* bubble = VisibleBubbles()[0];
    EXPECT_EQ(QString("Your next screen press will be a right click."), bubble->GetInfo()->m_text);
    EXPECT_EQ(1, m_core->ZBSDKGetCurrentBoard());
    const QRect display = BoardDisplay();
    EXPECT_EQ(QPoint(display.right() + 1 - kGap, display.bottom() + 1 - kGap),
              bubble->geometry().bottomRight() + QPoint(1, 1));
    SaveShot(*bubble, "ServiceRightClick");
}

}  // namespace marker_bubbles_service_tests
