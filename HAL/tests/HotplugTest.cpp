// Hot-plug through the seams: scripted udev events over the libusb fake and a built sysfs tree,
// and a scripted Bluetooth adapter for the slate removal check.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "CDeviceNotifier.h"
#include "CDeviceRoots.h"
#include "CThreadedUSBPort.h"
#include "CZBEnumerator.h"
#include "EnumeratorTestFakes.h"
#include "Eventually.h"
#include "FamilyProcedures.h"
#include "MonotonicClock.h"
#include "TestSandbox.h"
#include "UsbTestDevices.h"

namespace devtest {
namespace {

constexpr int kHotplugWaitMs = 10000;
// An event of a device that is no board: it only wakes a rescan.
const char kUnrelatedNode[] = "/dev/bus/usb/009/001";

class HotplugTest : public ::testing::Test {
protected:
    void TearDown() override { m_enumerator->UnRegisterDeviceNotification(); }

    void Register()
    {
        m_enumerator->RegisterDeviceNotification(&CConnectionRecorder::Arrival, &CConnectionRecorder::Removal);
    }

    // Waits until the bus was walked `count` more times than `since`, then until the pass that
    // walked has made its reports.
    void WaitForWalks(int since, int count)
    {
        ASSERT_TRUE(zbtest::Eventually([&] { return m_usb.BusWalks() >= since + count; }, kHotplugWaitMs));
        WaitForPassReports();
    }

    // One thread walks and reports, so a pass woken now walks the bus only once the running pass
    // has reported; that pass finds no change. A walk may also be an arrival's lookup of the
    // running pass, so callers that check for reports that must not come first wait for those
    // that must.
    void WaitForPassReports()
    {
        const int walks = m_usb.BusWalks();
        m_udev.Emit(kUnrelatedNode);
        ASSERT_TRUE(zbtest::Eventually([&] { return m_usb.BusWalks() > walks; }, kHotplugWaitMs));
        WaitForSkyquillSearches();
    }

    // Plugs or unplugs, then waits for the notifier's rescan (and its arrival lookup).
    void Plug(const std::string& bus, const std::string& file, uint16_t vendorId, uint16_t productId)
    {
        const int walks = m_usb.BusWalks();
        m_usb.AddBoard(bus, file, vendorId, productId);
        m_udev.Emit("/dev/bus/usb/" + bus + "/" + file);
        WaitForWalks(walks, 1);
    }
    void Unplug(const std::string& bus, const std::string& file)
    {
        const int walks = m_usb.BusWalks();
        m_usb.RemoveDevice(bus, file);
        m_udev.Emit("/dev/bus/usb/" + bus + "/" + file);
        WaitForWalks(walks, 1);
    }

    // Waits until a Bluetooth removal check that starts after this call has ended: one thread
    // runs the checks, so the next but one starts only then.
    void WaitForAWholeRemovalCheck()
    {
        const int started = m_hci.ConnectionChecks();
        ASSERT_TRUE(zbtest::Eventually([&] { return m_hci.ConnectionChecks() >= started + 2; }, kHotplugWaitMs));
    }

    CDiscoverySeams m_seams;
    CSysfsBuilder& m_sysfs = m_seams.sysfs;
    CBoardUsbBackend& m_usb = m_seams.usb;
    CFakeUdev& m_udev = m_seams.udev;
    CFakeBluetoothHci& m_hci = m_seams.hci;
    CConnectionRecorder m_recorder;
    std::unique_ptr<IZBEnumerator> m_enumerator{CreateIZBEnumerator()};
};

TEST_F(HotplugTest, EachPlugAndUnplugIsReportedOnce)
{
    m_usb.AddBoard("001", "002", kMaker, 0x0061);
    Register();
    EXPECT_EQ(Paths(m_recorder.Arrivals()), std::vector<std::string>({"001:002:0"}));

    Plug("001", "005", kMaker, 0x0001);
    ASSERT_TRUE(m_recorder.WaitFor(2, 0, kHotplugWaitMs));
    EXPECT_EQ(Paths(m_recorder.Arrivals()), std::vector<std::string>({"001:002:0", "001:005:0"}));
    EXPECT_TRUE(m_recorder.Removals().empty());

    Unplug("001", "005");
    ASSERT_TRUE(m_recorder.WaitFor(2, 1, kHotplugWaitMs));
    EXPECT_EQ(Paths(m_recorder.Removals()), std::vector<std::string>({"001:005:0"}));
    EXPECT_EQ(m_recorder.Arrivals().size(), 2u);

    // Another vendor's device causes a rescan and nothing else.
    Plug("002", "003", 0x046D, 0xC077);
    Unplug("002", "003");
    EXPECT_EQ(m_recorder.Arrivals().size(), 2u);
    EXPECT_EQ(m_recorder.Removals().size(), 1u);
}

TEST_F(HotplugTest, ACameraPairComesAndGoesAsOneBoard)
{
    m_sysfs.AddCameraPair();
    Register();

    const int walks = m_usb.BusWalks();
    m_usb.AddBoard("001", "005", kMaker, 0xB000);
    m_usb.AddBoard("001", "006", kMaker, 0xB000);
    m_udev.Emit("/dev/bus/usb/001/005");
    m_udev.Emit("/dev/bus/usb/001/006");
    WaitForWalks(walks, 1);
    ASSERT_TRUE(m_recorder.WaitFor(1, 0, kHotplugWaitMs));
    EXPECT_EQ(Paths(m_recorder.Arrivals()), std::vector<std::string>({"0b8c_b000_AAA"}));

    const int walksBeforeUnplug = m_usb.BusWalks();
    m_usb.RemoveDevice("001", "005");
    m_usb.RemoveDevice("001", "006");
    m_udev.Emit("/dev/bus/usb/001/005");
    WaitForWalks(walksBeforeUnplug, 1);
    ASSERT_TRUE(m_recorder.WaitFor(1, 1, kHotplugWaitMs));
    EXPECT_EQ(Paths(m_recorder.Removals()), std::vector<std::string>({"0b8c_b000_AAA"}));
    EXPECT_EQ(m_recorder.Arrivals().size(), 1u);
}

TEST_F(HotplugTest, ADeviceThatComesDuringTheRegistrationScanIsReportedOnce)
{
    m_usb.AddBoard("001", "002", kMaker, 0x0061);
    // Plugged while the registration's scan walks the buses: the walk does not see it yet.
    m_usb.OnNextBusWalk([this] {
        m_usb.AddBoard("001", "007", kMaker, 0x0001);
        m_udev.Emit("/dev/bus/usb/001/007");
    });
    Register();

    ASSERT_TRUE(m_recorder.WaitFor(2, 0, kHotplugWaitMs));
    WaitForWalks(0, 2);
    EXPECT_EQ(Paths(m_recorder.Arrivals()), std::vector<std::string>({"001:002:0", "001:007:0"}));
}

TEST_F(HotplugTest, ADeviceThatComesDuringARescanIsReportedByTheNext)
{
    Register();
    const int walks = m_usb.BusWalks();
    m_usb.OnNextBusWalk([this] {
        m_usb.AddBoard("001", "008", kMaker, 0x0061);
        m_udev.Emit("/dev/bus/usb/001/008");
    });
    m_udev.Emit("/dev/bus/usb/009/001");

    ASSERT_TRUE(m_recorder.WaitFor(1, 0, kHotplugWaitMs));
    WaitForWalks(walks, 2);
    EXPECT_EQ(Paths(m_recorder.Arrivals()), std::vector<std::string>({"001:008:0"}));
}

TEST_F(HotplugTest, SeveralEventsInARowEndInTheStateAfterTheLastRescan)
{
    Register();
    const int walks = m_usb.BusWalks();
    m_usb.AddBoard("001", "004", kMaker, 0x0061);
    for (int i = 0; i < 5; ++i)
        m_udev.Emit("/dev/bus/usb/001/004");
    WaitForWalks(walks, 1);
    ASSERT_TRUE(m_recorder.WaitFor(1, 0, kHotplugWaitMs));
    WaitForPassReports();
    EXPECT_EQ(Paths(m_recorder.Arrivals()), std::vector<std::string>({"001:004:0"}));
}

TEST_F(HotplugTest, NotifiersStopPromptlyAndDoNotSpinWhileIdle)
{
    struct Case {
        const char* name;
        bool udevAvailable;
    } cases[] = {{"udev present", true}, {"udev out of reach", false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_udev.SetAvailable(test.udevAvailable);
        Register();
        const double cpuBefore = ProcessCpuMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_LT(ProcessCpuMs() - cpuBefore, 150.0);

        const uint64_t before = MonotonicClock::Milliseconds();
        m_enumerator->UnRegisterDeviceNotification();
        // The Bluetooth check may be running; the udev wait never holds the stop up.
        EXPECT_LT(MonotonicClock::Milliseconds() - before, 5000u);
    }
}

TEST_F(HotplugTest, TheRemovalCheckWaitsForAListedSlateAndThenChecksIt)
{
    m_hci.SetConnections({{0, {}}});
    Register();
    WaitForSkyquillSearches();  // the registration's inquiry finds no slate

    m_hci.SetSlates({"00:11:22:33:44:55"});
    m_enumerator->EnumerateZBConnections(&CConnectionRecorder::Arrival);
    WaitForSkyquillSearches();
    // Listed, and not connected: the woken check reports it gone.
    ASSERT_TRUE(m_recorder.WaitFor(1, 1, kHotplugWaitMs));
    EXPECT_GE(m_hci.ConnectionChecks(), 1);
    EXPECT_EQ(m_recorder.Removals()[0].path, "00:11:22:33:44:55");
}

TEST_F(HotplugTest, ASlateConnectedThroughAnyAdapterStaysAndOneGoneIsReportedOnce)
{
    m_hci.SetSlates({"00:11:22:33:44:55", "00:11:22:33:44:66"});
    m_hci.SetConnections({{0, {"00:11:22:33:44:55"}}, {1, {"00:11:22:33:44:66"}}});
    Register();
    ASSERT_TRUE(m_recorder.WaitFor(2, 0, kHotplugWaitMs));

    // Both are connected, each through another adapter: nothing is removed.
    WaitForAWholeRemovalCheck();
    EXPECT_TRUE(m_recorder.Removals().empty());

    m_hci.SetConnections({{0, {}}, {1, {"00:11:22:33:44:66"}}});
    ASSERT_TRUE(m_recorder.WaitFor(2, 1, kHotplugWaitMs));
    // The next check does not report it again.
    WaitForAWholeRemovalCheck();
    const std::vector<ReportedConnection> removed = m_recorder.Removals();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].path, "00:11:22:33:44:55");
    EXPECT_EQ(removed[0].family, ZB_FAMILY_SLATE);
    EXPECT_EQ(removed[0].productId, 0x0081);

    // A second inquiry does not list a listed slate again.
    m_enumerator->EnumerateZBConnections(&CConnectionRecorder::Arrival);
    WaitForSkyquillSearches();
    std::lock_guard<std::mutex> lock(btDeviceListLock);
    EXPECT_EQ(btDeviceList.size(), 2u);
}

// Raw USB ports open on a device of their own, with a clock that keeps their pauses short.
class CPolledPorts {
public:
    explicit CPolledPorts(int count)
    {
        for (int i = 0; i < count; ++i) {
            CFakeUsbBackend::DeviceSpec spec = InterruptInBoard();
            spec.file = "01" + std::to_string(i);
            m_usb.AddDevice(spec);
            m_ports.push_back(std::make_unique<CThreadedUSBPort>(m_usb, m_clock));
            m_ports.back()->Open(("001:" + spec.file + ":0").c_str());
        }
    }
    bool AllStopped(bool stopped, int timeoutMs)
    {
        return zbtest::Eventually(
            [&] {
                return std::all_of(m_ports.begin(), m_ports.end(),
                                   [&](const auto& port) { return port->IsPollingStopped() == stopped; });
            },
            timeoutMs);
    }

private:
    CScaledClock m_clock{10};
    CFakeUsbBackend m_usb{m_clock};
    std::vector<std::unique_ptr<CThreadedUSBPort>> m_ports;
};

TEST_F(HotplugTest, OnAVMwareGuestTwoOrMorePortsPauseAtEachEventAndResumeAfterTheRescan)
{
    const bool wasOnVMWare = OnVMWare();
    SetOnVMWare(true);
    Register();
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        CPolledPorts ports(count);
        bool pausedDuringRescan = false;
        const int walks = m_usb.BusWalks();
        m_usb.OnNextBusWalk([&] { pausedDuringRescan = ports.AllStopped(true, count == 1 ? 200 : kHotplugWaitMs); });
        m_udev.Emit("/dev/bus/usb/001/001");
        WaitForWalks(walks, 1);
        EXPECT_EQ(pausedDuringRescan, count >= 2);
        EXPECT_TRUE(ports.AllStopped(false, kHotplugWaitMs));
    }
    SetOnVMWare(wasOnVMWare);
}

TEST(VMwareGuestTest, IsTakenAtFirstUseNotWhenTheProgramLoads)
{
    // A fresh process: what it read while loading would be the machine's /usr/sbin.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string root = zbtest::SandboxPath("vmware-guest");
    ASSERT_TRUE(zbtest::WriteText(root + "/usr/sbin/vmware-toolbox-cmd", ""));
    EXPECT_EXIT(
        {
            CDeviceRoots guest(root);
            DeviceRootsSeam::CScopedOverride useGuest(guest);
            std::exit(OnVMWare() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(HotplugTest, ATouchFrameServedByTheDaemonIsKnownByItsPipePair)
{
    DeviceEntryList list;
    for (const char* file : {"004", "005"}) {
        usb_bus bus{};
        std::snprintf(bus.dirname, sizeof(bus.dirname), "001");
        struct usb_device device {};
        std::snprintf(device.filename, sizeof(device.filename), "%s", file);
        device.descriptor.idVendor = kMaker;
        device.descriptor.idProduct = 0x0069;
        onZENTADevFound(bus, device, list);
    }
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].devicePath, list[1].devicePath);
    EXPECT_NE(CAtlString(list[0].devicePath).Find(L"^"), -1);
}

// Over the real udev, libusb and Bluetooth of this machine (which may have boards or not): the
// registration reports what a plain scan finds and nothing more, and the notifiers start, idle
// without spinning and stop.
TEST(HotplugOnThisMachine, ReportsWhatAScanFindsAndNotifiersStartIdleAndStop)
{
    std::vector<std::string> present;
    {
        CConnectionRecorder scan;
        CZBEnumerator enumerator;
        enumerator.EnumerateZBConnections(&CConnectionRecorder::Arrival);
        WaitForSkyquillSearches();
        present = Paths(scan.Arrivals());
    }
    CConnectionRecorder recorder;
    {
        CZBEnumerator enumerator;
        enumerator.RegisterDeviceNotification(&CConnectionRecorder::Arrival, &CConnectionRecorder::Removal);
        const double cpuBefore = ProcessCpuMs();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_LT(ProcessCpuMs() - cpuBefore, 150.0);

        const uint64_t before = MonotonicClock::Milliseconds();
        enumerator.UnRegisterDeviceNotification();
        EXPECT_LT(MonotonicClock::Milliseconds() - before, 5000u);
    }
    EXPECT_EQ(Paths(recorder.Arrivals()), present);
    EXPECT_TRUE(recorder.Removals().empty());
}

}  // namespace
}  // namespace devtest
