// The tool window against the real service program with Board1 on the controller simulator: it
// registers its native window when shown and leaves when closed, as another client of the service
// sees it, and the board's status reaches the controller on the GUI thread, also when the board
// comes on line only while the window is shown. Without a service, showing and closing go on at
// once.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BaseController.h"
#include "BoardOneServiceTest.h"
#include "ButtonTestSupport.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "ShellTestSupport.h"
#include "ZENTAToolWindow.h"

namespace toolwindowservicetest {

constexpr int kServiceWaitMs = 30000;
constexpr int kNamespaceTimeMs = 120000;
// Board states and the clients' requests in the service's log.
constexpr int kTrace = 0x20 | 0x1;

// The board status changes that reach it: on which thread, and whether board 1 was on line then.
class StatusRecorder : public CBaseController {
public:
    void OnBoardStatusChange() override
    {
        Change change;
        change.onGuiThread = std::this_thread::get_id() == m_guiThread;
        change.boardOnLine = m_sdkAdvanced && m_sdk->ZBSDKGetBoardCount() >= 1 &&
                             m_sdkAdvanced->ZBSDKGetBoardStatus(1) == ZB_BOARD_STATUS(0);
        m_changes.push_back(change);
    }
    bool AnyOnLine() const
    {
        for (const Change& change : m_changes)
            if (change.boardOnLine)
                return true;
        return false;
    }

    struct Change {
        bool onGuiThread = false;
        bool boardOnLine = false;
    };
    std::vector<Change> m_changes;
    const std::thread::id m_guiThread = std::this_thread::get_id();
};

// Whether the service lists the native window among the attached ones, as a client of its own asks.
bool ServiceLists(CZBSDK2& client, unsigned long window)
{
    CZBSDKWnd* list = nullptr;
    int count = 0;
    if (client.GetZBSDKInternal()->GetAttachedWndList(&list, count) != 0)
        return false;
    for (int i = 0; i < count && list; ++i)
        if (list[i].GetWindow() == window)
            return true;
    return false;
}

class ToolWindowServiceTest : public zbtest::BoardOneServiceTest {
protected:
    void StartBoardAndWindow()
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile(), kTrace));
        ASSERT_NO_FATAL_FAILURE(MakeWindow());
    }
    void TearDown() override
    {
        m_window.reset();
        m_controller.reset();
        m_application.reset();
        StopBoardOne();
    }

    // Board1 entered where its controller appears only once CreateBoard runs; the service up and
    // discoverable without it; the window made.
    void StartServiceWithoutBoard()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_link = std::string(std::getenv("TMPDIR")) + "/controller";
        shelltest::EnterSimulatorBoard(m_link, true, kTrace);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_NE(zbtest::DiscoverServicePort(kServiceWaitMs), 0) << Log();
        ASSERT_NO_FATAL_FAILURE(MakeWindow());
    }
    void CreateBoard()
    {
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(),
                                                                     std::getenv("TMPDIR"));
        ASSERT_EQ(m_link, m_simulator->LinkPath());
    }
    void MakeWindow()
    {
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "keyglass_tests");
        m_controller = std::make_unique<StatusRecorder>();
        m_window = std::make_unique<CZENTAToolWindow>(m_controller.get(), true);
        m_window->m_closePauseMs = 0;
        m_window->setFixedSize(120, 40);
    }
    // Shown at (200, 200) and listed by the service as attached.
    ::testing::AssertionResult ShowAttached(CZBSDK2& observer)
    {
        m_window->move(200, 200);
        m_window->show();
        if (!zbtest::EventuallyHandlingEvents(
                [&] { return m_window->windowHandle() && m_window->windowHandle()->isExposed(); }, kServiceWaitMs))
            return ::testing::AssertionFailure() << "the window did not show";
        const unsigned long id = static_cast<unsigned long>(m_window->winId());
        if (!zbtest::EventuallyHandlingEvents([&] { return ServiceLists(observer, id); }, kServiceWaitMs))
            return ::testing::AssertionFailure() << "the service does not list window " << id << "\n" << Log();
        return ::testing::AssertionSuccess();
    }

    // The service's log lines of the window's requests of mouse events.
    std::vector<std::string> MouseEventRequests() const
    {
        char request[64];
        std::snprintf(request, sizeof request, "wnd id = 0x%lx,", static_cast<unsigned long>(m_window->winId()));
        std::vector<std::string> lines;
        const std::string log = Log();
        for (size_t at = log.find(request); at != std::string::npos; at = log.find(request, at + 1))
            lines.push_back(log.substr(at, log.find('\n', at) - at));
        return lines;
    }

    std::string m_link;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<StatusRecorder> m_controller;
    std::unique_ptr<CZENTAToolWindow> m_window;
};

TEST_F(ToolWindowServiceTest, TheWindowAttachesOnShowHearsTheBoardAndDetachesOnClose)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardAndWindow());
    CZBSDK2 observer(true);
    ASSERT_TRUE(zbtest::Eventually([&] { return observer.ZBSDKGetBoardCount() >= 1; }, kServiceWaitMs)) << Log();

    ASSERT_TRUE(ShowAttached(observer));
    const unsigned long id = static_cast<unsigned long>(m_window->winId());

    // The board list the service sends reaches the controller through the GUI thread's queue.
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_controller->AnyOnLine(); }, kServiceWaitMs)) << Log();
    ASSERT_FALSE(m_controller->m_changes.empty());
    for (const StatusRecorder::Change& change : m_controller->m_changes)
        EXPECT_TRUE(change.onGuiThread);
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "attached"));
    // Mouse events of both kinds from every board, asked for on each show.
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return MouseEventRequests().size() == 1; }, kServiceWaitMs))
        << Log();
    EXPECT_NE(std::string::npos, MouseEventRequests()[0].find("(3), pointer id = -1")) << MouseEventRequests()[0];
    m_window->hide();
    m_window->show();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return MouseEventRequests().size() == 2; }, kServiceWaitMs))
        << Log();

    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !ServiceLists(observer, id); }, kServiceWaitMs))
        << "the service still lists window " << id << "\n"
        << Log();
}

TEST_F(ToolWindowServiceTest, ABoardComingOnLineWhileTheWindowIsShownReachesTheControllerOnTheGuiThread)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(StartServiceWithoutBoard());
    CZBSDK2 observer(true);
    ASSERT_TRUE(ShowAttached(observer));
    // Whatever reached the controller so far found no board on line.
    ASSERT_FALSE(m_controller->AnyOnLine()) << Log();
    const size_t before = m_controller->m_changes.size();

    ASSERT_NO_FATAL_FAILURE(CreateBoard());
    ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kServiceWaitMs)) << Log();
    // Nobody asks: the service's notice alone brings the news through the GUI thread's queue.
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_controller->AnyOnLine(); }, kServiceWaitMs)) << Log();
    EXPECT_GT(m_controller->m_changes.size(), before);
    for (const StatusRecorder::Change& change : m_controller->m_changes)
        EXPECT_TRUE(change.onGuiThread);
    EXPECT_TRUE(buttontest::SaveScreenshot(*m_window, "board-came-on-line"));

    const unsigned long id = static_cast<unsigned long>(m_window->winId());
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !ServiceLists(observer, id); }, kServiceWaitMs))
        << "the service still lists window " << id << "\n"
        << Log();
}

// Without a service (a refusing port), nothing that showing or closing asks of it holds them up.
class ToolWindowWithoutServiceTest : public buttontest::ButtonXvfbTest {};

TEST_F(ToolWindowWithoutServiceTest, ShowingAndClosingDoNotWait)
{
    // Under the sanitizers and a loaded machine a window still shows within this; a request
    // waiting for a reply would take 10 s.
    constexpr qint64 kQuickMs = 5000;
    CBaseController controller;
    CZENTAToolWindow window(&controller, true);
    window.m_closePauseMs = 0;
    window.setFixedSize(120, 40);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ShowAt(window, QPoint(50, 50)));
    EXPECT_LT(clock.elapsed(), kQuickMs);
    EXPECT_FALSE(controller.m_sdkAdvanced->ZBSDKIsConnected());
    clock.restart();
    EXPECT_TRUE(window.close());
    EXPECT_LT(clock.elapsed(), kQuickMs);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace toolwindowservicetest
