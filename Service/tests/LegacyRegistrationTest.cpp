// Legacy registrations of applications, socket windows and the orientation application.
#include <gtest/gtest.h>

#include "CBoardClient.h"
#include "CSocketHandler.h"
#include "LegacyAppsTestSupport.h"
#include "LegacyTestSupport.h"
#include "OldSocketHeedraWnd.h"

namespace {

const HWND kRegWindow = reinterpret_cast<HWND>(uintptr_t{0x44});
const HWND kRegProxy = reinterpret_cast<HWND>(uintptr_t{0x45});

class LegacyRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theApp_G.m_serviceSettings.SetFTCurrentTool(4);
        m_client.SetId(77);
    }
    void TearDown() override { legacyapps::RemoveAll(); }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log;
    CSocketHandler m_handler{0};
    CBoardClient m_client{&m_handler};
};

TEST_F(LegacyRegistrationTest, RegisteringAWindowAgainKeepsItsOneApplicationToldTheTool)
{
    OldWndSDK& registry = legacyapps::Registry();
    Brd50HeedraApp* first = registry.RegBrd50App(kRegWindow, 0x600, true, &m_client);
    Brd50HeedraApp* second = registry.RegBrd50App(kRegWindow, 0x600, true, &m_client);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(legacyapps::Apps<OldSocketHeedraApp>().size(), 1u);
    EXPECT_EQ(m_log.Count("RegBrd50App(HWND:0x0044(T:, C:), Msg:1536, Proj:1)"), 2);
    ZBrdSDKLockAppData lock(registry);
    for (Brd50HeedraApp* app : {first, second}) {
        auto* socketApp = dynamic_cast<OldSocketHeedraApp*>(app);
        ASSERT_NE(socketApp, nullptr);
        EXPECT_EQ(socketApp->GetClientId(), 77u);
        // No board is current: the floating tools' tool, as a projected client message.
        EXPECT_EQ(socketApp->GetSocketMsg()->GetWParam(), 0u);
        EXPECT_EQ(socketApp->GetSocketMsg()->GetLParam(), 4);
    }
    // Without a socket client: a window-message application of its own, kept on a second call.
    Brd50HeedraApp* plain = registry.RegBrd50App(kRegWindow, 0x601, false, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<OldSocketHeedraApp*>(plain), nullptr);
    EXPECT_TRUE(plain->NonProjHeedra());
    EXPECT_FALSE(plain->ProjectedHeedra());
    EXPECT_EQ(registry.RegBrd50App(kRegWindow, 0x602, true, nullptr), plain);
    EXPECT_EQ(plain->GetProjClientMsg(), 0x602u);
    EXPECT_EQ(legacyapps::Apps().size(), 2u);
}

TEST_F(LegacyRegistrationTest, DeregistrationRemovesOnlyTheMatchingApplicationOrWindow)
{
    OldWndSDK& registry = legacyapps::Registry();
    CBoardClient other{&m_handler};
    other.SetId(78);
    ASSERT_TRUE(registry.RegOldSocketWnd(kRegWindow, 0x603, 513, 512, 514, false, true, true, kRegProxy, 0, &m_client));
    ASSERT_TRUE(registry.RegOldSocketWnd(kRegWindow, 0x603, 513, 512, 514, false, true, true, kRegProxy, 0, &other));
    ASSERT_NE(registry.RegBrd50App(kRegWindow, 0x604, true, nullptr), nullptr);
    ASSERT_EQ(legacyapps::Apps().size(), 3u);

    // The window goes from the client's application only; the application stays.
    registry.DeregBrd50Wnd(kRegWindow, &m_client);
    {
        ZBrdSDKLockAppData lock(registry);
        for (OldSocketHeedraApp* app : legacyapps::Apps<OldSocketHeedraApp>())
            EXPECT_EQ(app->GetHeedraWindowList().First() == nullptr, app->GetClientId() == 77u);
    }
    ASSERT_EQ(legacyapps::Apps().size(), 3u);

    // The client's application goes, then the window-message one; the other client's stays.
    registry.DeregBrd50App(kRegWindow, &m_client);
    ASSERT_EQ(legacyapps::Apps<OldSocketHeedraApp>().size(), 1u);
    EXPECT_EQ(legacyapps::Apps<OldSocketHeedraApp>().front()->GetClientId(), 78u);
    EXPECT_EQ(legacyapps::Apps().size(), 2u);
    registry.DeregBrd50App(kRegWindow, nullptr);
    EXPECT_EQ(legacyapps::Apps().size(), 1u);
    // An unknown window changes nothing.
    registry.DeregBrd50App(kRegProxy, &other);
    registry.DeregBrd50Wnd(kRegProxy, &other);
    EXPECT_EQ(legacyapps::Apps().size(), 1u);
}

TEST_F(LegacyRegistrationTest, NonProjectedApplicationKeepsItsContactMessages)
{
    EXPECT_TRUE(legacyapps::Registry().RegBrd50NonprojApp(kRegWindow, 0x602, 513, 512, 514, nullptr));
    const std::vector<Brd50HeedraApp*> apps = legacyapps::Apps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0]->GetNonprojClientMsg(), 0x602u);
    EXPECT_EQ(apps[0]->GetDownMsg(), 513u);
    EXPECT_EQ(apps[0]->GetMoveMsg(), 512u);
    EXPECT_EQ(apps[0]->GetUpMsg(), 514u);
}

TEST_F(LegacyRegistrationTest, SocketWindowNeedsAClientAndWindowMessageWindowsAreNotKept)
{
    OldWndSDK& registry = legacyapps::Registry();
    EXPECT_FALSE(
        registry.RegOldSocketWnd(kRegWindow, 0x603, 513, 512, 514, true, true, true, kRegProxy, 0x700, nullptr));
    EXPECT_TRUE(legacyapps::Apps().empty());
    EXPECT_EQ(m_log.Count("RegOldSocketWnd(HWND:0x0044, 1539, 513, 512, 514)"), 1);

    EXPECT_FALSE(registry.RegBrd50Wnd(kRegWindow, 0x603, kRegProxy, 513, 512, 514, true, true, kRegProxy, 0x700));
    EXPECT_TRUE(legacyapps::Apps().empty());

    EXPECT_TRUE(registry.RegOldSocketWnd(kRegWindow, 0x603, 513, 512, 514, false, false, true, kRegProxy, 0x700,
                                         &m_client));
    const std::vector<OldSocketHeedraApp*> apps = legacyapps::Apps<OldSocketHeedraApp>();
    ASSERT_EQ(apps.size(), 1u);
    ZBrdSDKLockAppData lock(registry);
    auto* window = dynamic_cast<OldSocketHeedraWnd*>(apps[0]->GetHeedraWindowList().First());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->NeedsClipping());
    EXPECT_TRUE(window->GetWantsMouseEvents());
    EXPECT_EQ(window->GetProxyMsg(), 0x700u);
}

TEST_F(LegacyRegistrationTest, UnregisteringWithoutAnOrientationApplicationSucceeds)
{
    EXPECT_TRUE(legacyapps::Registry().RegBrd50OrientApp(nullptr, 0, 0, 0, 0));
    EXPECT_EQ(m_log.Count("RegBrd50OrientWindow() UNREGISTERED"), 1);
    EXPECT_EQ(legacyapps::Registry().OrientApp(), nullptr);
}

}  // namespace
