// A scan after one whose service check failed routes by its own outcome: once the service is
// there, the page is incomplete again until the listing, and Next no longer leads to technical
// support. The service start is the launcher's stub; the service, when there, a stand-in server.

#include <gtest/gtest.h>

#include <memory>

#include "BoardHelperStandIn.h"
#include "CBoardHelper.h"
#include "DeviceTree.h"
#include "FakeUsbBackend.h"
#include "IDeviceClock.h"
#include "IUsbBackend.h"
#include "IntroPage.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"

namespace introretrytest {

class IntroRetry : public launchertest::LauncherTest {};

TEST_F(IntroRetry, AScanAfterAFailedOneRoutesByItsOwnOutcome)
{
    RUN_INSIDE_NET_NAMESPACE();
    const std::string service = Stub("drivers/bin/ZENTABoardService");
    zbtest::CDeviceTree devices;
    devtest::CFakeUsbBackend usb{DeviceClockSeam::Current()};
    UsbBackendSeam::CScopedOverride useUsb{usb};
    auto application = boardhelperstandin::OffscreenApplication();
    CBoardHelper helper;
    IntroPage page(&helper, nullptr);
    page.m_stepWaitMs = 10;
    page.m_serviceStartWaitMs = 10;

    page.RefreshUI();
    ASSERT_FALSE(page.SystemScan());
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{service, "-start"}}));
    EXPECT_TRUE(page.serviceFailed());
    EXPECT_TRUE(page.isComplete());
    EXPECT_EQ(page.nextId(), 7);

    boardhelperstandin::StandInServer server;
    server.Serve({}, L"");
    ASSERT_TRUE(boardhelperstandin::HoldsBoards(helper, 0));
    page.RefreshUI();
    EXPECT_FALSE(page.serviceFailed());
    EXPECT_FALSE(page.isComplete()) << "incomplete again while it scans";
    ASSERT_TRUE(page.SystemScan());
    page.CheckHardwareStatus();
    page.DisplayConnectedHardware();
    EXPECT_TRUE(page.isComplete());
    EXPECT_EQ(page.nextId(), 1) << "the last row, not technical support";
    EXPECT_TRUE(Calls(0).empty()) << "the service was not started again";
}

}  // namespace introretrytest
