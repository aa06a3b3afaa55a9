// A device upgrade asked for over the wire and carried out against the simulated controller: the
// check compares the version the device reports with the firmware file's, and the flash writes the
// file's image into the device's flash memory, reporting its steps and percentages, or the error
// the device's refusal gives.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "C2IntMessage.h"
#include "HexImage.h"
#include "HexRecord.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "SdkDeviceTestSupport.h"
#include "SimulatedFlash.h"
#include "Sp2StartUpSchedule.h"
#include "ZBSDKCatalogue.h"

namespace sdkdevicetest {
namespace upgradesimulator {
namespace {

using ZBSDKCatalogue::Id;
using zbtest::CControllerSimulator;
using zbtest::CSimulatedFlash;

constexpr int kUpgradeWaitMs = 20000;
constexpr int kDeviceCheck = Object::DEVICE_CHECK_UPGRADE_ID;
constexpr int kDevicePercentage = Id(135);
constexpr int kDeviceStep = Id(136);
constexpr int kDeviceError = Id(137);
// A resistive board (device type 1, model 143) of the family whose firmware file is zb6.hex.
constexpr uint8_t kResistiveDevice = 0x01;
constexpr unsigned char kResistiveModel = 143;
// The addresses (type, number, item) of the check, naming the device's version item, and of the
// flash.
constexpr int kVersionItem = 3;
constexpr int kCheckAddress = (kResistiveDevice << 16) | (0 << 8) | kVersionItem;
constexpr int kFlashAddress = (kResistiveDevice << 16) | (0 << 8) | 0;
constexpr int kStepStarted = 1;
constexpr int kStepFinished = 6;
constexpr int kErrorRefused = 9;
// The version the standard controller reports (5.2.17.0) and the file's (5.2.17.1), as words.
constexpr int kDeviceVersion = 0x05020011;
constexpr int kFileVersion = 0x05021101;

class SdkFirmwareUpgradeSimulatorTest : public SdkDeviceTest {
protected:
    void SetUp() override
    {
        SdkDeviceTest::SetUp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string drivers = zbtest::SandboxPath(std::string("upgrade.") + info->name()) + "/drivers";
        const std::string firmware = drivers + "/bin/Firmware";  // the launcher's drivers folder is <setting>/bin
        launchertest::MakeFolders(firmware + "/ZB6");
        WritePreferenceString(0, launchertest::kInstallInformation, L"Drivers Directory", launchertest::W(drivers),
                              CAtlString());
        std::ofstream(firmware + "/FIRMWARE.ini") << "[ZB6]\nVER=5.2.17.1\nFWFILENAME=zb6.hex\n";
        image = firmware + "/ZB6/zb6.hex";
        std::ofstream(image) << HexRecord(0, {0, 0}, 4) + HexRecord(0x0100, {1, 2, 3, 4, 5, 6, 7, 8}) +
                                    HexRecord(0x0200, {9, 10, 11}) + HexRecord(0, {}, 1);
    }

    // A resistive board on the simulator, whose flash memory answers the upgrade commands. The
    // board's own start-up queries are answered first: its version query would otherwise answer a
    // client's check too.
    void Connect(const CSimulatedFlash::Options& options)
    {
        simulator = std::make_unique<CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(kResistiveDevice),
                                                           std::getenv("TMPDIR"));
        flash = std::make_shared<CSimulatedFlash>(options);
        flash->Install(*simulator);
        board = AddSimulatedBoard(*simulator, kResistiveModel);
        ASSERT_TRUE(boardtest::WaitForStartUpSchedule(simulator->Log(), kUpgradeWaitMs)) << simulator->Log().Text();
    }

    // The device-upgrade events the client gets until `last` says the upgrade is over (an error
    // always does), or the time is up.
    std::vector<Event> UpgradeEvents(const std::function<bool(const Event&)>& last)
    {
        std::vector<Event> events;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kUpgradeWaitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::optional<std::string> message = client.Receive(1000);
            if (!message)
                continue;
            const std::optional<Event> event = ParseEvent(*message);
            if (!event || (event->id != kDeviceCheck && event->id != kDevicePercentage &&
                           event->id != kDeviceStep && event->id != kDeviceError))
                continue;
            events.push_back(*event);
            if (event->id == kDeviceError || last(*event))
                break;
        }
        return events;
    }
    // The events of `events` other than those of `id`, which go to `taken`.
    static std::vector<Event> Without(const std::vector<Event>& events, int id, std::vector<Event>& taken)
    {
        std::vector<Event> rest;
        for (const Event& event : events)
            (event.id == id ? taken : rest).push_back(event);
        return rest;
    }
    static bool Has(const std::vector<Event>& events, int id, int value)
    {
        for (const Event& event : events)
            if (event.id == id && event.values == std::vector<int32_t>{value})
                return true;
        return false;
    }

    ServiceServerScope service{server};
    std::string image;
    // Outlive the board, which goes off line in TearDown.
    std::unique_ptr<CControllerSimulator> simulator;
    std::shared_ptr<CSimulatedFlash> flash;
    int board = 0;
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkFirmwareUpgradeSimulatorTest);

TEST_F(SdkFirmwareUpgradeSimulatorTest, TheCheckComparesTheDevicesVersionAndTheFlashWritesTheImage)
{
    Connect({});
    ASSERT_FALSE(HasFailure());
    Send(new C2IntMessage(Object::DEVICE_CHECK_UPGRADE_ID, board, kCheckAddress));
    const std::vector<Event> checking = UpgradeEvents([](const Event& e) { return e.id == kDeviceCheck; });
    ASSERT_FALSE(checking.empty());
    EXPECT_EQ(checking.back().id, kDeviceCheck);

    Send(new C2IntMessage(Object::DEVICE_START_FLASH_ID, board, kFlashAddress));
    // A check result may still come while the flash runs; every one compares the same versions.
    std::vector<Event> checked;
    Without(checking, kDeviceCheck, checked);
    const std::vector<Event> flashed = Without(
        UpgradeEvents(
            [](const Event& e) { return e.id == kDeviceStep && e.values == std::vector<int32_t>{kStepFinished}; }),
        kDeviceCheck, checked);
    for (const Event& event : checked)
        EXPECT_EQ(event.values, (std::vector<int32_t>{kDeviceVersion, kFileVersion}));
    ASSERT_FALSE(flashed.empty());
    EXPECT_EQ(flashed.front().id, kDeviceStep);
    EXPECT_EQ(flashed.front().values, std::vector<int32_t>{kStepStarted});
    EXPECT_TRUE(Has(flashed, kDeviceStep, kStepFinished));
    EXPECT_TRUE(Has(flashed, kDevicePercentage, 100));
    for (const Event& event : flashed)
        EXPECT_NE(event.id, kDeviceError) << "error " << event.values.at(0);

    HexImage written;
    ASSERT_EQ(written.Load(image), HexImage::Result::kOk);
    std::map<uint32_t, uint8_t> expected;
    for (const HexImage::Record& record : written.Records())
        for (size_t i = 0; i < record.data.size(); ++i)
            expected[record.address + static_cast<uint32_t>(i)] = record.data[i];
    EXPECT_EQ(flash->Memory(), expected);
}

TEST_F(SdkFirmwareUpgradeSimulatorTest, ADeviceThatRefusesTheUpgradeGivesItsError)
{
    CSimulatedFlash::Options refusing;
    refusing.refuseUpgrade = true;
    Connect(refusing);
    ASSERT_FALSE(HasFailure());
    Send(new C2IntMessage(Object::DEVICE_START_FLASH_ID, board, kFlashAddress));
    const std::vector<Event> events = UpgradeEvents([](const Event&) { return false; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().values, std::vector<int32_t>{kStepStarted});
    EXPECT_EQ(events.back().id, kDeviceError);
    EXPECT_EQ(events.back().values, std::vector<int32_t>{kErrorRefused});
    EXPECT_TRUE(flash->Memory().empty());
}

}  // namespace
}  // namespace upgradesimulator
}  // namespace sdkdevicetest
