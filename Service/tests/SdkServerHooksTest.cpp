// The server's hooks as the base class has them: the results a service that overrides nothing
// gives, and output arguments left as the caller set them.
#include <gtest/gtest.h>

#include "NetNamespace.h"
#include "SdkTestSupport.h"

namespace {

TEST(SdkServerHooksTest, ResultsAreTheDefaults)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    CZBSDKServer& base = server;
    EXPECT_EQ(base.OnGetSystemType(1), 4);
    EXPECT_EQ(base.OnCreateRemoteBoard(1), -1);
    EXPECT_EQ(base.OnGetUsageMetric(ZBSDK_USAGE_METRIC(0)), 0.0);
    EXPECT_TRUE(base.OnRegisterProjectedWindowByNameW(1, L"Title", true, 2).IsEmpty());
    EXPECT_TRUE(base.OnRegisterProjectedWindowByNameA(1, "Title", true, 2).IsEmpty());
    EXPECT_EQ(base.OnGetCurrentBoard(), 0);
    EXPECT_EQ(base.OnGetBoardIsUSB(1), 0);
    EXPECT_EQ(base.OnGetTraceFlags(), 0u);
    EXPECT_EQ(base.OnAddBoardOnComPortRequestW(L"/dev/ttyS0"), 0);
    EXPECT_EQ(base.OnSendXMLAnnoW(1, L"<a/>"), 0);
    EXPECT_FALSE(base.OnGetCalligraphicInkDefault());
    EXPECT_EQ(static_cast<int>(base.OnGetPenTrayButtonAction(1, 2, true)), 0);
    EXPECT_EQ(static_cast<int>(base.OnGetMouseState()), 0);
}

TEST(SdkServerHooksTest, OutputsAreLeftUntouched)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingSdkServer server;
    CZBSDKServer& base = server;
    int rows = 7, columns = 8, on = 9, enabled = 10, takeOver = 11;
    base.OnGetOrientDisplayRowsColumns(rows, columns);
    base.OnGetTouchHold(1, &on);
    base.OnGetPlexaSettings(&enabled, &takeOver);
    EXPECT_EQ(std::vector<int>({rows, columns, on, enabled, takeOver}), std::vector<int>({7, 8, 9, 10, 11}));

    int top = 1, left = 2, bottom = 3, right = 4, count = 5;
    base.OnGetBoardStripDimensionsW(1, L"strip", top, left, bottom, right, count);
    EXPECT_EQ(std::vector<int>({top, left, bottom, right, count}), std::vector<int>({1, 2, 3, 4, 5}));

    double value = 2.5;
    base.OnGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING(0), 1, value);
    EXPECT_EQ(value, 2.5);

    CZBSDKStringT<wchar_t> path;
    base.OnGetLogFilePathW(path);
    EXPECT_EQ(path.m_pszString, nullptr);

    int windows = 3;
    CZBSDKWnd* list = nullptr;
    base.OnGetAttachedWndList(windows, &list);
    EXPECT_EQ(windows, 3);
    EXPECT_EQ(list, nullptr);
}

}  // namespace
