// Firmware requests over the wire: the device queries of serial numbers, versions and checksums
// by model and target, the four upgrade-information events, and which firmware files a client
// may have flashed.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "C2i1bStringMessage.h"
#include "C2IntMessage.h"
#include "CIntMessage.h"
#include "CVariableIntMessage.h"
#include "NetNamespace.h"
#include "SdkCameraModels.h"
#include "SdkDeviceTestSupport.h"

namespace sdkdevicetest {
namespace {

constexpr unsigned char kLargeCameraModel = 153;
// A user id other than root's, for a file of another user (only root can hand one out).
constexpr uid_t kOtherUser = 65534;
// The bar's controller, and the frame that restarts it into its boot loader for a version-2 flash.
constexpr int kFlashedDevice = 8;
const zbtest::LegacyPayload kVersion2Restart{0xB0, kFlashedDevice, 0xFF, 0};

unsigned char LargeCameraType()
{
    unsigned char type = 0;
    CSerialProtocol2StreamAnalyzer::GetPellionFamilyCameraTypeBasedOnDeviceModelNumber(kLargeCameraModel, type);
    return type;
}

unsigned char LargeDeviceType()
{
    unsigned char type = 0;
    CSerialProtocol2StreamAnalyzer::GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(kLargeCameraModel, type);
    return type;
}

// A device information query (command 0x80) for device, sub-address and item.
Bytes Query(unsigned char device, unsigned char sub, unsigned char item)
{
    return {0x80, device, sub, item};
}

using SdkFirmwareTest = SdkDeviceTest;

RUN_CASES_INSIDE_NET_NAMESPACE(SdkFirmwareTest, SdkFirmwareEventsTest);

TEST_F(SdkFirmwareTest, VersionsOfAllCamerasOfALargeCameraBoardAreTwelveQueries)
{
    const int board = AddBoard(kLargeCameraModel, true);
    Request(new C2IntMessage(Object::FW_VERSIONS_ID, board, 4));
    std::vector<Bytes> expected;
    for (unsigned char bit : {1, 2, 4, 8})
        for (unsigned char item : {3, 5, 7})
            expected.push_back(Query(LargeCameraType(), bit, item));
    EXPECT_EQ(TakeSp2(board), expected);
}

TEST_F(SdkFirmwareTest, SerialNumbersVersionsAndChecksumsAreAskedByModelAndTarget)
{
    const unsigned char camera = LargeCameraType();
    const struct {
        const char* name;
        unsigned char model;
        int id;
        int target;
        std::vector<Bytes> sent;
    } cases[] = {
        {"serial of the pen display unit", 142, Object::SERIAL_NUMBERS_ID, 16, {Query(255, 0, 2)}},
        {"serial of a pen display camera", 142, Object::SERIAL_NUMBERS_ID, 1, {Query(49, 1, 2)}},
        {"serial of a camera system camera", 145, Object::SERIAL_NUMBERS_ID, 2, {Query(50, 2, 2)}},
        {"serial of a multi-touch camera", 144, Object::SERIAL_NUMBERS_ID, 3, {Query(54, 3, 2)}},
        {"serial of an optical board", 150, Object::SERIAL_NUMBERS_ID, 0, {Query(53, 0, 2)}},
        {"serial of a large board's master", kLargeCameraModel, Object::SERIAL_NUMBERS_ID, 8,
         {Query(LargeDeviceType(), 0, 2)}},
        {"serial of a large board unit", kLargeCameraModel, Object::SERIAL_NUMBERS_ID, 16,
         {Query(LargeDeviceType(), 0, 13)}},
        {"serial of a large board's camera 2", kLargeCameraModel, Object::SERIAL_NUMBERS_ID, 2, {Query(camera, 4, 2)}},
        {"serial of every large board camera", kLargeCameraModel, Object::SERIAL_NUMBERS_ID, 4,
         {Query(camera, 1, 2), Query(camera, 2, 2), Query(camera, 4, 2), Query(camera, 8, 2)}},
        {"versions of an optical board", 150, Object::FW_VERSIONS_ID, 1, {Query(53, 1, 3)}},
        {"versions of a large board's camera 1", kLargeCameraModel, Object::FW_VERSIONS_ID, 1,
         {Query(camera, 2, 3), Query(camera, 2, 5), Query(camera, 2, 7)}},
        {"checksums of a large board's camera 1", kLargeCameraModel, Object::FW_CHECKSUMS_ID, 1,
         {Query(camera, 2, 6), Query(camera, 2, 4), Query(camera, 2, 8)}},
        {"checksums of every large board camera", kLargeCameraModel, Object::FW_CHECKSUMS_ID, 4,
         {Query(camera, 1, 4), Query(camera, 1, 6), Query(camera, 1, 8), Query(camera, 2, 4), Query(camera, 2, 6),
          Query(camera, 2, 8), Query(camera, 4, 4), Query(camera, 4, 6), Query(camera, 4, 8), Query(camera, 8, 4),
          Query(camera, 8, 6), Query(camera, 8, 8)}},
    };
    for (const auto& c : cases) {
        const int board = AddBoard(c.model, true);
        Request(new C2IntMessage(c.id, board, c.target));
        EXPECT_EQ(TakeSp2(board), c.sent) << c.name;
    }
}

TEST_F(SdkFirmwareTest, CameraBarsAndBusyWizardsAreAskedInTheirOwnWay)
{
    const int bar = AddBoard(kCameraBarModel, false);
    Request(new C2IntMessage(Object::FW_CHECKSUMS_ID, bar, 8));
    EXPECT_EQ(TakeLegacy(bar), (std::vector<zbtest::LegacyPayload>{{0xB8, 8, 2, 2}}));
    Request(new C2IntMessage(Object::FW_VERSIONS_ID, bar, 8));
    EXPECT_EQ(TakeLegacy(bar), (std::vector<zbtest::LegacyPayload>{{0xB0, 8, 0x0F, 0x00},
                                                                    {0xB0, 8, 0x10, 0x00},
                                                                    {0xB0, 8, 0x0F, 0x80},
                                                                    {0xB0, 8, 0x10, 0x80},
                                                                    {0xB0, 8, 0x0F, 0xC0},
                                                                    {0xB0, 8, 0x10, 0xC0}}))
        << "kinds 0, 2 and 3";
    Board(bar).SetFlashWizardRunning(true);
    Request(new C2IntMessage(Object::FW_VERSIONS_ID, bar, 8));
    Request(new C2IntMessage(Object::SERIAL_NUMBERS_ID, bar, 8));
    EXPECT_TRUE(TakeLegacy(bar).empty()) << "nothing while the flash wizard runs";
}

TEST_F(SdkFirmwareTest, UpgradeInformationIsFourEventsFromTheIniFile)
{
    const int board = AddBoard(kCameraBarModel, false);
    client.Send(WireBytes(new CIntMessage(Object::FW_UPGRADE_INFO_ID, board + 1)));
    client.Send(WireBytes(new CIntMessage(Object::FW_UPGRADE_INFO_ID, board)));
    const std::vector<Event> events = Events(client, 4);
    const int info = CMessageConstants::USER_MESSAGE_BASE_ID + 82;
    ASSERT_EQ(events.size(), 4u) << "none for the board without an object";
    const std::vector<std::vector<int32_t>> expected = {{8, 0, 0, 0}, {8, 2, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].id, info);
        EXPECT_EQ(events[i].values, expected[i]);
    }
}

// A client's firmware image is taken only as an absolute path to a small regular file of this
// user; the others are logged and flash nothing.
TEST_F(SdkFirmwareTest, OnlyAClientsOwnSmallRegularFileIsTakenForFlashing)
{
    boardtest::LogCapture log(1);
    const std::string image = zbtest::SandboxPath("camera.hex");
    std::ofstream(image) << ":00000001FF\n";
    const std::string large = zbtest::SandboxPath("large.hex");
    {
        std::ofstream out(large);
        out << std::string((1 << 20) + 1, 'x');
    }
    const std::string link = zbtest::SandboxPath("link.hex");
    ASSERT_EQ(symlink(image.c_str(), link.c_str()), 0);
    const int board = AddBoard(kCameraBarModel, false);
    struct Case {
        const char* name;
        std::string path;
        bool refused;
    };
    std::vector<Case> cases = {
        {"own small file", image, false},
        {"relative path", "camera.hex", true},
        {"symbolic link", link, true},
        {"over the size cap", large, true},
        {"a kernel file", "/proc/self/status", true},
    };
    // Only root can hand a file to another user.
    if (geteuid() == 0) {
        const std::string theirs = zbtest::SandboxPath("theirs.hex");
        std::ofstream(theirs) << ":00000001FF\n";
        ASSERT_EQ(chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
        cases.push_back({"another user's file", theirs, true});
    }
    for (const auto& c : cases) {
        TakeWritten(board);
        const size_t before = log.Count("firmware file refused");
        const std::wstring path(c.path.begin(), c.path.end());
        Request(new C2i1bStringMessage(Object::CAMERA_FLASH_ID, board, 0, 1, true, path.c_str()));
        EXPECT_EQ(log.Count("firmware file refused") - before, c.refused ? 1u : 0u) << c.name;
        if (c.refused) {
            EXPECT_TRUE(TakeWritten(board).empty()) << c.name;
        }
    }
}

// The flash request reads the client's file once, before it takes the board-object lock: while the
// request waits for that lock (held here by a test thread) the file is removed, and the image read
// is still the one flashed.
TEST_F(SdkFirmwareTest, TheImageIsReadOnceBeforeTheBoardLockAndFlashedAsRead)
{
    const std::string image = zbtest::SandboxPath("camera.hex");
    std::ofstream(image) << ":00000001FF\n";
    const int board = AddBoard(kCameraBarModel, false);
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    const std::shared_ptr<void> closeWatch(nullptr, [watch](void*) { close(watch); });
    ASSERT_GE(inotify_add_watch(watch, image.c_str(), IN_CLOSE_NOWRITE), 0);
    BoardLockHolder holder;
    holder.Take();
    ASSERT_TRUE(holder.WaitHeld());

    const std::wstring path(image.begin(), image.end());
    Send(new C2i1bStringMessage(Object::CAMERA_FLASH_ID, board, kFlashedDevice, 1, true, path.c_str()));
    pollfd closed{watch, POLLIN, 0};
    ASSERT_EQ(poll(&closed, 1, 20000), 1) << "the request read the file";
    ASSERT_EQ(unlink(image.c_str()), 0);
    holder.Release();
    ASSERT_TRUE(client.Ask(Object::FLUSH_REQUEST_ID, ++blockingId));
    const std::vector<zbtest::LegacyPayload> written = TakeLegacy(board);
    EXPECT_NE(std::find(written.begin(), written.end(), kVersion2Restart), written.end())
        << "the device is restarted into its boot loader for the image read";
}

TEST_F(SdkFirmwareTest, AFlashBehindASlowAdapterOnlyLogsWhateverTheModel)
{
    boardtest::LogCapture log(1);
    const int board = AddBoard(142, true);
    boardtest::Settings().SetBoardIsUSB(board, true);
    boardtest::Settings().SetBoardIsHID(board, true);
    boardtest::Settings().SetBoardUSBDongleVer(board, 3);
    const std::string image = zbtest::SandboxPath("pen.hex");
    std::ofstream(image) << ":00000001FF\n";
    const std::wstring path(image.begin(), image.end());
    Request(new C2i1bStringMessage(Object::CAMERA_FLASH_ID, board, 0, 1, true, path.c_str()));
    EXPECT_EQ(log.Count("requires new firmware for the USB Adapter"), 1u);
    EXPECT_EQ(log.Count("firmware file refused"), 0u);
    EXPECT_TRUE(TakeWritten(board).empty());
}


// The board object's answers go out as events while the server is the service's.
class SdkFirmwareEventsTest : public SdkDeviceTest {
protected:
    ServiceServerScope service{server};
};

TEST_F(SdkFirmwareEventsTest, TestCommandsReachTheBoardWhoseAnswersComeAsEvents)
{
    const int board = AddBoard(143, true);
    const int boardTest = Object::BOARD_TEST_ID;
    const struct {
        const char* name;
        int board;
        int test;
        std::vector<int32_t> event;  // empty: none
    } cases[] = {
        {"test 4 answers at once", board, 4, {4, 1}},
        {"test 17 answers at once", board, 17, {17, 1}},
        {"a board number without an object", board + 1, 4, {}},
    };
    for (const auto& c : cases) {
        Send(new CVariableIntMessage(boardTest, 3, c.board, c.test, 0));
        if (!c.event.empty()) {
            const std::vector<Event> events = Events(client, 1);
            ASSERT_EQ(events.size(), 1u) << c.name;
            EXPECT_EQ(events[0].id, boardTest) << c.name;
            EXPECT_EQ(events[0].values, c.event) << c.name;
        }
        EXPECT_TRUE(IdsBeforeFlush(client).empty()) << c.name << ": nothing more";
    }
}

// Electrode boards and the masters of camera systems give their serial numbers through the test
// commands 5 (ask the device) and 44 (end of the test).
TEST_F(SdkFirmwareEventsTest, SerialNumbersOfElectrodeBoardsAndCameraMastersRunTheTestCommands)
{
    const struct {
        unsigned char model;
        int target;
    } cases[] = {{143, 1}, {152, 8}, {154, 0}, {145, 8}, {142, 8}};
    for (const auto& c : cases) {
        const int board = AddBoard(c.model, true);
        bool found = false;
        const unsigned char type = Board(board).FindDeviceType(&found);
        Request(new C2IntMessage(Object::SERIAL_NUMBERS_ID, board, c.target));
        EXPECT_EQ(TakeSp2(board), std::vector<Bytes>{Query(type, 0, 2)}) << int(c.model) << " " << c.target;
        EXPECT_EQ(Board(board).GetCurrentTest(), 0) << "test 44 ended the test";
    }
}

// A board that is not open answers both the upgrade check and the flash with error 1; a board
// number without an object answers nothing.
TEST_F(SdkFirmwareEventsTest, DeviceUpgradeCheckAndFlashReachTheBoard)
{
    const int board = AddBoard(143, true);
    const int flashError = CMessageConstants::USER_MESSAGE_BASE_ID + 137;
    const int address = (143 << 16) | (0 << 8) | 3;
    for (int id : {Object::DEVICE_CHECK_UPGRADE_ID, Object::DEVICE_START_FLASH_ID}) {
        Send(new C2IntMessage(id, board + 1, address));
        EXPECT_TRUE(IdsBeforeFlush(client).empty()) << id;
        Send(new C2IntMessage(id, board, address));
        const std::vector<Event> events = Events(client, 1);
        ASSERT_EQ(events.size(), 1u) << id;
        EXPECT_EQ(events[0].id, flashError) << id;
        EXPECT_EQ(events[0].values, std::vector<int32_t>{1}) << id;
        EXPECT_TRUE(IdsBeforeFlush(client).empty()) << id;
    }
}

}  // namespace
}  // namespace sdkdevicetest
