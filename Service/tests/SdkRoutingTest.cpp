// The registry's share of the road of a touch: the hit test with the mouse veto, the capture
// table, the screen-capture pause, the non-projected and monitor fan-out, raw-data requests, the
// capture window and the visibility of registered windows on a private X display.
#include <gtest/gtest.h>

#include <memory>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "LegacyTestSupport.h"
#include "ManualClock.h"
#include "SdkRegistryTestSupport.h"

// Qt's headers before Xlib's macros.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace {

using legacytest::LogLines;
using sdktest::AddApp;
using sdktest::TestApp;

TEST(SdkRoutingHitTest, AWindowThatWantsTheMouseVetoesTheHit)
{
    LogLines log;
    ZBrdSDK registry;
    TestApp* app = AddApp(registry, 1);
    ZBHeedraWindow* plain = app->AddWindow(0x31);
    app->AddWindow(0x32, true);
    ZBrdSDKLockAppData lock(registry);
    bool wantsMouse = true;
    EXPECT_EQ(registry.FindWindowFromPnt(CZBSDKWnd(0x31), tagPOINT{5, 5}, 0, 1, &wantsMouse), plain);
    EXPECT_FALSE(wantsMouse);
    EXPECT_EQ(registry.FindWindowFromPnt(CZBSDKWnd(0x32), tagPOINT{5, 5}, 0, 1, &wantsMouse), nullptr);
    EXPECT_TRUE(wantsMouse);
    EXPECT_EQ(registry.FindWindowFromPnt(CZBSDKWnd(), tagPOINT{5, 5}, 0, 1, &wantsMouse), nullptr);
    EXPECT_FALSE(wantsMouse);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "0x00000031 = FindWindowFromPnt()", "0x00000031 = FindWindowFromPnt()",
                               "0x00000032 = FindWindowFromPnt()", "true = WantsMouseEvents()",
                               "FAILED = FindWindowFromPnt()", "FAILED = FindWindowFromPnt()",
                               "FAILED = FindWindowFromPnt()"}));
}

class SdkRoutingCapture : public ::testing::Test {
public:
    ZBrdSDK registry;
    TestApp* first = AddApp(registry, 1);
    TestApp* second = AddApp(registry, 2);
    static constexpr int kBoard = 3;
    static constexpr int kFinger = 0;
    static constexpr int kPen = 2;
};

TEST_F(SdkRoutingCapture, PriorityDecidesAndEqualPrioritiesKeepTheEarlierRequest)
{
    const struct {
        unsigned int firstPriority;
        unsigned int secondPriority;
        TestApp* SdkRoutingCapture::*captor;
    } cases[] = {
        {5, 5, &SdkRoutingCapture::first},
        {5, 9, &SdkRoutingCapture::second},
        {9, 5, &SdkRoutingCapture::first},
    };
    for (const auto& c : cases) {
        registry.SetCaptureContacts(1, kBoard, ZB_CF_CAPTURE_ALL, c.firstPriority);
        registry.SetCaptureContacts(2, kBoard, ZB_CF_CAPTURE_ALL, c.secondPriority);
        EXPECT_EQ(registry.GetCaptureContacts(kBoard, kFinger), this->*c.captor) << c.firstPriority << "/" << c.secondPriority;
        EXPECT_EQ(registry.GetCaptureContactsPriority(kBoard, kFinger), std::max(c.firstPriority, c.secondPriority));
        registry.ClearCaptureContactsForApp(1);
        registry.ClearCaptureContactsForApp(2);
        EXPECT_EQ(registry.GetCaptureContacts(kBoard, kFinger), nullptr);
    }
}

TEST_F(SdkRoutingCapture, APenOnlyHeadHidesALowerCaptureOfAllFromFingers)
{
    registry.SetCaptureContacts(2, kBoard, ZB_CF_CAPTURE_ALL, 1);
    registry.SetCaptureContacts(1, kBoard, ZB_CF_CAPTURE_PEN, 8);
    EXPECT_EQ(registry.GetCaptureContacts(kBoard, kFinger), nullptr);
    EXPECT_EQ(registry.GetCaptureContactsPriority(kBoard, kFinger), 0u);
    EXPECT_EQ(registry.GetCaptureContacts(kBoard, kPen), first);
    EXPECT_EQ(registry.GetCaptureContacts(kBoard + 1, kPen), nullptr);  // another board

    registry.SetCaptureContacts(1, kBoard, ZB_CF_NONE, 8);  // stops: the lower one captures again
    EXPECT_EQ(registry.GetCaptureContacts(kBoard, kFinger), second);
}

TEST_F(SdkRoutingCapture, RepeatingKeepsThePlaceUnlessThePriorityChanges)
{
    registry.SetCaptureContacts(1, kBoard, ZB_CF_CAPTURE_ALL, 5);
    registry.SetCaptureContacts(2, kBoard, ZB_CF_CAPTURE_ALL, 5);
    registry.SetCaptureContacts(1, kBoard, ZB_CF_CAPTURE_FINGER, 5);  // same priority: stays first
    EXPECT_EQ(registry.GetCaptureContacts(kBoard, kFinger), first);
    EXPECT_EQ(registry.GetCaptureContacts(kBoard, kPen), nullptr);  // its flags now say finger
    registry.SetCaptureContacts(1, kBoard, ZB_CF_CAPTURE_ALL, 4);  // lower: goes behind
    EXPECT_EQ(registry.GetCaptureContacts(kBoard, kFinger), second);
    registry.SetCaptureContacts(1, kBoard, ZB_CF_CAPTURE_ALL, 5);  // equal again: behind the earlier
    EXPECT_EQ(registry.GetCaptureContacts(kBoard, kFinger), second);
    registry.SetCaptureContacts(42, kBoard, ZB_CF_CAPTURE_ALL, 99);  // nobody
    EXPECT_EQ(registry.GetCaptureContacts(kBoard, kFinger), second);
}

TEST(SdkRoutingScreenCapture, PausesContactsForAtMostOneSecondOnTheMonotonicClock)
{
    const struct {
        const char* name;
        uint64_t start;
    } cases[] = {
        {"ordinary", 5000},
        {"across the 32-bit wrap", 0xFFFFFF00ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CManualClock clock;
        DeviceClockSeam::CScopedOverride useClock(clock);
        clock.Set(c.start);
        ZBrdSDK registry;
        EXPECT_TRUE(registry.ProcessContactEvents());
        registry.SetScreenCapture(true);
        EXPECT_FALSE(registry.ProcessContactEvents());
        clock.Advance(1000);
        EXPECT_FALSE(registry.ProcessContactEvents());
        EXPECT_TRUE(registry.IsCapturingScreen());
        clock.Advance(1);
        EXPECT_TRUE(registry.ProcessContactEvents());
        EXPECT_FALSE(registry.IsCapturingScreen());

        registry.SetScreenCapture(true);
        registry.SetScreenCapture(false);  // ended before its time
        EXPECT_TRUE(registry.ProcessContactEvents());
    }
}

TEST(SdkRoutingFanOut, NonProjectedContactsReachEveryApplicationAndMonitorsOnlyMonitors)
{
    LogLines log;
    ZBrdSDK registry;
    TestApp* older = AddApp(registry, 1);
    TestApp* newer = AddApp(registry, 2);
    newer->SetIsMonitor(true);
    registry.SendNonprojXY(70000, ZBSDK_CONTACT_DOWN, tagPOINT{10, 20});
    registry.SendNonprojXY(4, ZBSDK_CONTACT_MOVE, tagPOINT{11, 21});
    EXPECT_EQ(older->calls, (std::vector<std::string>{"nonproj 4464 1 10,20", "nonproj 4 2 11,21"}));
    EXPECT_EQ(newer->calls, older->calls);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"SendNonprojXY<Contact:1 XY:<10, 20> >"});  // not the move
    // A board's contact names the board and its raw point.
    registry.SendNonprojXY(5, ZBSDK_CONTACT_UP, tagPOINT{12, 22}, 3, tagPOINT{700, 800});
    EXPECT_EQ(older->calls.back(), "nonproj 5 3 12,22");
    EXPECT_EQ(log.Lines().back(), "SendNonprojXY<Contact:3 BoardID:3, XY:<700, 800> >");

    ZBrdSDKLockAppData lock(registry);
    EXPECT_EQ(registry.HeedraAppList().CountMonitorXYApps(), 1);
    EXPECT_FALSE(registry.HeedraAppList().MonitorXY(9, ZBSDK_CONTACT_UP, tagPOINT{}, tagPOINT{}, true));
    EXPECT_EQ(newer->calls.back(), "monitor 9");
    EXPECT_EQ(older->calls.size(), 3u);
}

TEST(SdkRoutingRawData, AnApplicationStaysListedWhileItHoldsARequest)
{
    ZBrdSDK registry;
    TestApp* app = AddApp(registry, 1);
    TestApp* other = AddApp(registry, 2);
    registry.AppRequestRawData(1, 1, 162);
    registry.AppRequestRawData(1, 1, 93);
    registry.AppRequestRawData(2, 1, 162);
    registry.AppRequestRawData(9, 1, 162);  // nobody
    EXPECT_EQ(app->rawRequests.size(), 2u);

    unsigned char data[4] = {};
    registry.AppUnrequestRawData(1, 1, 162);
    registry.SendRequestedRawData(1, 93, data, 4);
    EXPECT_EQ(app->calls, std::vector<std::string>{"raw 1 93 4"});
    registry.AppUnrequestRawData(1, 1, 93);
    registry.SendRequestedRawData(1, 93, data, 4);
    EXPECT_EQ(app->calls.size(), 1u);  // no longer listed
    EXPECT_EQ(other->calls.size(), 2u);  // it decides itself what it takes
}

TEST(SdkRoutingCaptureWindow, AWindowNoLongerRegisteredIsDropped)
{
    LogLines log;
    ZBrdSDK registry;
    TestApp* app = AddApp(registry, 1);
    app->AddWindow(0x61);
    registry.SetCaptureWindow(CZBSDKWnd(0x61));
    registry.CheckCaptureWindow();
    EXPECT_EQ(registry.GetCaptureWindow(), CZBSDKWnd(0x61));
    registry.SetCaptureWindow(CZBSDKWnd(0x62));
    registry.CheckCaptureWindow();
    EXPECT_TRUE(registry.GetCaptureWindow().IsEmpty());
    EXPECT_EQ(log.Count("Could not find CaptureWindow -- setting it to NULL"), 1);
}

class SdkRoutingVisibility : public desktoptest::XWindowsTest {
protected:
    bool Visible(Window window, const tagRECT& rect, ZBHeedraWindow** found = nullptr)
    {
        ZBrdSDK local;
        TestApp* app = AddApp(local, 1);
        app->AddWindow(window);
        return local.HaveTask(CZBSDKWnd(), &rect, found, false);
    }
    void Focus(Window window)
    {
        XSetInputFocus(windows.Get(), window, RevertToParent, CurrentTime);
        XSync(windows.Get(), False);
    }

    const Window m_root = DefaultRootWindow(windows.Get());
};


TEST_F(SdkRoutingVisibility, TheForegroundWindowPassesEvenOutsideTheRectangle)
{
    LogLines log;
    const Window window = windows.Make(500, 500, 100, 100);
    Focus(window);
    ZBHeedraWindow* found = nullptr;
    EXPECT_TRUE(Visible(window, tagRECT{0, 0, 50, 50}, &found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(log.Count("ZBrdSDK::HaveTask, registered window visible 0x" +
                        [&] { char hex[16]; snprintf(hex, sizeof hex, "%lx", window); return std::string(hex); }()),
              1);
}

// Without a rectangle the current board's display is the one tested.
TEST_F(SdkRoutingVisibility, WithoutARectangleTheCurrentBoardsDisplayIsTested)
{
    Focus(m_root);
    const Window window = windows.Make(500, 500, 100, 100);
    ZBrdSDK local;
    AddApp(local, 1)->AddWindow(window);
    const int board = boardtest::AddBoard(L"/dev/sdk-routing-display");
    boardtest::Settings().SetBoardDisplayRectangle(board, tagRECT{0, 0, 200, 200}, 0);
    boardtest::Settings().SetBoardCZENTABoardPtr(board, new CZENTABoard(board));
    EXPECT_FALSE(local.HaveTask(CZBSDKWnd(), nullptr, nullptr, false));
    boardtest::Settings().SetBoardDisplayRectangle(board, tagRECT{450, 450, 650, 650}, 0);
    EXPECT_TRUE(local.HaveTask(CZBSDKWnd(), nullptr, nullptr, false));
    boardtest::ResetBoards();
}

TEST_F(SdkRoutingVisibility, MoreThanATenthMustShowInTheRectangle)
{
    LogLines log;
    Focus(m_root);
    const Window window = windows.Make(100, 100, 100, 100);
    const struct {
        tagRECT rect;
        bool visible;
    } cases[] = {
        {{100, 100, 110, 200}, false},  // exactly 10 %
        {{100, 100, 111, 200}, true},
        {{300, 300, 400, 400}, false},  // apart
        {{0, 0, 1000, 1000}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Visible(window, c.rect), c.visible) << c.rect.right;
    EXPECT_EQ(log.Count("ZBrdSDK::HaveTask == false, attached window not on board"), 2);
}

TEST_F(SdkRoutingVisibility, AFocusedAncestorPassesACoveredWindow)
{
    const Window frame = windows.Make(100, 100, 200, 200);
    const Window inner = windows.Make(10, 10, 150, 150, nullptr, frame);
    windows.Make(90, 90, 300, 300);  // covers both
    const tagRECT screen{0, 0, 1000, 1000};
    Focus(m_root);
    EXPECT_FALSE(Visible(inner, screen));
    Focus(frame);
    EXPECT_TRUE(Visible(inner, screen));
}

TEST_F(SdkRoutingVisibility, TwoOfFourSampledPointsMustFindTheWindow)
{
    Focus(m_root);
    const tagRECT screen{0, 0, 1000, 1000};
    const Window window = windows.Make(300, 300, 300, 300);  // samples at x, y = 400 and 500
    EXPECT_TRUE(Visible(window, screen));
    windows.Make(350, 350, 100, 200);  // covers the two samples at x 400
    EXPECT_TRUE(Visible(window, screen));
    windows.Make(450, 350, 100, 100);  // and the one at 500, 400: one left
    EXPECT_FALSE(Visible(window, screen));
}

}  // namespace

#include "XlibMacrosOff.h"
