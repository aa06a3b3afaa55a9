// The service-wide values under "Machine": what a first start writes, loading and saving single
// values, the log, usage, profile and mobile-device values, the default files and the custom
// colours of the user scope.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>

#include "CAppPathUtils.h"
#include "FirmwareInfoFile.h"
#include "ServiceWideTestSupport.h"
#include "WinFile.h"

namespace {

using svctest::IsStored;
using svctest::StoredInt;
using svctest::StoredString;
using svcwide::MachineKey;
using svcwide::Text;

class ServiceWideValuesTest : public svctest::ServiceSettingsTest {
protected:
    CServiceSettings settings;
};

TEST_F(ServiceWideValuesTest, FirstStartWritesTheDefaultsAndLeavesTheLoadOnlyValuesOut)
{
    settings.LoadMachineSettings();
    settings.VersionCheckAndCleanSettings();
    settings.SaveMachineSettings();

    const struct {
        const wchar_t* name;
        int value;
    } written[] = {
        {L"DisplayRows", 1},      {L"DisplayColumns", 1},           {L"IsHeedraShown", 0},
        {L"IsHeedraEnabled", 1},  {L"TraceFlags", 1},               {L"IsDragEnabled", 1},
        {L"MouseMoveDelay", 1},   {L"IsDoPeekHook", 1},             {L"IsNetmeetingSleepEnabled", 0},
        {L"UseRestore", 1},       {L"EnableTouchHold", 1},          {L"EnableVTPCDriver", 1},
        {L"CalligraphicInkDefault", 0},
    };
    for (const auto& value : written)
        EXPECT_EQ(StoredInt(MachineKey(), value.name), value.value) << CAtlStringToAscii(value.name);
    EXPECT_EQ(Text(StoredString(MachineKey(), L"VersionNumber")), Text(CAppPathUtils::GetAppVersionString()));

    for (const wchar_t* name : {L"BoardMouseActive", L"BoardToolsLinked", L"PowerButtonAction", L"LogFile",
                                L"UsageLogFile", L"IsUsageEnabled"})
        EXPECT_FALSE(IsStored(MachineKey(), name)) << CAtlStringToAscii(name);
    EXPECT_FALSE(IsStored(svcwide::ServiceSection(L"Profile"), L"ProfilePath"));
}

TEST_F(ServiceWideValuesTest, InitialValuesBeforeAndDefaultsAfterTheFirstLoad)
{
    EXPECT_EQ(settings.GetDisplayRows(), 1);
    EXPECT_TRUE(settings.GetIsHeedraEnabled());
    EXPECT_FALSE(settings.GetIsHeedraShown());
    EXPECT_EQ(settings.GetTouchHold(), 0);
    EXPECT_EQ(settings.GetHardwarePopup(), 0);
    EXPECT_EQ(settings.GetEnableVTPCDriver(), 1);
    EXPECT_TRUE(settings.GetVersionNumber().IsEmpty());

    settings.LoadMachineSettings();
    EXPECT_EQ(settings.GetTouchHold(), 1);
    EXPECT_EQ(settings.GetHardwarePopup(), 1);
    EXPECT_EQ(settings.GetTraceFlags(), 1ul);
    EXPECT_TRUE(settings.GetMouseMoveDelay());
    EXPECT_TRUE(settings.GetIsDoPeekHook());
    EXPECT_FALSE(settings.GetBoardToolsLinked());
    EXPECT_FALSE(settings.GetCalligraphicInkDefault());
    EXPECT_EQ(settings.GetPowerButtonAction(), 0);
    // Loading writes nothing.
    EXPECT_FALSE(IsStored(MachineKey(), L"DisplayRows"));
}

TEST_F(ServiceWideValuesTest, StoredValuesAreLoaded)
{
    const struct {
        const wchar_t* name;
        int stored;
    } values[] = {
        {L"DisplayRows", 3},         {L"DisplayColumns", 2},     {L"IsHeedraShown", 1},
        {L"IsHeedraEnabled", 0},     {L"TraceFlags", 0x40000021}, {L"IsDragEnabled", 0},
        {L"MouseMoveDelay", 200},    {L"IsDoPeekHook", 0},       {L"IsNetmeetingSleepEnabled", 7},
        {L"UseRestore", 0},          {L"EnableTouchHold", 0},    {L"EnableVTPCDriver", 0},
        {L"BoardToolsLinked", 1},    {L"PowerButtonAction", 4},  {L"CalligraphicInkDefault", 1},
    };
    for (const auto& value : values)
        ASSERT_EQ(WritePreferenceInt(0, MachineKey(), value.name, value.stored, L""), 0ul);
    settings.LoadMachineSettings();

    EXPECT_EQ(settings.GetDisplayRows(), 3);
    EXPECT_EQ(settings.GetDisplayColumns(), 2);
    EXPECT_TRUE(settings.GetIsHeedraShown());
    EXPECT_FALSE(settings.GetIsHeedraEnabled());
    EXPECT_EQ(settings.GetTraceFlags(), 0x40000021ul);
    EXPECT_FALSE(settings.GetIsDragEnabled());
    EXPECT_TRUE(settings.GetMouseMoveDelay());
    EXPECT_FALSE(settings.GetIsDoPeekHook());
    EXPECT_TRUE(settings.GetIsNetmeetingSleepEnabled());
    EXPECT_EQ(settings.GetHardwarePopup(), 0);
    EXPECT_EQ(settings.GetTouchHold(), 0);
    EXPECT_EQ(settings.GetEnableVTPCDriver(), 0);
    EXPECT_TRUE(settings.GetBoardToolsLinked());
    EXPECT_EQ(settings.GetPowerButtonAction(), 4);
    EXPECT_TRUE(settings.GetCalligraphicInkDefault());
}

TEST_F(ServiceWideValuesTest, SettersChangeMemoryAndSavesWriteWhatIsHeld)
{
    settings.SetDisplayRows(4);
    settings.SetIsHeedraShown(true);
    settings.SetMouseMoveDelay(200);
    settings.SetTraceFlags(0x21);
    settings.SetCalligraphicInkDefault(true);
    EXPECT_FALSE(IsStored(MachineKey(), L"DisplayRows"));
    EXPECT_TRUE(settings.GetMouseMoveDelay());

    settings.SaveDisplayRows();
    settings.SaveIsHeedraShown();
    settings.SaveMouseMoveDelay();
    settings.SaveTraceFlags();
    settings.SaveCalligraphicInkDefault();
    EXPECT_EQ(StoredInt(MachineKey(), L"DisplayRows"), 4);
    EXPECT_EQ(StoredInt(MachineKey(), L"IsHeedraShown"), 1);
    EXPECT_EQ(StoredInt(MachineKey(), L"MouseMoveDelay"), 1);
    EXPECT_EQ(StoredInt(MachineKey(), L"TraceFlags"), 0x21);
    EXPECT_EQ(StoredInt(MachineKey(), L"CalligraphicInkDefault"), 1);

    settings.SetMouseMoveDelay(0);
    settings.SaveMouseMoveDelay();
    EXPECT_EQ(StoredInt(MachineKey(), L"MouseMoveDelay"), 0);
}

TEST_F(ServiceWideValuesTest, LogFileDefaultsToTheProgramFolderAndIsSaved)
{
    svcwide::SetDriversDirectory("/opt/app/bin");
    settings.LoadLogFile();
    EXPECT_EQ(Text(settings.GetLogFile()), "/opt/app/bin/ZENTABoardService.log");
    EXPECT_FALSE(IsStored(MachineKey(), L"LogFile"));

    settings.SetLogFile(L"/var/tmp/board.log");
    settings.SaveLogFile();
    EXPECT_EQ(Text(StoredString(MachineKey(), L"LogFile")), "/var/tmp/board.log");
    CServiceSettings restarted;
    restarted.LoadLogFile();
    EXPECT_EQ(Text(restarted.GetLogFile()), "/var/tmp/board.log");
}

TEST_F(ServiceWideValuesTest, UsageValuesAreWrittenButAFreshStartBeginsEmpty)
{
    settings.SetUsageLogFile(L"/var/tmp/usage.csv");
    settings.SetIsUsageEnabled(true);
    settings.SaveUsageLogFile();
    settings.SaveIsUsageEnabled();
    EXPECT_EQ(Text(StoredString(MachineKey(), L"UsageLogFile")), "/var/tmp/usage.csv");
    EXPECT_EQ(StoredInt(MachineKey(), L"IsUsageEnabled"), 1);

    CServiceSettings restarted;
    restarted.LoadMachineSettings();
    EXPECT_TRUE(restarted.GetUsageLogFile().IsEmpty());
    EXPECT_FALSE(restarted.GetIsUsageEnabled());
}

TEST_F(ServiceWideValuesTest, ProfilePathIsSavedEmpty)
{
    EXPECT_TRUE(settings.GetProfileFile().IsEmpty());
    settings.SaveProfileFile();
    EXPECT_EQ(Text(StoredString(svcwide::ServiceSection(L"Profile"), L"ProfilePath")), "");
}

TEST_F(ServiceWideValuesTest, MobileDeviceValuesLiveUnderTheirOwnKey)
{
    const CAtlString key = L"Software\\ZENTA Technologies\\Mobile Device Manager\\1.0";
    settings.LoadPlexaEnable();
    settings.LoadPlexaTakeOverSharing();
    settings.LoadPlexaBoardName();
    EXPECT_FALSE(settings.GetPlexaEnable());
    EXPECT_TRUE(settings.GetPlexaTakeOverSharing());
    EXPECT_TRUE(settings.GetPlexaBoardName().IsEmpty());

    settings.SetPlexaEnable(true);
    settings.SetPlexaTakeOverSharing(false);
    settings.SetPlexaBoardName(L"Room 4");
    settings.SavePlexaEnable();
    settings.SavePlexaTakeOverSharing();
    settings.SavePlexaBoardName();
    EXPECT_EQ(StoredInt(key, L"EnableApp"), 1);
    EXPECT_EQ(StoredInt(key, L"TakeOverShare"), 0);
    EXPECT_EQ(Text(StoredString(key, L"BoardName")), "Room 4");

    CServiceSettings restarted;
    restarted.LoadPlexaEnable();
    restarted.LoadPlexaTakeOverSharing();
    restarted.LoadPlexaBoardName();
    EXPECT_TRUE(restarted.GetPlexaEnable());
    EXPECT_FALSE(restarted.GetPlexaTakeOverSharing());
    EXPECT_EQ(Text(restarted.GetPlexaBoardName()), "Room 4");
}

TEST_F(ServiceWideValuesTest, DefaultFilesFollowTheDriversFolder)
{
    const struct {
        const char* stored;
        const char* profile;
    } cases[] = {
        {"/opt/app/bin", "/opt/app/bin/Default.ztls"},
        {"/opt/app/", "/opt/app/bin/Default.ztls"},
        {"/srv/boards", "/srv/boards/bin/Default.ztls"},
    };
    for (const auto& c : cases) {
        svcwide::SetDriversDirectory(c.stored);
        EXPECT_EQ(Text(settings.GetDefaultProfileFile(L"Default")), c.profile) << c.stored;
    }
    EXPECT_EQ(Text(settings.GetDefaultLogFile()), "/srv/boards/bin/ZENTABoardService.log");
}

TEST_F(ServiceWideValuesTest, AlternateLogFileLivesInThePrivateTemporaryFolder)
{
    wchar_t folder[260] = {};
    ASSERT_GT(GetTempPath(260, folder), 0u);
    EXPECT_EQ(Text(settings.GetAlternateLogFile()), Text(CAtlString(folder) + L"ZENTABoardService.log"));
}

TEST_F(ServiceWideValuesTest, ExistFileTellsWhetherAFileCanBeRead)
{
    const std::string path = m_root + "/present.txt";
    std::ofstream(path) << "x";
    EXPECT_TRUE(settings.ExistFile(CAtlString(path.c_str())));
    EXPECT_FALSE(settings.ExistFile(CAtlString((m_root + "/missing.txt").c_str())));
    const std::string link = m_root + "/link.txt";
    ASSERT_EQ(0, symlink(path.c_str(), link.c_str()));
    EXPECT_FALSE(settings.ExistFile(CAtlString(link.c_str()))) << "a symbolic link is not followed";
    EXPECT_FALSE(settings.ExistFile(CAtlString(m_root.c_str()))) << "a folder";
}

TEST_F(ServiceWideValuesTest, AFifoIsNoFileAndNeverBlocks)
{
    const std::string fifo = m_root + "/FIRMWARE.ini";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    auto probe = std::async(std::launch::async, [&] {
        const bool exists = settings.ExistFile(CAtlString(fifo.c_str()));
        const CAtlString value = CFirmwareInfoFile(CAtlString(fifo.c_str())).GetString(L"ZBD", L"VER", L"none");
        return std::make_pair(exists, Text(value));
    });
    const bool done = probe.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!done) {
        // Releases a reader blocked in opening the FIFO, so that the test ends.
        for (int writer = -1; probe.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready;)
            if (writer < 0)
                writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    }
    ASSERT_TRUE(done) << "opening the FIFO blocked";
    const auto result = probe.get();
    EXPECT_FALSE(result.first);
    EXPECT_EQ(result.second, "none");
}

TEST_F(ServiceWideValuesTest, CustomColorsAreKeptInTheUserScope)
{
    unsigned long colors[16];
    for (int i = 0; i < 16; ++i)
        colors[i] = 0x010203ul * static_cast<unsigned long>(i + 1);
    colors[15] = 0xFFFFFFFFul;
    settings.SetCustomColors(colors);
    settings.SaveCustomColors();

    const CAtlString key = svcwide::ServiceSection(L"CustomColors");
    unsigned long status = 0;
    EXPECT_EQ(GetPreferenceInt(1, key, L"color3", -1, status, L""), 0x010203 * 4);
    EXPECT_EQ(status, 0ul);
    EXPECT_EQ(GetPreferenceInt(1, key, L"color15", 0, status, L""), -1);
    EXPECT_FALSE(IsStored(key, L"color3")) << "written to the machine scope";

    CServiceSettings restarted;
    restarted.LoadCustomColors();
    unsigned long loaded[16] = {};
    restarted.GetCustomColors(loaded);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(loaded[i], colors[i]) << i;
}

TEST_F(ServiceWideValuesTest, CustomColorsDefaultToZero)
{
    unsigned long colors[16];
    std::fill(colors, colors + 16, 7ul);
    settings.SetCustomColors(colors);
    settings.LoadCustomColors();
    settings.GetCustomColors(colors);
    for (unsigned long color : colors)
        EXPECT_EQ(color, 0ul);
}

}  // namespace
