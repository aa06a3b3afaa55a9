// The window calls of the desktop emulation: fixed results, pointer, coordinates, the registry's
// window lookup and ending the process.
#include <gtest/gtest.h>

#include "CServiceSettings.h"
#include "DesktopWindows.h"
#include "ScreenSaver.h"
#include "ServiceLog.h"
#include "ZBrdSDK.h"

namespace {

TEST(DesktopCallsTest, StubsGiveTheirFixedResults)
{
    wchar_t buffer[4] = L"abc";
    tagPOINT point{3, 4};
    tagRECT rect{1, 2, 3, 4};
    EXPECT_EQ(GetWindowText(nullptr, buffer, 4), 0);
    EXPECT_EQ(GetClassName(nullptr, buffer, 4), 0);
    EXPECT_STREQ(CAtlStringToAscii(buffer), "abc");
    EXPECT_EQ(WindowFromPoint(point), nullptr);
    EXPECT_EQ(WindowFromPointAndCheckUAC(point), nullptr);
    EXPECT_EQ(GetParent(nullptr), nullptr);
    EXPECT_TRUE(IsWindow(nullptr));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(ClientToScreen(nullptr, &point), 0);
    EXPECT_EQ(GetWindowRect(nullptr, &rect), 0);
    EXPECT_EQ(point.x, 3);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(WSAAsyncSelect(3, nullptr, 1, 2), -1);
    EXPECT_FALSE(WantsDoubleClicks(nullptr));
    EXPECT_TRUE(IsWindow_ZBSDKWnd(CZBSDKWnd()));
    EXPECT_FALSE(IsIconic_ZBSDKWnd(CZBSDKWnd(5)));
    EXPECT_EQ(ScrollBarHitTest_ZBSDKWnd(CZBSDKWnd(5), point), 0);
    EXPECT_FALSE(IsScreenSaverRunning());
    EXPECT_EQ(CheckScreenSaverFunc(nullptr, 0), 0);

    tagPOINT out{};
    ConvertPointToSystemCoords(tagPOINT{-5, 7}, out);
    EXPECT_EQ(out.x, -5);
    ConvertPointToBoardServiceCoords(tagPOINT{9, 8}, out);
    EXPECT_EQ(out.y, 8);
}

TEST(DesktopCallsTest, WindowUnderAPointIsAskedOfTheRegistry)
{
    EXPECT_EQ(FindHeedraWindowFromPoint(tagPOINT{1, 1}, 10, 257), nullptr);

    CServiceSettings settings;
    settings.SetTraceFlags(ZBLOG_SERVICE | ZBLOG_DEBUG);
    ConstructServiceLog();
    AttachServiceLogSettings(&settings);
    ZBrdSDK registry;
    SetServiceSdkRegistry(&registry);
    EXPECT_EQ(FindHeedraWindowFromPoint(tagPOINT{1, 1}, 10, 257), nullptr);
    unsigned int remaining = 0;
    tagZBLOGMESSAGE* message = GetNextLogMessageFromQueue(&remaining);
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(CAtlStringToAscii(message->strMessage), "FAILED = FindWindowFromPnt()");
    delete message;
    SetServiceSdkRegistry(nullptr);
    DeconstructServiceLog();
    AttachServiceLogSettings(nullptr);
}

TEST(DesktopCallsDeathTest, PostQuitMessageEndsTheProcessWithItsCode)
{
    EXPECT_EXIT(PostQuitMessage(3), ::testing::ExitedWithCode(3), "");
}

}  // namespace
