// The board list: found devices becoming numbered boards, matching returning boards, the whole
// section of a new board in the store, loading, cleaning and the failure log lines.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "DesktopSettingsCalls.h"
#include "ServiceSettingsTestSupport.h"
#include "SettingsStore.h"
#include "TestSandbox.h"

namespace {

using svctest::BoardKey;
using svctest::IsStored;
using svctest::StoredInt;
using svctest::StoredString;

class BoardListTest : public svctest::ServiceSettingsTest {
protected:
    int FoundUsb(const wchar_t* path, unsigned short pid, const wchar_t* serial, unsigned short version = 0x0123,
                 BOARD_STATUS status = BOARD_STATUS_CLOSED)
    {
        return settings.FoundZENTABoard(path, true, true, true, L"USB", status, version, pid, serial,
                                        ZB_FAMILY_PROTOCOL2);
    }

    CServiceSettings settings;
};

TEST_F(BoardListTest, NewUsbBoardWritesItsWholeSectionWithTheDefaults)
{
    ASSERT_EQ(FoundUsb(L"001:004:0", 98, L"A1"), 1);
    const CAtlString board1 = BoardKey(1);
    const struct {
        const wchar_t* name;
        int value;
    } ints[] = {
        {L"QC7NoiseThreshold", 16}, {L"NoiseThreshold", 100}, {L"StabDelay", 7}, {L"IsProjected", 1},
        {L"IsEnabled", 1}, {L"IsHID", 1}, {L"IsUSB", 1}, {L"IsAuto", 1}, {L"IsSerialProtocol2", 1},
        {L"OrientPointCorrectionEnabled", 0}, {L"OrientPrecision", 1}, {L"AspectRatio", -1}, {L"BoardStatus", 1},
        {L"IsDoHover", -1}, {L"USBProductID", 98}, {L"USBDongleVersion", 0x0123}, {L"SWVersion", 0x0117},
        {L"XSize", 4096}, {L"BaudRate", 9600}, {L"FlowControl", 1}, {L"DisplayDelayTime", 600000},
        {L"SkyquillCenterColor", 0xDDDDDB}, {L"StableCalibratePoints", 40}, {L"ChangeForCalibratePoints", 2},
        {L"ToolOperatingModeEnable", 1}, {L"Head Rejection", 2}, {L"ReportMultipleTouches", 0},
        {L"PhysicalSizeWidth", 111 * 256}, {L"PhysicalSizeHeight", 64 * 256},
        {L"MultiTouchSmoothingFilterVelWeight", 166}, {L"DunlowID", -1}, {L"UsageCount", 0},
        {L"ButtonProjected_0", 8}, {L"ButtonProjected_1", 5}, {L"ButtonProjected_6", 8},
        {L"ButtonNonprojected_0", 2}, {L"ButtonNonprojected_1", 1}, {L"iTipPressure", 10},
        {L"DisplayLeft", 0}, {L"DisplayRight", GetSystemMetrics(SM_CXSCREEN)},
        {L"CalibrationBottom", GetSystemMetrics(SM_CYSCREEN)}, {L"BMOUSEASSISTON", 0},
        {L"IDEBUGDOUBLECLICKEDGE", 20}, {L"Enable4TouchMode", 1},
    };
    for (const auto& value : ints)
        EXPECT_EQ(StoredInt(board1, value.name), value.value) << CAtlStringToAscii(value.name);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(StoredInt(BoardKey(1, L"PenTrayStrip"), L"ButtonCount"), 0);
    EXPECT_EQ(StoredInt(BoardKey(1, L"CustomStrip"), L"Right"), 0);
    EXPECT_EQ(svctest::Narrow(StoredString(board1, L"DevicePath")), "001:004:0");
    EXPECT_EQ(svctest::Narrow(StoredString(board1, L"FriendlyPortName")), "USB (1)");
    EXPECT_EQ(svctest::Narrow(StoredString(board1, L"USBSerialNumber")), "A1");
    EXPECT_EQ(svctest::Narrow(StoredString(board1, L"DisplayName")), "0");
    EXPECT_EQ(svctest::Narrow(StoredString(board1, L"HalcyraRoomControlBtnApp")), "");

    // Never written by a board save: later buttons, debug and drag-assist values, the test window.
    for (const wchar_t* name : {L"ButtonProjected_7", L"ButtonNonprojected_5", L"BDEBUGBEEP", L"ISENSITIVITY",
                                L"DragAssistEnable", L"DragAssistMaxGap", L"Test Prog. HWND"})
        EXPECT_FALSE(IsStored(board1, name)) << CAtlStringToAscii(name);
    EXPECT_FALSE(CSavedSetting::GetForceWriteAllSettings());
}

TEST_F(BoardListTest, OtherProductsGetTheirClassAndPhysicalSize)
{
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    const struct {
        unsigned short pid;
        int width;
        int height;
        int orientPrecision;
        bool multiPointer;
    } cases[] = {
        {0x42, 160 * 256, 120 * 256, 0, true}, {100, 122 * 256, static_cast<int>(69.5f * 256), 0, true},
        {45056, static_cast<int>(55.7f * 256), static_cast<int>(41.9f * 256), 9, false},
        {125, 0, 0, 0, true}, {0x4242, static_cast<int>(55.7f * 256), static_cast<int>(41.9f * 256), 1, false},
    };
    for (const auto& c : cases) {
        settings.EmptyBoardList();
        const int board = FoundUsb(L"001:005:0", c.pid, L"");
        float width = -1;
        float height = -1;
        settings.GetBoardPhysicalSize(board, width, height);
        EXPECT_EQ(FloatSavedSetting::ToFixedPoint(width), c.width) << c.pid;
        EXPECT_EQ(FloatSavedSetting::ToFixedPoint(height), c.height) << c.pid;
        EXPECT_EQ(settings.GetBoardOrientPrecision(board), c.orientPrecision) << c.pid;
        EXPECT_EQ(settings.GetMultiPointerModeSetting(static_cast<unsigned short>(board)), c.multiPointer) << c.pid;
    }
}

TEST_F(BoardListTest, ReturningBoardIsMatchedBySerialAndProduct)
{
    ASSERT_EQ(FoundUsb(L"001:004:0", 0x65, L"A1"), 1);
    ASSERT_EQ(FoundUsb(L"001:006:0", 0x65, L"B2"), 2);
    settings.LoadBoardList();
    ASSERT_EQ(settings.GetBoardCount(), 2);

    // The serial number matches without regard to case; the record takes the new path.
    EXPECT_EQ(settings.FoundZENTABoard(L"002:009:0", false, true, true, L"USB", BOARD_STATUS_OPEN, 0x1099, 0x65,
                                       L"a1", ZB_FAMILY_PROTOCOL2),
              1);
    EXPECT_EQ(svctest::Narrow(settings.GetBoardPath(1)), "002:009:0");
    EXPECT_EQ(svctest::Narrow(settings.GetBoardFriendlyPortName(1)), "USB (1)");
    EXPECT_EQ(settings.GetLumetaVersion(1), 0x0A63);
    EXPECT_FALSE(settings.GetBoardIsAuto(1));
    EXPECT_EQ(settings.GetBoardStatus(1), BOARD_STATUS_OPEN);
    EXPECT_EQ(svctest::Narrow(StoredString(BoardKey(1), L"DevicePath")), "002:009:0");
    EXPECT_EQ(StoredInt(BoardKey(1), L"BoardStatus"), 0);

    // Without a serial number: path (ignoring case) and product id; a serial that matches nothing
    // makes a new record even though the path is known.
    EXPECT_EQ(FoundUsb(L"001:006:0", 0x65, L""), 2);
    EXPECT_EQ(FoundUsb(L"001:006:0", 0x65, L"C3"), 3);
    EXPECT_EQ(settings.FoundZENTABoard(L"TTYS0", false, false, false, L"COM", BOARD_STATUS_CLOSED, 0, 0, L"",
                                       ZB_FAMILY_PROTOCOL2),
              4);
    EXPECT_EQ(settings.FoundZENTABoard(L"ttyS0", true, false, false, L"COM", BOARD_STATUS_CLOSED, 0, 0, L"",
                                       ZB_FAMILY_PROTOCOL2),
              4);
    EXPECT_FALSE(settings.GetBoardIsAuto(4));
}

TEST_F(BoardListTest, ExistingRecordWithoutPhysicalSizeGetsTheProductSize)
{
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    ASSERT_EQ(FoundUsb(L"001:004:0", 125, L"S1"), 1);
    float width = -1;
    float height = -1;
    settings.GetBoardPhysicalSize(1, width, height);
    EXPECT_EQ(width, 0.0f);
    FoundUsb(L"001:004:0", 125, L"S1");
    settings.GetBoardPhysicalSize(1, width, height);
    EXPECT_FLOAT_EQ(width, 55.7f);
    EXPECT_FLOAT_EQ(height, 41.9f);
}

TEST_F(BoardListTest, NewUsbBoardCopiesOrientationFromTheBoardWithItsSerial)
{
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    ASSERT_EQ(FoundUsb(L"001:004:0", 98, L"A1"), 1);
    const tagCORRECTINFO points[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    settings.SetBoardOrientationPoints(1, 2, 2, points, 0);
    settings.SetBoardOrientPrecision(1, 7);
    settings.SetBoardDisplayRectangle(1, tagRECT{10, 20, 30, 40}, 0);
    // Same serial, other product id: no record matches, the new one copies board 1.
    ASSERT_EQ(FoundUsb(L"001:007:0", 99, L"A1"), 2);
    tagCORRECTINFO copied[kMaxOrientPoints] = {};
    int width = 0;
    int height = 0;
    ASSERT_TRUE(settings.GetBoardOrientationPoints(2, &width, &height, copied, 0));
    EXPECT_EQ(width * height, 4);
    EXPECT_EQ(copied[3].ry, 16);
    EXPECT_EQ(settings.GetBoardOrientPrecision(2), 7);
    EXPECT_EQ(settings.GetBoardDisplayRectangle(2, 0).bottom, 40);
}

TEST_F(BoardListTest, LoadingStopsAtTheFirstMissingSection)
{
    for (int board : {1, 2, 4}) {
        CAtlString path;
        path.Format(L"ttyS%d", board);
        ASSERT_EQ(WritePreferenceString(0, BoardKey(board), L"DevicePath", path, L""), 0u);
    }
    WritePreferenceInt(0, BoardKey(2), L"StepSize", 40, L"");
    settings.LoadBoardList();
    ASSERT_EQ(settings.GetBoardCount(), 2);
    EXPECT_EQ(svctest::Narrow(settings.GetBoardPath(2)), "ttyS2");
    // A stored value out of range is clamped and written back by the next save.
    EXPECT_EQ(settings.GetBoardStepSize(2), 25);
    settings.SaveBoardStepSize(2);
    EXPECT_EQ(StoredInt(BoardKey(2), L"StepSize"), 25);
}

TEST_F(BoardListTest, The128thDeviceCleansTheListAndLogsIt)
{
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    const std::string log = OpenLog(settings);
    for (int i = 0; i < 127; ++i) {
        CAtlString serial;
        serial.Format(L"S%d", i);
        FoundUsb(L"001:004:0", 98, serial, 0x0100, i < 2 ? BOARD_STATUS_OPEN : BOARD_STATUS_CLOSED);
    }
    ASSERT_EQ(settings.GetBoardCount(), 127);
    EXPECT_EQ(LogText(log).find("Maximum board count"), std::string::npos);

    const int board = FoundUsb(L"001:099:0", 98, L"NEW");
    // Closed boards at the end are dropped, the list is written back and the device appended.
    EXPECT_EQ(settings.GetBoardCount(), 3);
    EXPECT_EQ(board, 3);
    EXPECT_EQ(svctest::Narrow(settings.GetBoardUSBSerialNumber(3)), "NEW");
    EXPECT_TRUE(storage.Has(BoardKey(3), L"DevicePath"));
    EXPECT_FALSE(storage.Has(BoardKey(4), L"DevicePath"));
    EXPECT_EQ(storage.Int(BoardKey(2), L"BoardStatus"), 0);
    EXPECT_NE(LogText(log).find("Maximum board count reached while adding a board.  Cleaning board list.\r\n"),
              std::string::npos);
}

TEST_F(BoardListTest, FailedStoreWriteIsLogged)
{
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    const std::string log = OpenLog(settings);
    FoundUsb(L"001:004:0", 98, L"A1");
    storage.failStatus = 5;
    settings.SetBoardStepSize(1, 9);
    settings.SaveBoardStepSize(1);
    EXPECT_NE(LogText(log).find(
                  "ERROR: Failed to write registry entry (StepSize).  Reason: (Input/output error).\r\n"),
              std::string::npos);
    // Still marked: the next save writes it.
    storage.failStatus = 0;
    settings.SaveBoardStepSize(1);
    EXPECT_EQ(storage.Int(BoardKey(1), L"StepSize"), 9);
}

TEST_F(BoardListTest, AWholeRecordThatCannotBeWrittenIsLoggedAndWrittenAgainAtTheNextSave)
{
    const std::string log = OpenLog(settings);
    ASSERT_EQ(FoundUsb(L"001:004:0", 98, L"A1"), 1);
    // Plain files where both settings folders should be: no settings file can be written.
    const std::string root = std::getenv(kSettingsRootEnvironment);
    std::error_code absent;
    for (const char* folder : {"/xdg", "/config"}) {
        std::filesystem::rename(root + folder, root + folder + ".away", absent);
        ASSERT_TRUE(zbtest::WriteText(root + folder, "not a folder"));
    }
    settings.SetBoardStepSize(1, 9);
    settings.SaveBoard(1);
    EXPECT_NE(LogText(log).find("ERROR: Failed to write registry entry (settings file).  Reason: (" +
                                std::string(strerror(ENOTDIR)) + ").\r\n"),
              std::string::npos)
        << LogText(log);

    // The folders back: the next save writes the record again, the changed value with it.
    for (const char* folder : {"/xdg", "/config"}) {
        std::filesystem::remove(root + folder);
        std::filesystem::rename(root + folder + ".away", root + folder, absent);
    }
    settings.SaveBoard(1);
    EXPECT_EQ(StoredInt(BoardKey(1), L"StepSize"), 9);
}

TEST_F(BoardListTest, MissingValuesLogAtTheDebugLevelOnly)
{
    const std::string log = OpenLog(settings);
    ASSERT_EQ(WritePreferenceString(0, BoardKey(1), L"DevicePath", L"ttyS0", L""), 0u);
    settings.LoadBoardList();
    EXPECT_EQ(LogText(log).find("Failed to read"), std::string::npos);
    settings.SetTraceFlags(0x11);
    settings.LoadBoardStepSize(1);
    EXPECT_NE(LogText(log).find("ERROR: Failed to read registry entry (StepSize).  Reason: (No such file or "
                                "directory).\r\n"),
              std::string::npos);
}

TEST_F(BoardListTest, CleaningRemoteBoards)
{
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    const struct {
        std::vector<const wchar_t*> paths;
        bool moved;
        std::vector<int> sectionsLeft;
    } cases[] = {
        {{L"ttyS0", L"REMOTE1", L"REMOTE2"}, false, {1}},
        {{L"REMOTE1", L"ttyS0"}, true, {1, 2}},
        {{L"REMOTE1", L"ttyS0", L"REMOTE2"}, true, {1, 2, 3}},
        {{L"ttyS0", L"ttyS1"}, false, {1, 2}},
    };
    for (const auto& c : cases) {
        settings.EmptyBoardList();
        settings.CleanBoardListFromRegistry();
        for (const wchar_t* path : c.paths)
            settings.FoundZENTABoard(path, false, false, false, L"Remote", BOARD_STATUS_CLOSED, 0, 0, L"",
                                     ZB_FAMILY_PROTOCOL2);
        EXPECT_EQ(settings.CleanRemoteBoardsFromBoardListAndRegistry(), c.moved);
        int sections = 0;
        while (storage.Has(BoardKey(sections + 1), L"BoardStatus"))
            ++sections;
        EXPECT_EQ(sections, static_cast<int>(c.sectionsLeft.size()));
        for (int board = 1; board <= settings.GetBoardCount(); ++board)
            EXPECT_EQ(settings.GetBoardPath(board).Find(L"REMOTE"), -1);
    }
}

TEST_F(BoardListTest, RemovingClosedBoardsVisitsEveryRecordFromTheEnd)
{
    const struct {
        std::vector<BOARD_STATUS> statuses;
        bool all;
        size_t left;
    } cases[] = {
        {{BOARD_STATUS_CLOSED, BOARD_STATUS_DEVICE_IN_USE, BOARD_STATUS_DEVICE_NOT_PRESENT}, false, 2},
        {{BOARD_STATUS_DEVICE_IN_USE, BOARD_STATUS_CLOSED, BOARD_STATUS_CLOSED}, false, 1},
        {{BOARD_STATUS_DEVICE_IN_USE, BOARD_STATUS_CLOSED, BOARD_STATUS_OPEN, BOARD_STATUS_CLOSED}, false, 3},
        {{BOARD_STATUS_DEVICE_IN_USE, BOARD_STATUS_CLOSED, BOARD_STATUS_OPEN, BOARD_STATUS_CLOSED}, true, 2},
        {{BOARD_STATUS_CLOSED}, true, 1},
    };
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    for (const auto& c : cases) {
        settings.EmptyBoardList();
        for (size_t i = 0; i < c.statuses.size(); ++i) {
            CAtlString path;
            path.Format(L"ttyS%d", static_cast<int>(i));
            settings.FoundZENTABoard(path, false, false, false, L"COM", c.statuses[i], 0, 0, L"",
                                     ZB_FAMILY_PROTOCOL2);
        }
        settings.RemoveClosedBoards(c.all);
        EXPECT_EQ(static_cast<size_t>(settings.GetBoardCount()), c.left);
    }
}

TEST_F(BoardListTest, SearchesFindTheirBoards)
{
    svctest::MemoryBoardStorage storage;
    CBoardSettingsStorage::SetStorage(&storage);
    FoundUsb(L"001:001:0", 129, L"SL1", 0, BOARD_STATUS_OPEN);
    FoundUsb(L"001:002:0", 130, L"SL2", 0, BOARD_STATUS_DEVICE_NOT_PRESENT);
    FoundUsb(L"001:003:0", 129, L"SL3", 0, BOARD_STATUS_OPEN);
    settings.FoundZENTABoard(L"REMOTE9", false, false, false, L"R", BOARD_STATUS_OPEN, 0, 0, L"",
                             ZB_FAMILY_PROTOCOL2);

    EXPECT_EQ(settings.GetHIDBoardCount(), 3);
    EXPECT_EQ(settings.FindBoardNumberFromPidAndStatus(129, -1), 1);
    EXPECT_EQ(settings.FindBoardNumberFromPidAndStatus(130, BOARD_STATUS_DEVICE_NOT_PRESENT), 2);
    EXPECT_EQ(settings.FindBoardNumberFromDevicePathAndPresent(L"001:002:0"), 0);
    EXPECT_EQ(settings.FindBoardFromAssociatedDevicePath(L"001:003:0"), 1);
    EXPECT_EQ(settings.FindBoardNumberFromUSBSerialNumber(L""), 0);
    EXPECT_EQ(settings.GetBoardPenTrayStripRectangle(2).bottom, 4413);

    settings.FindAllSkyquillsAndMute(true, 2);
    EXPECT_TRUE(settings.GetBoardMute(1));
    EXPECT_FALSE(settings.GetBoardMute(2));
    EXPECT_TRUE(settings.GetBoardMute(3));
    settings.FindAllSkyquillsAndAutoToggleMute(1);
    EXPECT_FALSE(settings.IsThereAnySkyquillsMuted());

    const tagRECT display = settings.GetBoardDisplayRectangle(1, 0);
    const tagPOINT inside{display.left, display.top};
    const tagPOINT outside{display.right, display.bottom};
    EXPECT_EQ(settings.FindActiveBoardNumberFromPoint(&inside), 1);
    EXPECT_EQ(settings.FindActiveBoardNumberFromPoint(&outside), 0);
    EXPECT_EQ(settings.FindActiveBoardNumberFromPoint(nullptr), 0);
}

}  // namespace
