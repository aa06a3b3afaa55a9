// The pointer road's share of the SDK registry: an application that captures a board's contacts
// takes them instead of the X pointer (the orientation program as raw points), and a non-projected
// board's contacts reach the applications in the board's full-scale range.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "BoardTestSupport.h"
#include "CMouseHandler.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "PointerRoadFixture.h"
#include "PointerTestSupport.h"
#include "RecordingMouse.h"
#include "SdkRegistryTestSupport.h"
#include "ServiceLog.h"

namespace {

class PointerRegistryTest : public pointertest::PointerRoadFixture {
protected:
    ~PointerRegistryTest() override
    {
        for (int id : m_apps)
            Registry().UnregisterHeedraApp(id);
    }

    static ZBrdSDK& Registry() { return theApp_G.m_oldWndSDK; }

    // A registered application that records what it is sent.
    sdktest::TestApp* AddApp(int id)
    {
        auto* app = new sdktest::TestApp(id);
        ZBrdSDKLockAppData lock(Registry());
        Registry().HeedraAppList().AddHeedraApp(app);
        m_apps.push_back(id);
        return app;
    }

    // What the application records of contact 0 of `board` (its pointer id is the board number).
    static std::string NonProjected(CZENTABoard& board, int state, long x, long y)
    {
        return "nonproj " + std::to_string(board.GetBoardNumber()) + " " +
               std::to_string(state) + " " + std::to_string(x) + "," + std::to_string(y);
    }

private:
    std::vector<int> m_apps;
};

}  // namespace

TEST_F(PointerRegistryTest, AnApplicationCapturingTheBoardsFingersTakesTheContactInsteadOfTheMouse)
{
    const struct {
        const char* name;
        ZBSDK_CAPTURE_FLAG flags;
        bool orientation;
        bool captured;
        long x, y;  // what the application gets of raw (2048, 1024)
    } cases[] = {
        // An unoriented board's default correction.
        {"fingers captured", ZB_CF_CAPTURE_FINGER, false, true, 2048, 971},
        {"everything captured", ZB_CF_CAPTURE_ALL, false, true, 2048, 971},
        {"the orientation program gets raw points", ZB_CF_CAPTURE_ALL, true, true, 2048, 1024},
        {"pens only: the finger goes to the mouse", ZB_CF_CAPTURE_PEN, false, false, 0, 0},
    };
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/capture-" + std::to_wstring(n);
        auto board = MakeBoard(path.c_str(), kDisplay, [](CServiceSettings& s, int number) {
            s.SetBoardOrientPointCorrectionEnabled(number, true);
        });
        sdktest::TestApp* app = AddApp(100 + n++);
        Registry().SetCaptureContacts(app->GetID(), board->GetBoardNumber(), test.flags, 1);
        if (test.orientation)
            Registry().SetOrientApp(app);

        Tap(*board, 2048, 1024);
        const std::vector<std::string> calls = app->calls;
        if (!test.captured) {
            EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
            EXPECT_EQ(mouse.Take(), pointertest::Events({Down("L", Pixel(2048, 971)), "up L"}));
            continue;
        }
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.front(), NonProjected(*board, 1, test.x, test.y));
        EXPECT_EQ(calls.back(), NonProjected(*board, 3, test.x, test.y));
        EXPECT_TRUE(mouse.Take().empty());
        Registry().UnregisterHeedraApp(app->GetID());
    }
}

TEST_F(PointerRegistryTest, ANonProjectedBoardsContactsReachTheApplicationsInItsFullScaleRange)
{
    boardtest::LogCapture log(ZBLOG_SERVICE);
    sdktest::TestApp* app = AddApp(7);
    auto scaled = MakeBoard(L"/dev/nonproj", kDisplay, [](CServiceSettings& s, int number) {
        s.SetBoardIsProjected(number, false);
        s.SetBoardFullScaleCalData(number, {100, 200, 2000, 1000});
    });
    Tap(*scaled, 1100, 700);
    ASSERT_GE(app->calls.size(), 2u);
    EXPECT_EQ(app->calls.front(), NonProjected(*scaled, 1, 2048, 2048));
    EXPECT_EQ(app->calls.back(), NonProjected(*scaled, 3, 2048, 2048));
    app->calls.clear();
    // Left of and above the range: 0.
    Tap(*scaled, 50, 100);
    ASSERT_FALSE(app->calls.empty());
    EXPECT_EQ(app->calls.front(), NonProjected(*scaled, 1, 0, 0));
    app->calls.clear();

    auto unscaled = MakeBoard(L"/dev/nonproj-no-range", kDisplay, [](CServiceSettings& s, int number) {
        s.SetBoardIsProjected(number, false);
        s.SetBoardFullScaleCalData(number, {0, 0, 0, 1000});
    });
    Tap(*unscaled, 1100, 700);
    Tap(*unscaled, 1200, 800);
    EXPECT_TRUE(app->calls.empty()) << ::testing::PrintToString(app->calls);
    EXPECT_EQ(log.Count("Full scale size is 0"), 1u);
    EXPECT_TRUE(mouse.Take().empty());
}

// A monitor hears every contact's touch position as its raw point, whatever the board's stored
// calibration makes of it, while a capturing application gets the calibrated point (the corrected
// point of an oriented board, the full-scale point of a non-projected one); a projected contact
// and a hover also tell the monitor the pixel they land on.
TEST_F(PointerRegistryTest, MonitorsHearTheTouchAsRawAndTheCalibratedPointApart)
{
    // Raw (2136, 2024) is the middle of the grid, (2048, 2048): pixel (960, 540).
    const auto oriented = pointertest::StoreAffineOrientation;
    // Raw (1100, 700) is the middle of the range: (2048, 2048).
    const auto nonProjected = [](CServiceSettings& s, int number) {
        s.SetBoardIsProjected(number, false);
        s.SetBoardFullScaleCalData(number, {100, 200, 2000, 1000});
    };
    enum Touch { kTap, kHover };
    const struct {
        const char* name;
        std::function<void(CServiceSettings&, int)> calibration;
        bool captured;
        Touch touch;
        long x, y;
        std::vector<std::string> heard;  // the first and last monitored contact, without the id
    } cases[] = {
        {"captured on an oriented board", oriented, true, kTap, 2136, 2024,
         {"1 raw 2136,2024", "3 raw 2136,2024"}},
        {"captured on a non-projected board", nonProjected, true, kTap, 1100, 700,
         {"1 raw 1100,700", "3 raw 1100,700"}},
        {"a projected contact of an oriented board", oriented, false, kTap, 2136, 2024,
         {"1 raw 2136,2024 at 960,540", "3 raw 2136,2024 at 960,540"}},
        {"a hover over an oriented board", oriented, false, kHover, 2136, 2024,
         {"4 raw 2136,2024 at 960,540", "4 raw 2136,2024 at 960,540"}},
    };
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/monitored-" + std::to_wstring(n);
        auto board = MakeBoard(path.c_str(), kDisplay, test.calibration);
        sdktest::TestApp* monitor = AddApp(400 + n);
        monitor->SetIsMonitor(true);
        sdktest::TestApp* capturing = AddApp(500 + n++);
        if (test.captured)
            Registry().SetCaptureContacts(capturing->GetID(), board->GetBoardNumber(), ZB_CF_CAPTURE_ALL, 1);

        if (test.touch == kTap)
            Tap(*board, test.x, test.y);
        else
            board->OnXYHover(test.x, test.y, 0, true);
        const std::string prefix = "monitor " + std::to_string(board->GetBoardNumber()) + " ";
        ASSERT_FALSE(monitor->monitored.empty());
        EXPECT_EQ((std::vector<std::string>{monitor->monitored.front(), monitor->monitored.back()}),
                  (std::vector<std::string>{prefix + test.heard.front(), prefix + test.heard.back()}));
        if (test.captured) {
            ASSERT_FALSE(capturing->calls.empty());
            EXPECT_EQ(capturing->calls.front(), NonProjected(*board, 1, 2048, 2048));
        }
        monitor->SetIsMonitor(false);
        Registry().UnregisterHeedraApp(monitor->GetID());
        Registry().UnregisterHeedraApp(capturing->GetID());
        mouse.Take();
    }
}

// Hover tells the monitoring applications and moves the pointer; while an orientation program is
// registered, the hover's flag decides, and a hover the pointer does not follow goes to the
// program as a raw non-projected point.
TEST_F(PointerRegistryTest, HoverMovesThePointerUnlessTheOrientationProgramTakesIt)
{
    const struct {
        const char* name;
        bool orientation;
        bool flag;
        bool follows;
    } cases[] = {
        {"no orientation program: always follows", false, false, true},
        {"the program is there, the flag set", true, true, true},
        {"the program is there, the flag clear", true, false, false},
    };
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/hover-" + std::to_wstring(n);
        auto board = MakeBoard(path.c_str(), kDisplay, [](CServiceSettings& s, int number) {
            s.SetBoardOrientPointCorrectionEnabled(number, true);
        });
        // A tap first: a pointer with no press yet only moves after one.
        Tap(*board, 1000, 1000);
        mouse.Take();
        sdktest::TestApp* monitor = AddApp(200 + n);
        monitor->SetIsMonitor(true);
        sdktest::TestApp* orient = AddApp(300 + n++);
        if (test.orientation)
            Registry().SetOrientApp(orient);

        board->OnXYHover(2048, 1024, 0, test.flag);
        const std::string id = std::to_string(board->GetBoardNumber());
        EXPECT_EQ(monitor->calls, std::vector<std::string>{"monitor " + id});
        const tagPOINT at = Pixel(2048, 971);
        if (test.follows) {
            EXPECT_TRUE(orient->calls.empty()) << ::testing::PrintToString(orient->calls);
            EXPECT_EQ(mouse.Take(), pointertest::Events({"move " + std::to_string(at.x) + "," + std::to_string(at.y)}));
        } else {
            EXPECT_EQ(orient->calls, std::vector<std::string>{NonProjected(*board, 4, 2048, 1024)});
            EXPECT_TRUE(mouse.Take().empty());
        }
        monitor->SetIsMonitor(false);
        Registry().UnregisterHeedraApp(monitor->GetID());
        Registry().UnregisterHeedraApp(orient->GetID());
    }
}

// A finger's hover over a camera board turns the next contacts into its pen, or its eraser while
// the eraser is the board's tool; other boards leave the finger as it is.
TEST_F(PointerRegistryTest, HoverOverACameraBoardMakesTheFingerItsPenOrEraser)
{
    const struct {
        const char* name;
        ZB_PRODUCT_FAMILY family;
        unsigned short tool;
        ZENTABoardPrivate::NEXTMOUSECLICK behaviour;
    } cases[] = {
        {"camera board, no tool", ZB_FAMILY_CAMERA, 0, ZENTABoardPrivate::PEN_MOUSE_CLICK},
        {"camera board, eraser", ZB_FAMILY_CAMERA, 1, ZENTABoardPrivate::ERASER_MOUSE_CLICK},
        {"another board", ZB_FAMILY_LEGACY, 0, ZENTABoardPrivate::FINGER_MOUSE_CLICK},
    };
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::wstring path = L"/dev/hover-family-" + std::to_wstring(n++);
        tagZBCONNECTIONINFO info = boardtest::ConnectionInfo(path.c_str());
        info.m_eProductFamily = test.family;
        auto board = MakeBoard(new boardtest::FakeConnection(info));
        board->SetCurrentTool(test.tool);
        CMouseHandler& handler = *theApp_G.m_mouseHandler;
        handler.SetContactBehaviour(ZENTABoardPrivate::FINGER_MOUSE_CLICK);
        Tap(*board, 1000, 1000);
        mouse.Take();
        board->OnXYHover(2048, 1024, 0, true);
        EXPECT_EQ(handler.GetMouseButtonBehaviour(), test.behaviour);
        EXPECT_EQ(mouse.Take().size(), 1u) << "the pointer follows";
    }
}

// Hover and the check for a whole capture read the registry without its lock: they go on while
// another thread holds it (as an SDK thread does while it writes to a slow client).
TEST_F(PointerRegistryTest, HoverAndTheWholeCaptureCheckGoOnWhileTheRegistryIsLocked)
{
    auto board = MakeBoard(L"/dev/hover-unlocked");
    Tap(*board, 1000, 1000);
    mouse.Take();
    std::promise<void> locked;
    std::promise<void> release;
    std::thread holder([&] {
        ZBrdSDKLockAppData lock(Registry());
        locked.set_value();
        release.get_future().wait();
    });
    locked.get_future().wait();
    std::atomic<bool> done{false};
    bool taken = true;
    std::thread road([&] {
        board->OnXYHover(2048, 1024, 0, true);
        taken = board->PreprocessXY(17, 2048, 1024);
        done = true;
    });
    const bool wentOn = zbtest::Eventually([&] { return done.load(); }, 10000);
    release.set_value();
    holder.join();
    road.join();
    EXPECT_TRUE(wentOn);
    EXPECT_FALSE(taken);
    EXPECT_EQ(mouse.Take().size(), 1u) << "the hover moved the pointer";
}

// A window that goes away reaches the boards only after the registry lock is released: the
// unregistration does not wait for the router's board-object lock, which the overlay check holds
// around the registry lock, and the registry is free while the boards' turn waits for it. Then
// the contact that came down on the window forgets it; another contact keeps its own.
TEST_F(PointerRegistryTest, AnUnregisteredWindowReachesTheBoardsOutsideTheRegistryLock)
{
    auto board = MakeBoard(L"/dev/gone-window");
    const int number = board->GetBoardNumber();
    boardtest::Settings().SetBoardCZENTABoardPtr(number, board.get());
    sdktest::TestApp* app = AddApp(300);
    ZBHeedraWindow* window = nullptr;
    {
        ZBrdSDKLockAppData lock(Registry());
        window = app->AddWindow(0x90);
    }
    board->GetContactHandler(0)->SetLastHeedraWindow(CZBSDKWnd(0x90));
    board->GetContactHandler(1)->SetLastHeedraWindow(CZBSDKWnd(0x91));

    std::promise<void> boardsHeld;
    std::promise<void> release;
    std::thread overlay([&] {
        CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
        boardsHeld.set_value();
        release.get_future().wait();
    });
    boardsHeld.get_future().wait();
    std::atomic<bool> unregistered{false};
    std::thread client([&] {
        ZBrdSDKLockAppData lock(Registry());
        Registry().UnregisterHeedraWindow(window);
        unregistered = true;
    });
    const bool wentOn = zbtest::Eventually([&] { return unregistered.load(); }, 10000);
    std::atomic<bool> registryFree{false};
    std::thread probe([&] {
        ZBrdSDKLockAppData lock(Registry());
        registryFree = true;
    });
    const bool free = zbtest::Eventually([&] { return registryFree.load(); }, 10000);
    EXPECT_EQ(board->GetContactHandler(0)->GetLastHeedraWindow(), CZBSDKWnd(0x90)) << "not before the boards' turn";
    release.set_value();
    overlay.join();
    client.join();
    probe.join();
    EXPECT_TRUE(wentOn) << "the unregistration waited for the board-object lock";
    EXPECT_TRUE(free) << "the registry lock was held while waiting for the board-object lock";
    EXPECT_TRUE(board->GetContactHandler(0)->GetLastHeedraWindow().IsEmpty());
    EXPECT_EQ(board->GetContactHandler(1)->GetLastHeedraWindow(), CZBSDKWnd(0x91));
    EXPECT_TRUE(mouse.Take().empty()) << "no contact held a mouse button";
    boardtest::Settings().SetBoardCZENTABoardPtr(number, nullptr);
}
