// Devices coming and going while the engine works: arrivals and removals over the device layer's
// hot-plug (scripted udev events over the libusb fake), the arrival test itself, and the serial
// boards of the settings store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FlashEngineTestSupport.h"
#include "QtEventually.h"
#include "SettingsStore.h"
#include "StubConnection.h"
#include "TestSandbox.h"

namespace engine_arrival {

using fwtest::Lines;

zbtest::CFlashableDevice::Options RunningController()
{
    zbtest::CFlashableDevice::Options device;
    device.deviceType = 0x60;
    device.applicationId = 7;
    device.rebootsIgnored = -1;
    return device;
}

std::string SystemQueryBytes(const std::vector<unsigned char>& written)
{
    // F0 01 F1 anywhere in what the USB port wrote.
    const std::vector<unsigned char> query{0xF0, 0x01, 0xF1};
    return std::search(written.begin(), written.end(), query.begin(), query.end()) != written.end() ? "query" : "";
}

class ArrivalTest : public fwtest::FlashEngineFixture {
protected:
    // Board1 running its application, connected; a flash of it stays in the reboot step for
    // `rebootMs`: the application id is asked only much later.
    void ConnectRunningBoard1(int rebootMs)
    {
        StartDevice(RunningController());
        FlashEngineTimings timings = m_engine->timings();
        timings.rebootAppIdPauseMs = 60000;
        timings.rebootMs = rebootMs;
        m_engine->setTimings(timings);
        ConnectBoard1(0x60, 7);
    }
    // A flash of Board1 held in its reboot step.
    void StartHeldFlash(const QString& usbSerial = QString())
    {
        ConnectRunningBoard1(60000);
        if (!usbSerial.isEmpty()) {
            CDeviceInformation record = m_engine->currentDevice();
            record.m_sUSBSerialNumber = usbSerial;
            m_engine->setZBConnection(record);
        }
        m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", {{0, 0x100}});
        m_engine->setFirmwareObject(m_main.get());
        m_engine->flashDevice();
        ASSERT_TRUE(m_simulator->Log().WaitForCount([](const zbtest::LoggedFrame& f) { return f.IsFrom(0x83); }, 1,
                                                    kWaitMs));
        ASSERT_EQ(unsigned(CDeviceFlashEngine::STEP_REBOOT), m_engine->step());
    }

    // A board on bus 001 announced by a udev event; waits for the notifier's rescan.
    void Plug(const std::string& file, uint16_t productId, const std::string& serial)
    {
        const int walks = m_seams.usb.BusWalks();
        m_seams.usb.AddBoard("001", file, devtest::kMaker, productId, 0x0100, serial);
        m_seams.udev.Emit("/dev/bus/usb/001/" + file);
        ASSERT_TRUE(zbtest::Eventually([&] { return m_seams.usb.BusWalks() > walks; }, kWaitMs));
    }
    void Unplug(const std::string& file)
    {
        const int walks = m_seams.usb.BusWalks();
        m_seams.usb.RemoveDevice("001", file);
        m_seams.udev.Emit("/dev/bus/usb/001/" + file);
        ASSERT_TRUE(zbtest::Eventually([&] { return m_seams.usb.BusWalks() > walks; }, kWaitMs));
    }

    std::unique_ptr<CFirmwareObject> m_main;
};

TEST_F(ArrivalTest, ADeviceBackInItsBootLoaderReplacesTheConnectionMidFlashAndIsAskedForItsType)
{
    StartHeldFlash();
    IZBConnection* const serial = m_engine->currentConnection();
    ASSERT_NE(nullptr, serial);

    Plug("005", 0x00FF, "");
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            IZBConnection* now = m_engine->currentConnection();
            return now && now != serial && m_recorder->Has("queryDeviceTypeBegin");
        },
        kWaitMs))
        << Log();
    IZBConnection* const usb = m_engine->currentConnection();
    EXPECT_EQ(int(ZB_PORT_USB), usb->GetPortType());
    EXPECT_EQ(0x00FF, usb->GetUSBProductID());
    EXPECT_TRUE(m_engine->isFlashing());
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            for (const auto& call : m_seams.usb.Calls())
                if (!SystemQueryBytes(call.data).empty())
                    return true;
            return false;
        },
        kWaitMs))
        << "the system query goes to the device on USB";
}

TEST_F(ArrivalTest, AnotherDeviceMidFlashIsRefusedClosedAndNeverAnnounced)
{
    StartHeldFlash("ABC");
    IZBConnection* const serial = m_engine->currentConnection();
    m_recorder->Clear();

    Plug("006", 0x0060, "XYZ");
    ASSERT_TRUE(zbtest::Eventually([&] { return !m_seams.usb.Calls("Open").empty(); }, kWaitMs));
    EXPECT_TRUE(zbtest::Eventually([&] { return m_seams.usb.OpenHandles() == 0; }, kWaitMs)) << "closed again";
    zbtest::EventuallyHandlingEvents([] { return false; }, 200);
    EXPECT_TRUE(m_recorder->Starting("deviceConnected").empty()) << Log();
    EXPECT_EQ(serial, m_engine->currentConnection());
    EXPECT_EQ(unsigned(CDeviceFlashEngine::STEP_REBOOT), m_engine->step());
}

TEST_F(ArrivalTest, ARemovalNoticeMidFlashChangesNothingUntilTheStepsTimerRunsOut)
{
    // A board present before the flash; its removal comes while the flash waits for the reboot.
    ConnectRunningBoard1(3000);
    Plug("007", 0x0060, "XYZ");
    ASSERT_TRUE(Recorded("deviceConnected ptr")) << "taken outside a flash";
    // Every receiver of the notice reads the connection it names, queued into this thread.
    std::vector<std::string> removedPaths;
    QObject receiver;
    QObject::connect(
        m_engine.get(), qOverload<IZBConnection*>(&CDeviceFlashEngine::deviceDisconnected), &receiver,
        [&](IZBConnection* connection) { removedPaths.push_back(CAtlStringToAscii(connection->GetDevicePath())); },
        Qt::QueuedConnection);
    m_main = fwtest::HexImageFile("60-1.0.0.2-APP.hex", {{0, 0x100}});
    m_engine->setFirmwareObject(m_main.get());
    m_engine->flashDevice();
    IZBConnection* const serial = m_engine->currentConnection();

    Unplug("007");
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !removedPaths.empty(); }, kWaitMs)) << Log();
    EXPECT_EQ(std::vector<std::string>({"001:007:0"}), removedPaths);
    EXPECT_TRUE(m_engine->isFlashing());
    EXPECT_EQ(unsigned(CDeviceFlashEngine::STEP_REBOOT), m_engine->step());
    EXPECT_EQ(serial, m_engine->currentConnection());
    EXPECT_TRUE(m_recorder->Starting("rebootDeviceTimeout").empty());

    EXPECT_TRUE(Recorded("rebootDeviceTimeout")) << "the reboot's timer acts";
    EXPECT_TRUE(
        m_simulator->Log().WaitForCount([](const zbtest::LoggedFrame& f) { return f.IsFrom(0x83); }, 2, kWaitMs))
        << "and repeats the reboot";
}

// Arrivals handed to the engine directly: which ones are opened, refused or announced.
struct StubArrival : zbtest::StubConnection {
    StubArrival(ZB_PRODUCT_FAMILY family, int portType, uint16_t productId, int openResult, int* closes)
        : StubConnection(Record(family, portType, productId)), m_openResult(openResult), m_closes(closes)
    {
    }
    static tagZBCONNECTIONINFO Record(ZB_PRODUCT_FAMILY family, int portType, uint16_t productId)
    {
        tagZBCONNECTIONINFO info;
        info.m_eProductFamily = family;
        info.m_nPortType = portType;
        info.m_nUSBProductID = productId;
        info.m_strDevicePath = "stub";
        return info;
    }
    int Open() override { return m_openResult; }
    void Close() override { ++*m_closes; }
    int m_openResult;
    int* m_closes;
};

TEST_F(ArrivalTest, OutsideAFlashEveryDeviceOfTheFamilyIsAnnouncedAndABootModeOneDropsTheCurrentConnection)
{
    StartDevice(RunningController());
    ConnectBoard1(0x60, 7);
    int closes = 0;
    struct Case {
        ZB_PRODUCT_FAMILY family;
        int portType;
        uint16_t productId;
        int openResult;
        bool taken;
        int closes;
    };
    const Case cases[] = {
        {ZB_FAMILY_PROTOCOL2, ZB_PORT_USB, 0x0060, 0, true, 0},
        {ZB_FAMILY_LEGACY, ZB_PORT_SERIAL, 0x0000, 0, true, 0},
        {ZB_FAMILY_PEN_DISPLAY, ZB_PORT_HID, 0x0060, 0, false, 1},
        {ZB_FAMILY_PROTOCOL2, ZB_PORT_USB, 0x0060, 2, false, 0},
    };
    for (const Case& arrival : cases) {
        closes = 0;
        auto* connection = new StubArrival(arrival.family, arrival.portType, arrival.productId, arrival.openResult,
                                           &closes);
        m_recorder->Clear();
        EXPECT_EQ(arrival.taken, m_engine->addZBConnection(connection));
        EXPECT_EQ(arrival.closes, closes);
        EXPECT_EQ(arrival.taken ? 1u : 0u, m_recorder->Starting("deviceConnected").size());
    }
    EXPECT_FALSE(m_engine->addZBConnection(nullptr));
    ASSERT_NE(nullptr, m_engine->currentConnection()) << "no arrival so far touched Board1";

    closes = 0;
    EXPECT_TRUE(m_engine->addZBConnection(new StubArrival(ZB_FAMILY_PROTOCOL2, ZB_PORT_USB, 0x00FF, 0, &closes)));
    EXPECT_EQ(nullptr, m_engine->currentConnection()) << "a device in boot mode drops the current one";
}

TEST_F(ArrivalTest, TheSerialBoardScanTakesBoard2sPortAndEndsAtABoardWithoutFriendlyName)
{
    StartDevice(RunningController());
    const std::string link = m_simulator->LinkPath();
    const wchar_t* domain = L"com.korvix.Registry";
    const CAtlString base = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\";
    ASSERT_EQ(kSettingsOk, WritePreferenceInt(0, base + L"Board1", L"IsUSB", 1, domain));
    ASSERT_EQ(kSettingsOk, WritePreferenceString(0, base + L"Board1", L"DevicePath", L"001:004:0", domain));
    ASSERT_EQ(kSettingsOk, WritePreferenceString(0, base + L"Board2", L"DevicePath", CAtlString(link.c_str()), domain));
    // Never reached: the scan ends at Board2, whose record lacks its friendly name.
    ASSERT_EQ(kSettingsOk, WritePreferenceString(0, base + L"Board3", L"DevicePath", CAtlString(link.c_str()), domain));
    ASSERT_EQ(kSettingsOk, WritePreferenceString(0, base + L"Board3", L"FriendlyPortName", L"COM3", domain));

    testing::internal::CaptureStderr();
    EXPECT_EQ(1, m_engine->LoadSerialBoardList()) << "one board number answered before the scan ended";
    testing::internal::GetCapturedStderr();
    std::vector<IZBConnection*> announced;
    {
        std::lock_guard<std::mutex> guard(m_announcedLock);
        announced = m_announced;
    }
    ASSERT_EQ(1u, announced.size());
    EXPECT_EQ(link, CAtlStringToAscii(announced[0]->GetDevicePath()));
    EXPECT_EQ(link, CAtlStringToAscii(announced[0]->GetFriendlyPortName())) << "the path stands in for the name";
    EXPECT_EQ(int(ZB_PORT_SERIAL), announced[0]->GetPortType());
    EXPECT_TRUE(announced[0]->IsOpen());
    EXPECT_EQ(CDeviceFlashEngine::kSerialBaudRate, m_simulator->HostRate());
}

TEST_F(ArrivalTest, ARemovalNoticesPathOutlivesTheCallersBufferAndTheCurrentPathEndsTheFlash)
{
    StartHeldFlash();
    std::vector<std::wstring> removed;
    QObject receiver;
    QObject::connect(
        m_engine.get(), qOverload<const TCHAR*>(&CDeviceFlashEngine::deviceDisconnected), &receiver,
        [&](const TCHAR* path) { removed.emplace_back(path); }, Qt::QueuedConnection);
    // The caller's text is gone before the queued receiver runs.
    const auto notice = [&](const std::wstring& path) {
        auto* buffer = new std::wstring(path);
        m_engine->removeZBConnection(buffer->c_str());
        buffer->assign(buffer->size(), L'#');
        delete buffer;
    };
    std::wstring current = QString(m_engine->currentConnection()->GetDevicePath()).toStdWString();
    std::wstring shouted = QString::fromStdWString(current).toUpper().toStdWString();
    ASSERT_NE(current, shouted) << "the link's path has letters";

    notice(L"/dev/ttyS9");
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return removed.size() == 1; }, kWaitMs));
    EXPECT_EQ(L"/dev/ttyS9", removed[0]);
    EXPECT_TRUE(m_engine->isFlashing()) << "another device's path";

    notice(shouted);
    ASSERT_TRUE(Recorded("flashDeviceDone false 0")) << "the current path, in other case, ends the flash; " << Log();
    EXPECT_EQ(std::vector<std::wstring>({L"/dev/ttyS9", shouted}), removed);
    EXPECT_NE(nullptr, m_engine->currentConnection()) << "a failure keeps the connection";
}

TEST_F(ArrivalTest, TheEnginesOwnConnectionRemovedMidFlashIsLetGoAndEndsTheFlash)
{
    StartHeldFlash();
    IZBConnection* const own = m_engine->currentConnection();
    std::vector<std::string> removedPaths;
    QObject receiver;
    QObject::connect(
        m_engine.get(), qOverload<IZBConnection*>(&CDeviceFlashEngine::deviceDisconnected), &receiver,
        [&](IZBConnection* connection) { removedPaths.push_back(CAtlStringToAscii(connection->GetDevicePath())); },
        Qt::QueuedConnection);
    const std::string path = CAtlStringToAscii(own->GetDevicePath());

    // The callback deletes the object once the queued receivers read it.
    EXPECT_TRUE(CDeviceFlashEngine::ZBRemovedProcedure(own));
    EXPECT_EQ(nullptr, m_engine->currentConnection());
    ASSERT_TRUE(Recorded("flashDeviceDone false 0")) << Log();
    EXPECT_EQ(std::vector<std::string>({path}), removedPaths);
    EXPECT_FALSE(m_engine->isFlashing());
}

TEST_F(ArrivalTest, TheSearchDuringAFlashReadsNoBoardsAndFailsAfterThreeRepeats)
{
    StartHeldFlash();
    FlashEngineTimings timings = m_engine->timings();
    timings.findDeviceFlashingMs = 200;
    m_engine->setTimings(timings);
    m_recorder->Clear();

    m_engine->findDevice();
    EXPECT_EQ(unsigned(CDeviceFlashEngine::STEP_FIND_DEVICE), m_engine->step());
    ASSERT_TRUE(Recorded("flashDeviceDone false 0")) << Log();
    EXPECT_EQ(4u, m_recorder->Starting("findDeviceBegin").size());
    EXPECT_EQ(4u, m_recorder->Starting("findDeviceTimeout").size());
    EXPECT_TRUE(m_recorder->Starting("deviceConnected").empty()) << "Board1 is not read again: " << Log();
}

TEST_F(ArrivalTest, TheDeviceAtAPathIsLookedUpAndAnnounced)
{
    StartDevice(RunningController());
    m_seams.usb.AddBoard("001", "008", devtest::kMaker, 0x0060, 0x0100, "LMN");
    struct Case {
        std::string path;
        int portType;
    };
    const Case cases[] = {{m_simulator->LinkPath(), ZB_PORT_SERIAL}, {"001:008:0", ZB_PORT_USB}};
    for (const Case& lookup : cases) {
        m_recorder->Clear();
        testing::internal::CaptureStderr();
        m_engine->findZBConnection(CAtlString(lookup.path.c_str()));
        testing::internal::GetCapturedStderr();
        IZBConnection* announced = nullptr;
        {
            std::lock_guard<std::mutex> guard(m_announcedLock);
            if (!m_announced.empty())
                announced = m_announced.back();
        }
        ASSERT_EQ(1u, m_recorder->Starting("deviceConnected").size()) << lookup.path << "\n" << Log();
        ASSERT_NE(nullptr, announced);
        EXPECT_EQ(lookup.path, CAtlStringToAscii(announced->GetDevicePath()));
        EXPECT_EQ(lookup.portType, announced->GetPortType());
        EXPECT_TRUE(announced->IsOpen());
    }
    EXPECT_EQ(CDeviceFlashEngine::kSerialBaudRate, m_simulator->HostRate());
}

}  // namespace engine_arrival
