// The start center's lock command against the real service with a simulated board: the service
// keeps the board's mute, which the lock reads back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BoardOneServiceTest.h"
#include "CBoardLockController.h"
#include "CIPCClient.h"
#include "CLaunchdeckController.h"
#include "CLockBoardDlg.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TrayHost.h"
#include "WindowMessages.h"

namespace {

constexpr int kLockServiceWaitMs = 30000;
constexpr int kLockServiceNamespaceMs = 180000;

class LockServiceTest : public zbtest::BoardOneServiceTest {
protected:
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
        m_tray.reset();
        StopBoardOne();
    }

    void StartWithBoard()
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile()));
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_tray = std::make_unique<zbtest::TrayHost>(m_x->Display());
        m_application = std::make_unique<QtTestApplication>("xcb", "Launchdeck");
        m_controller = std::make_unique<CLaunchdeckController>();
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_controller->TrayImage() == 1983; },
                                                     kLockServiceWaitMs)) << Log();
    }

    static void Lock(int command)
    {
        ASSERT_TRUE(CIPCClient::PostMessage(FindWindow(L"ZENTABoardToolsUniqueClass"),
                                            RegisterIPCMessage(L"ZB_TOOLS_LOCK"), &command, 1));
    }

    // The board's lock as the service reads it back.
    bool LockedAtService(bool locked)
    {
        CZBSDK2BoardSettings settings(nullptr);
        return zbtest::EventuallyHandlingEvents(
            [&] {
                const unsigned value = settings.ZBSDKGetBoardIntSetting(
                    static_cast<_ZBSDK_BOARD_INT_SETTING>(CBoardLockController::kSlateLockSetting), 1);
                return (value == 1) == locked;
            },
            kLockServiceWaitMs);
    }

    std::unique_ptr<zbtest::TrayHost> m_tray;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CLaunchdeckController> m_controller;
};

TEST_F(LockServiceTest, CommandFourTogglesTheBoardsLockAtTheServiceAndFiveDoesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kLockServiceNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    ASSERT_NO_FATAL_FAILURE(Lock(5));
    ASSERT_NO_FATAL_FAILURE(Lock(4));
    EXPECT_TRUE(LockedAtService(true)) << Log();
    EXPECT_TRUE(m_controller->LockController()->IsThereAnyBoardsMuted());
    m_controller->OnUpdateOtherTools();
    EXPECT_EQ("Unlock all ZENTA Devices...", m_controller->Action(722)->text().toStdString());

    ASSERT_NO_FATAL_FAILURE(Lock(4));
    EXPECT_TRUE(LockedAtService(false)) << Log();
    m_controller->OnUpdateOtherTools();
    EXPECT_EQ("Lock all ZENTA Devices...", m_controller->Action(722)->text().toStdString());
}

}  // namespace
