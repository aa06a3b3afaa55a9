// A multi-contact protocol-2 controller (the simulator on a pty) through a real board object and
// its multi-point handler: a finger drives the service's mouse (a recording injector), and the
// contacts an SDK application captures reach it instead.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "ControllerProfiles.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "MultiPointTestSupport.h"
#include "NewTCPHeedraApp.h"
#include "QtTestApplication.h"
#include "RecordingMouse.h"
#include "ZBrdSDK.h"

namespace {

using pointertest::Events;
using pointertest::RecordingMouse;
using zbtest::CControllerSimulator;

const int kMultiPointBoardWaitMs = 20000;

// A socket-SDK application recording the non-projected contacts it is sent.
class CapturingApp : public NewTCPHeedraApp {
public:
    explicit CapturingApp(int id) : NewTCPHeedraApp(CZBSDKWnd(), id, 1) {}
    void SendNonProjXY(unsigned short, ZBSDK_CONTACT_STATE state, tagPOINT point) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back(std::to_string(state) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    // The registry asks the application for the flags it stored.
    void SetCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int) override { m_capture[board] = flags; }
    ZBSDK_CAPTURE_FLAG GetCaptureContactsFlags(int board) override
    {
        auto found = m_capture.find(board);
        return found == m_capture.end() ? ZB_CF_NONE : found->second;
    }
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }

private:
    std::map<int, ZBSDK_CAPTURE_FLAG> m_capture;
    std::mutex m_lock;
    std::vector<std::string> m_calls;
};

class MultiPointEndToEndTest : public boardtest::BoardRecordsTest {
public:
    static void SetUpTestSuite() { multipointtest::InitMouseRecord("multipoint-end-to-end"); }
    static void TearDownTestSuite() { multipointtest::ReleaseMouseRecord(); }

protected:
    void SetUp() override
    {
        mouse->SetIMouse(&injector);
        theApp_G.m_mouseHandler = mouse;
        boardtest::Settings().SetIsDragEnabled(true);
        boardtest::Settings().SetMouseMoveDelay(0);
        boardtest::Settings().SetTouchHold(0);

        // A controller answering every query of the start-up schedule: the board opens at once
        // instead of after the time-outs of unanswered queries.
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
        profile.contactFormat = 3;  // several contacts per frame
        profile.attachedDevices = {{0x01, 1}};
        simulator.reset(new CControllerSimulator(profile, std::getenv("TMPDIR")));
        board = boardtest::AddSerialProtocol2Board(simulator->LinkPath());
        CServiceSettings& settings = boardtest::Settings();
        settings.SetBoardIsProjected(board, true);
        settings.SetBoardGestureRecognition(board, false);
        settings.SetBoardEnableSpikeFilter(board, false);
        settings.SetBoardDisplayRectangle(board, tagRECT{0, 0, 4096, 4096}, 0);
        boardtest::Router().BringBoardOnline(board);
        ASSERT_TRUE(zbtest::Eventually([&] { return settings.GetBoardStatus(board) == BOARD_STATUS_OPEN; },
                                       kMultiPointBoardWaitMs));
    }
    void TearDown() override
    {
        boardtest::ResetBoards();
        theApp_G.m_oldWndSDK.UnregisterHeedraApp(kAppId);
        theApp_G.m_mouseHandler.reset();
    }

    // Waits until the injector has recorded an event starting with `prefix`; every event so far.
    bool WaitForEvent(const std::string& prefix)
    {
        return multipointtest::WaitForMouseEvent(injector, events, prefix, kMultiPointBoardWaitMs);
    }

    static constexpr int kAppId = 61;
    QtTestApplication application;
    RecordingMouse injector;
    boost::shared_ptr<CMouseHandler> mouse = boost::make_shared<CMouseHandler>();
    std::unique_ptr<CControllerSimulator> simulator;
    int board = -1;
    Events events;
};

TEST_F(MultiPointEndToEndTest, AFingerPressesDragsAndReleasesThePointerWithTouchAndHoldOffAndOn)
{
    // With touch-and-hold on the touch goes whole through the board's gesture chain.
    for (int touchHold : {0, 1}) {
        boardtest::Settings().SetTouchHold(touchHold);
        events.clear();
        simulator->Down(0, 100, 200);
        simulator->Move(0, 300, 400);
        simulator->Up(0);
        ASSERT_TRUE(WaitForEvent("up ")) << touchHold << ": " << ::testing::PrintToString(events);
        ASSERT_GE(events.size(), 3u) << ::testing::PrintToString(events);
        EXPECT_EQ(0u, events.front().rfind("down ", 0)) << events.front();
        EXPECT_NE(std::string::npos, events.front().find("100,200")) << touchHold << ": " << events.front();
        EXPECT_EQ("move 300,400 finger", events[events.size() - 2]) << touchHold << ": " << ::testing::PrintToString(events);
    }
}

TEST_F(MultiPointEndToEndTest, ASecondFingerLeavesThePointerToTheFirst)
{
    simulator->Down(0, 100, 200);
    simulator->Down(1, 900, 900);
    simulator->Move(1, 950, 950);
    simulator->Move(0, 150, 250);
    simulator->Up(1);
    simulator->Up(0);
    ASSERT_TRUE(WaitForEvent("up ")) << ::testing::PrintToString(events);
    for (const std::string& event : events) {
        EXPECT_EQ(std::string::npos, event.find("900,900")) << "the second finger pressed: " << event;
        EXPECT_EQ(std::string::npos, event.find("950,950")) << "the second finger moved the pointer: " << event;
    }
    EXPECT_EQ("move 150,250 finger", events[events.size() - 2]) << ::testing::PrintToString(events);
}

TEST_F(MultiPointEndToEndTest, CapturedContactsReachTheApplicationAndNotTheMouse)
{
    auto* app = new CapturingApp(kAppId);
    {
        ZBrdSDKLockAppData lock(theApp_G.m_oldWndSDK);
        theApp_G.m_oldWndSDK.HeedraAppList().AddHeedraApp(app);
    }
    theApp_G.m_oldWndSDK.SetCaptureContacts(kAppId, board, ZB_CF_CAPTURE_FINGER, 1);
    simulator->Down(0, 100, 200);
    simulator->Move(0, 120, 220);
    simulator->Up(0);
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            const std::vector<std::string> calls = app->Calls();
            return !calls.empty() && calls.back().rfind("3 ", 0) == 0;
        },
        kMultiPointBoardWaitMs));
    const std::vector<std::string> calls = app->Calls();
    EXPECT_EQ("1 100,200", calls.front());
    EXPECT_EQ("3 120,220", calls.back());
    EXPECT_TRUE(injector.Take().empty());
}

}  // namespace
