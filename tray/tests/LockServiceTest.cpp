// The start center's lock command against the real service with a simulated board: the service
// keeps the board's mute, which the lock reads back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "CBoardLockController.h"
#include "CIPCClient.h"
#include "CLaunchdeckController.h"
#include "CLockBoardDlg.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "LaunchdeckBoardOneTest.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "WindowMessages.h"

namespace {

constexpr int kLockServiceWaitMs = 30000;
constexpr int kLockServiceNamespaceMs = 180000;

class LockServiceTest : public LaunchdeckBoardOneTest {
protected:
    void StartBoardAndController()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithBoard());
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

};

TEST_F(LockServiceTest, CommandFourTogglesTheBoardsLockAtTheServiceAndFiveDoesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kLockServiceNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoardAndController());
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
