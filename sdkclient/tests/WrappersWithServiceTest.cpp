// The wrappers against the real service program of the build, for the requests it serves: a
// setting written through one method comes back through its question.

#include <gtest/gtest.h>

#include <string>

#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"

namespace {

constexpr int kNamespaceTimeMs = 110000;
constexpr int kConnectTimeMs = 30000;

using WrappersWithService = zbtest::ServiceProgramTest;

}  // namespace

TEST_F(WrappersWithService, SettingsWrittenThroughTheWrappersComeBackThroughTheirQuestions)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(kNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    auto service = Start();
    ASSERT_NE(zbtest::DiscoverServicePort(kConnectTimeMs), 0) << Log();
    CZBSDK2 main(false);
    CZBSDK2BoardSettings settings(&main);
    CZBSDK2Advanced advanced(&main);
    ASSERT_TRUE(advanced.ZBSDKIsConnected());
    EXPECT_GE(advanced.ZBSDKGetMyAppId(), 1);

    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        EXPECT_EQ(settings.ZBSDKSetCalligraphicInkDefault(on), 0);
        bool ink = !on;
        EXPECT_EQ(settings.ZBSDKGetCalligraphicInkDefault(ink), 0);
        EXPECT_EQ(ink, on);
        EXPECT_EQ(settings.ZBSDKSetHardwarePopupsOn(1, on), 0);
        EXPECT_EQ(settings.ZBSDKGetHardwarePopupsOn(1), on);
    }
    EXPECT_EQ(settings.ZBSDKSetHalcyraPenAction(9, static_cast<ZBSDK_HALCYRA_PEN_ACTION>(2)), 0);
    EXPECT_EQ(static_cast<int>(settings.ZBSDKGetHalcyraPenAction(9)), 0) << "a board the service does not have";

    EXPECT_EQ(settings.ZBSDKSetPlexaBoardNameA("Room \xc3\xa9 12"), 0);
    CZBSDKStringT<wchar_t> wide;
    EXPECT_EQ(settings.ZBSDKGetPlexaBoardNameW(wide), 0);
    EXPECT_EQ(std::wstring(wide.m_pszString ? wide.m_pszString : L""), L"Room \u00e9 12");
    CZBSDKStringT<char> narrow;
    EXPECT_EQ(settings.ZBSDKGetPlexaBoardNameA(narrow), 0);
    EXPECT_STREQ(narrow, "Room \xc3\xa9 12");

    bool enabled = true, takeOver = true;
    EXPECT_EQ(settings.ZBSDKGetPlexaSettings(&enabled, &takeOver), 0);
    EXPECT_FALSE(enabled) << "nothing enabled it";
}
