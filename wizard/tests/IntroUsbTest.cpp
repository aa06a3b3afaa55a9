// The intro page's look-out on USB while it lists the boards: a VUR device chooses the
// interactive display on the hardware-not-found page, a ZID device sets the helper's flag, other
// devices change nothing, a device that cannot be opened is passed over, and a listed model-157
// board keeps the look-out from running. Every connection it opens is closed again. The devices
// are libusb devices in memory; a stand-in server is the service.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <list>
#include <memory>
#include <thread>

#include "BoardHelperStandIn.h"
#include "CBoardHelper.h"
#include "ClientServicePort.h"
#include "DeviceTree.h"
#include "FakeUsbBackend.h"
#include "HardwareNotFound.h"
#include "IDeviceClock.h"
#include "IntroPage.h"
#include "IUsbBackend.h"
#include "NetNamespace.h"
#include "StubConnection.h"
#include "UsbTestDevices.h"

namespace introusbtest {

using boardhelperstandin::Board;
using devtest::CFakeUsbBackend;

constexpr uint16_t kMaker = 0x0B8C;

CFakeUsbBackend::DeviceSpec Device(uint16_t productId, const char* file = "004")
{
    CFakeUsbBackend::DeviceSpec spec = devtest::InterruptInBoard();
    spec.vendorId = kMaker;
    spec.productId = productId;
    spec.file = file;
    return spec;
}

class IntroUsbLookOut : public ::testing::Test {
protected:
    // The service's boards, the pages, then one scan's check and listing.
    void Scan(const std::list<tagZBSDK_BOARD_SETTINGS>& boards = {})
    {
        m_application = boardhelperstandin::OffscreenApplication();
        m_server = std::make_unique<boardhelperstandin::StandInServer>();
        m_server->Serve(boards, L"USB (ttyACM0)");
        m_helper = std::make_unique<CBoardHelper>();
        m_intro = std::make_unique<IntroPage>(m_helper.get(), nullptr);
        m_notFound = std::make_unique<HardwareNotFound>(m_helper.get(), nullptr);
        ASSERT_TRUE(boardhelperstandin::HoldsBoards(*m_helper, static_cast<int>(boards.size())));
        m_intro->CheckHardwareStatus();
        m_intro->DisplayConnectedHardware();
    }
    void TearDown() override
    {
        m_notFound.reset();
        m_intro.reset();
        m_helper.reset();
        m_server.reset();
        m_application.reset();
    }
    int ChosenProductRow() const
    {
        const QModelIndex current = m_notFound->productTable()->selectionModel()->currentIndex();
        return current.isValid() ? current.row() : -1;
    }
    // Every connection opened was closed again, and there was at least `opened`.
    void ExpectAllClosed(size_t opened)
    {
        EXPECT_GE(m_usb.Calls("Open").size(), opened);
        EXPECT_EQ(m_usb.Calls("Open").size(), m_usb.Calls("Close").size());
        EXPECT_EQ(m_usb.OpenHandles(), 0);
    }

    zbtest::CDeviceTree m_devices;
    CFakeUsbBackend m_usb{DeviceClockSeam::Current()};
    UsbBackendSeam::CScopedOverride m_useUsb{m_usb};
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<boardhelperstandin::StandInServer> m_server;
    std::unique_ptr<CBoardHelper> m_helper;
    std::unique_ptr<IntroPage> m_intro;
    std::unique_ptr<HardwareNotFound> m_notFound;
};

TEST_F(IntroUsbLookOut, AVurDeviceChoosesTheInteractiveDisplayWhichLeadsToVideoToUsb)
{
    RUN_INSIDE_NET_NAMESPACE();
    for (uint16_t vur : {0x59, 0x5C}) {
        SCOPED_TRACE(vur);
        m_usb.AddDevice(Device(vur));
        ASSERT_NO_FATAL_FAILURE(Scan());
        EXPECT_EQ(ChosenProductRow(), 7);
        EXPECT_EQ(m_notFound->nextId(), 27);
        EXPECT_EQ(m_helper->m_chosenModel, 157);
        EXPECT_FALSE(m_helper->m_zidConnected);
        ExpectAllClosed(1);
        TearDown();
        m_usb.RemoveDevice("001", "004");
    }
}

TEST_F(IntroUsbLookOut, AZidDeviceSetsTheHelpersFlagAndOtherDevicesChangeNothing)
{
    RUN_INSIDE_NET_NAMESPACE();
    m_usb.AddDevice(Device(0x5D, "004"));
    m_usb.AddDevice(Device(0x61, "005"));
    ASSERT_NO_FATAL_FAILURE(Scan());
    EXPECT_TRUE(m_helper->m_zidConnected);
    EXPECT_EQ(ChosenProductRow(), -1);
    EXPECT_EQ(m_notFound->nextId(), 2);
    ExpectAllClosed(2);
    // The listing itself: only the last row, chosen.
    EXPECT_EQ(m_intro->boardTable()->model()->rowCount(), 1);
    EXPECT_EQ(m_intro->boardTable()->selectionModel()->currentIndex().row(), 0);
}

TEST_F(IntroUsbLookOut, ADeviceThatCannotBeOpenedIsPassedOver)
{
    RUN_INSIDE_NET_NAMESPACE();
    CFakeUsbBackend::DeviceSpec locked = Device(0x59, "004");
    locked.openErrno = EACCES;
    m_usb.AddDevice(locked);
    m_usb.AddDevice(Device(0x5D, "005"));
    ASSERT_NO_FATAL_FAILURE(Scan());
    EXPECT_EQ(ChosenProductRow(), -1);
    EXPECT_TRUE(m_helper->m_zidConnected);
    EXPECT_EQ(m_usb.OpenHandles(), 0);
    EXPECT_TRUE(m_intro->isComplete());
}

TEST_F(IntroUsbLookOut, AListedModel157BoardKeepsTheLookOutFromRunning)
{
    RUN_INSIDE_NET_NAMESPACE();
    m_usb.AddDevice(Device(0x59));
    ASSERT_NO_FATAL_FAILURE(Scan({Board(1, ZB_BOARD_OPEN, 157)}));
    EXPECT_TRUE(m_usb.Calls("Open").empty());
    EXPECT_EQ(ChosenProductRow(), -1);
    EXPECT_FALSE(m_intro->boardTable()->selectionModel()->currentIndex().isValid());
    EXPECT_EQ(m_intro->boardTable()->model()->rowCount(), 2);
}

// A connection that tells whether it was opened and when it is deleted.
class WatchedConnection : public zbtest::StubConnection {
public:
    WatchedConnection(std::atomic<int>& opened, std::atomic<int>& deleted) : m_opened(opened), m_deleted(deleted) {}
    ~WatchedConnection() override { ++m_deleted; }
    int Open() override
    {
        ++m_opened;
        return 1;
    }

private:
    std::atomic<int>& m_opened;
    std::atomic<int>& m_deleted;
};

TEST(IntroUsbLookOutThreads, AConnectionReportedOffTheGuiThreadOrWithoutTheApplicationIsOnlyGivenBack)
{
    RUN_INSIDE_NET_NAMESPACE();
    zbtest::ClientServicePort refusing;
    std::atomic<int> opened{0};
    std::atomic<int> deleted{0};
    {
        auto application = boardhelperstandin::OffscreenApplication();
        CBoardHelper helper;
        IntroPage page(&helper, nullptr);
        bool answer = false;
        std::thread slateSearch([&] { answer = IntroPage::ZBAddedProcedure(new WatchedConnection(opened, deleted)); });
        slateSearch.join();
        EXPECT_TRUE(answer);
        EXPECT_EQ(opened, 0) << "the page is not reached from the search's thread";
        EXPECT_EQ(deleted, 1);
    }
    // After the application and the page have gone.
    EXPECT_TRUE(IntroPage::ZBAddedProcedure(new WatchedConnection(opened, deleted)));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(deleted, 2);
}

}  // namespace introusbtest
