// The version check that throws away the settings of another program version, and the firmware
// records read from the firmware information file of the drivers folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "CAppPathUtils.h"
#include "ServiceWideTestSupport.h"
#include "TestSourceDir.h"

namespace {

using svctest::BoardKey;
using svctest::IsStored;
using svctest::StoredString;
using svcwide::MachineKey;
using svcwide::Text;

class UpgradeRecordsTest : public svctest::ServiceSettingsTest {
protected:
    // Two stored boards (one with a strip subsection), a log path and the given stored version (none
    // for null).
    void StoreOldSettings(const wchar_t* version)
    {
        for (int board : {1, 2}) {
            ASSERT_EQ(WritePreferenceString(0, BoardKey(board), L"DevicePath", L"001:004:0", L""), 0ul);
            ASSERT_EQ(WritePreferenceInt(0, BoardKey(board), L"BoardStatus", 1, L""), 0ul);
        }
        ASSERT_EQ(WritePreferenceInt(0, BoardKey(2, L"PenTrayStrip"), L"ButtonCount", 3, L""), 0ul);
        ASSERT_EQ(WritePreferenceString(0, MachineKey(), L"LogFile", L"/var/tmp/old.log", L""), 0ul);
        if (version)
            ASSERT_EQ(WritePreferenceString(0, MachineKey(), L"VersionNumber", version, L""), 0ul);
        else
            ASSERT_EQ(DeletePreference(0, MachineKey(), L"VersionNumber", L""), 0ul);
    }

    // The start-up order: machine values, boards, version check.
    void Start()
    {
        settings.LoadMachineSettings();
        settings.LoadBoardList();
        settings.VersionCheckAndCleanSettings();
    }

    // Points the drivers folder at the sandbox with the test's firmware information file.
    void InstallFirmwareFile()
    {
        const std::string drivers = m_root + "/drivers";
        std::filesystem::create_directories(drivers + "/bin/Firmware");
        std::filesystem::copy_file(std::string(ZB_TEST_SOURCE_DIR) + "/data/FIRMWARE.ini",
                                   drivers + "/bin/Firmware/FIRMWARE.ini");
        svcwide::SetDriversDirectory(drivers);
        m_firmware = drivers + "/bin/Firmware/";
    }

    CServiceSettings settings;
    std::string m_firmware;
};

TEST_F(UpgradeRecordsTest, SameVersionChangesNothing)
{
    const CAtlString version = CAppPathUtils::GetAppVersionString();
    ASSERT_FALSE(version.IsEmpty());
    StoreOldSettings(version);
    Start();

    EXPECT_EQ(settings.GetBoardCount(), 2);
    EXPECT_TRUE(IsStored(BoardKey(2, L"PenTrayStrip"), L"ButtonCount"));
    EXPECT_EQ(Text(StoredString(MachineKey(), L"LogFile")), "/var/tmp/old.log");
    EXPECT_FALSE(CSavedSetting::GetForceWriteAllSettings());
}

TEST_F(UpgradeRecordsTest, AnotherOrNoStoredVersionWipesBoardsAndLogPath)
{
    for (const wchar_t* stored : {L"0.0.0.1", static_cast<const wchar_t*>(nullptr)}) {
        SCOPED_TRACE(stored ? "older version" : "first start");
        StoreOldSettings(stored);
        CServiceSettings fresh;
        fresh.LoadMachineSettings();
        fresh.LoadBoardList();
        ASSERT_EQ(fresh.GetBoardCount(), 2);
        fresh.VersionCheckAndCleanSettings();

        EXPECT_EQ(fresh.GetBoardCount(), 0);
        EXPECT_FALSE(IsStored(BoardKey(1), L"BoardStatus"));
        EXPECT_FALSE(IsStored(BoardKey(2), L"DevicePath"));
        EXPECT_FALSE(IsStored(BoardKey(2, L"PenTrayStrip"), L"ButtonCount"));
        EXPECT_FALSE(IsStored(MachineKey(), L"LogFile"));
        const CAtlString version = CAppPathUtils::GetAppVersionString();
        EXPECT_EQ(Text(fresh.GetVersionNumber()), Text(version));
        EXPECT_EQ(Text(StoredString(MachineKey(), L"VersionNumber")), Text(version));
        // The next save of the list writes every value of every record.
        EXPECT_TRUE(CSavedSetting::GetForceWriteAllSettings());
        CSavedSetting::SetForceWriteAllSettings(false);
    }
}

TEST_F(UpgradeRecordsTest, FirmwareVersionsAndFilesComeFromTheIniFile)
{
    InstallFirmwareFile();
    const struct {
        const wchar_t* section;
        int numbers[4];
        const char* file;
    } cases[] = {
        {L"QBAR_MASTER3", {1, 2, 3, 4}, "Quintrel/fw.bin"},
        {L"ZB6", {1, 2, 0, 0}, "ZB6/zb6 main.hex"},
        {L"RT920", {0, 7, 0, 0}, "RT920/"},
        {L"ZBD", {1, 2, 3, 4}, "ZBD/zbd.bin"},
        {L"KAVIO_CAM", {2, 8, 0, 1}, "Kavio/cam.img"},
        {L"QBAR_MASTER2", {0, 0, 0, 0}, "Quintrel/"},
        {L"NO_SUCH_DEVICE", {0, 0, 0, 0}, "Kavio/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CAtlStringToAscii(c.section));
        int numbers[4] = {-1, -1, -1, -1};
        CAtlString path;
        settings.GetUpgradingFwDeviceInfo(c.section, &numbers[0], &numbers[1], &numbers[2], &numbers[3], &path);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(numbers[i], c.numbers[i]) << "part " << i + 1;
        EXPECT_EQ(Text(path), m_firmware + c.file);
    }
}

TEST_F(UpgradeRecordsTest, ShortFormsAndTheCameraBarFile)
{
    InstallFirmwareFile();
    EXPECT_EQ(Text(settings.GetFwKavioIniFile()), m_firmware + "FIRMWARE.ini");
    EXPECT_EQ(Text(settings.GetUpgradingFwDeviceInfo(L"QBAR_MASTER3")), "1.2.3.4");
    EXPECT_EQ(Text(settings.GetUpgradingFwDeviceInfo(L"NO_SUCH_DEVICE")), "0.0");

    int first = -1;
    int second = -1;
    CAtlString path;
    settings.GetUpgradingFwDeviceInfo(L"ZBD", &first, &second, &path);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Text(path), m_firmware + "ZBD/zbd.bin");
    // Outputs may be left out.
    settings.GetUpgradingFwDeviceInfo(L"ZBD", nullptr, nullptr, nullptr, nullptr, nullptr);

    EXPECT_EQ(Text(settings.GetUpgradingFwFileName(L"ARB_BAR")), m_firmware + "Arbalor/bar.bin");
    EXPECT_EQ(Text(settings.GetUpgradingFwFileName(L"NO_SUCH_DEVICE")), m_firmware + "Arbalor/");
}

TEST_F(UpgradeRecordsTest, MissingFirmwareFileGivesTheDefaults)
{
    svcwide::SetDriversDirectory(m_root + "/empty");
    int numbers[4] = {-1, -1, -1, -1};
    CAtlString path;
    settings.GetUpgradingFwDeviceInfo(L"ZB6", &numbers[0], &numbers[1], &numbers[2], &numbers[3], &path);
    for (int number : numbers)
        EXPECT_EQ(number, 0);
    EXPECT_EQ(Text(path), m_root + "/empty/bin/Firmware/ZB6/");
}

}  // namespace
