// The device upgrade check over the wire reads the whole firmware image outside the board-object
// lock and off the request thread: another client's request on the same board is carried out and
// answered while a large image is read, and the check's result follows.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "C2IntMessage.h"
#include "HexRecord.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "SdkDeviceTestSupport.h"

namespace sdkdevicetest {
namespace {

constexpr unsigned char kElectrodeModel = 143;  // family ZB6, flashed by the service
const int kDeviceStepEvent = CMessageConstants::USER_MESSAGE_BASE_ID + 136;
constexpr int kVersionAskedStep = 5;

// An Intel hex record of `type` at `address` with its checksum.
std::string TypedHexRecord(unsigned char type, unsigned short address, const std::vector<unsigned char>& data)
{
    return HexRecord(address, data, type);
}

// A good image of nearly a mebibyte of text (the size of a firmware file at most).
std::string LargeImage()
{
    std::string text;
    const std::vector<unsigned char> data(16, 0x5A);
    for (unsigned segment = 0; segment < 5; ++segment) {
        text += TypedHexRecord(4, 0, {0, static_cast<unsigned char>(segment)});
        for (unsigned address = 0; address < 0x10000; address += 16)
            text += TypedHexRecord(0, static_cast<unsigned short>(address), data);
    }
    return text + TypedHexRecord(1, 0, {});
}

class SdkDeviceUpgradeCheckTest : public SdkDeviceTest {
protected:
    void SetUp() override
    {
        SdkDeviceTest::SetUp();
        const std::string firmware = zbtest::SandboxPath("upgrade-check/drivers") + "/bin/Firmware";
        launchertest::MakeFolders(firmware + "/ZB6");
        WritePreferenceString(0, launchertest::kInstallInformation, L"Drivers Directory",
                              launchertest::W(zbtest::SandboxPath("upgrade-check/drivers")), CAtlString());
        std::ofstream(firmware + "/FIRMWARE.ini") << "[ZB6]\nVER=5.2.17.1\nFWFILENAME=zb6.hex\n";
        m_image = firmware + "/ZB6/zb6.hex";
        std::ofstream(m_image) << LargeImage();
    }

    std::string m_image;

    ServiceServerScope service{server};
};

RUN_CASES_INSIDE_NET_NAMESPACE(SdkDeviceUpgradeCheckTest);

TEST_F(SdkDeviceUpgradeCheckTest, AnotherClientsRequestOnTheBoardIsServedWhileALargeImageIsRead)
{
    SdkWireClient other(server.GetServerPort());
    ASSERT_TRUE(other.Register(2));
    const int board = AddBoard(kElectrodeModel, true);
    Connection(board).Open();
    const int address = (kElectrodeModel << 16) | 3;
    Send(new C2IntMessage(Object::DEVICE_CHECK_UPGRADE_ID, board, address));
    other.Send(WireBytes(new C2IntMessage(Object::SERIAL_NUMBERS_ID, board, 1)));
    // The check's result goes to every client; the other client's answer comes before it.
    const std::vector<int> before = IdsBeforeFlush(other);
    EXPECT_EQ(std::count(before.begin(), before.end(), kDeviceStepEvent), 0) << "answered while the image is read";
    std::vector<Bytes> written = TakeSp2(board);
    EXPECT_FALSE(written.empty()) << "the other request was carried out on the board";
    const std::vector<Event> events = Events(client, 1, 20000);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, kDeviceStepEvent);
    EXPECT_EQ(events[0].values, std::vector<int32_t>{kVersionAskedStep}) << "the image passed; the version is asked";
    // The version query may reach the line just after the step is announced.
    zbtest::Eventually(
        [&] {
            for (const Bytes& frame : TakeSp2(board))
                written.push_back(frame);
            return written.size() >= 2;
        },
        10000);
    EXPECT_EQ(written.size(), 2u) << "the serial-number query and the device's version query";
}

// A FIFO where the firmware file should be is no file: both requests answer at once that the
// file is missing, and nothing waits for a writer of the FIFO.
TEST_F(SdkDeviceUpgradeCheckTest, AFifoAsTheFirmwareFileIsAMissingFile)
{
    const int flashError = CMessageConstants::USER_MESSAGE_BASE_ID + 137;
    constexpr int kNoFirmwareFile = 3;
    ASSERT_EQ(std::remove(m_image.c_str()), 0);
    ASSERT_EQ(mkfifo(m_image.c_str(), 0600), 0);
    const int board = AddBoard(kElectrodeModel, true);
    Connection(board).Open();
    const int address = (kElectrodeModel << 16) | 3;
    for (int id : {Object::DEVICE_CHECK_UPGRADE_ID, Object::DEVICE_START_FLASH_ID}) {
        Send(new C2IntMessage(id, board, address));
        const std::vector<Event> events = Events(client, 1, 20000);
        ASSERT_EQ(events.size(), 1u) << id;
        EXPECT_EQ(events[0].id, flashError) << id;
        EXPECT_EQ(events[0].values, std::vector<int32_t>{kNoFirmwareFile}) << id;
    }
}

}  // namespace
}  // namespace sdkdevicetest
