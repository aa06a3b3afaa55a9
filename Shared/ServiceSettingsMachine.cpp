// The service-wide values of the settings database: the values under "Machine" with the version
// check, the log and usage files, the mobile-device client's values, the profile path, the custom
// colours and the service's default files.

#include "CServiceSettings.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "CAppPathUtils.h"
#include "ClientFile.h"
#include "CBoardToolsLauncher.h"
#include "GuardedText.h"
#include "SettingLimits.h"
#include "SettingsSaveBatch.h"
#include "WinFile.h"

namespace {

const wchar_t kMachineSection[] = L"Machine";
const wchar_t kProfileSection[] = L"Profile";
const wchar_t kPlexaKey[] = L"Software\\ZENTA Technologies\\Mobile Device Manager\\1.0";
const wchar_t kServiceLogName[] = L"ZENTABoardService.log";
constexpr int kCustomColorCount = 16;

}  // namespace

void CServiceSettings::InitializeServiceKey()
{
    m_strServiceKey = L"Software\\ZENTA Technologies\\ZENTA Board Drivers";
}

void CServiceSettings::SaveMachineInt(const wchar_t* name, int value)
{
    SaveInt(HKEY_LOCAL_MACHINE, kMachineSection, name, value);
}

int CServiceSettings::LoadMachineInt(const wchar_t* name, int defaultValue)
{
    return LoadInt(HKEY_LOCAL_MACHINE, kMachineSection, name, defaultValue);
}

// ---- the values as a group ----

void CServiceSettings::LoadMachineSettings()
{
    LoadBoardMouseSettings();
    LoadDisplayRows();
    LoadDisplayColumns();
    LoadIsHeedraShown();
    LoadIsHeedraEnabled();
    LoadTraceFlags();
    LoadIsDragEnabled();
    LoadMouseMoveDelay();
    LoadIsDoPeekHook();
    LoadIsNetmeetingSleepEnabled();
    LoadHardwarePopup();
    LoadTouchHold();
    LoadEnableVTPCDriver();
    LoadBoardToolsLinked();
    LoadPowerButtonAction();
    LoadVersionNumber();
    LoadCalligraphicInkDefault();
}

void CServiceSettings::SaveMachineSettings()
{
    CSaveBatch batch;
    SaveDisplayRows();
    SaveDisplayColumns();
    SaveIsHeedraShown();
    SaveIsHeedraEnabled();
    SaveTraceFlags();
    SaveIsDragEnabled();
    SaveMouseMoveDelay();
    SaveIsDoPeekHook();
    SaveIsNetmeetingSleepEnabled();
    SaveHardwarePopup();
    SaveTouchHold();
    SaveEnableVTPCDriver();
    SaveVersionNumber();
    SaveCalligraphicInkDefault();
}

// ---- single values ----

namespace {

// The stored integer as a value of the member's type: booleans are true when not 0.
template <typename T>
T FromStoredInt(int stored)
{
    if constexpr (std::is_same_v<T, bool>)
        return stored != 0;
    else
        return static_cast<T>(stored);
}

}  // namespace

// Get, Set, Save and Load of a value held in an atomic member and stored as an int (booleans as 0
// or 1).
#define ZB_MACHINE_VALUE(Type, Stem, member, name, defaultValue)                                  \
    Type CServiceSettings::Get##Stem() { return member.load(); }                                  \
    void CServiceSettings::Set##Stem(Type value) { member.store(value); }                         \
    void CServiceSettings::Save##Stem() { SaveMachineInt(name, static_cast<int>(member.load())); } \
    void CServiceSettings::Load##Stem() { Set##Stem(FromStoredInt<Type>(LoadMachineInt(name, defaultValue))); }

// The same for a count, read within [0, highest] (see WithinLimits).
#define ZB_MACHINE_COUNT(Stem, member, name, defaultValue, highest)                                 \
    int CServiceSettings::Get##Stem() { return member.load(); }                                   \
    void CServiceSettings::Set##Stem(int value) { member.store(value); }                          \
    void CServiceSettings::Save##Stem() { SaveMachineInt(name, member.load()); }                  \
    void CServiceSettings::Load##Stem()                                                           \
    {                                                                                             \
        Set##Stem(WithinLimits(name, LoadMachineInt(name, defaultValue), defaultValue, 0, highest)); \
    }

ZB_MACHINE_COUNT(DisplayRows, m_iDisplayRows, L"DisplayRows", 1, kMaxDisplayGridCells)
ZB_MACHINE_COUNT(DisplayColumns, m_iDisplayColumns, L"DisplayColumns", 1, kMaxDisplayGridCells)
#undef ZB_MACHINE_COUNT
ZB_MACHINE_VALUE(bool, IsHeedraEnabled, m_bIsHeedraEnabled, L"IsHeedraEnabled", 1)
ZB_MACHINE_VALUE(bool, IsHeedraShown, m_bIsHeedraShown, L"IsHeedraShown", 0)
ZB_MACHINE_VALUE(bool, IsDragEnabled, m_bIsDragEnabled, L"IsDragEnabled", 1)
ZB_MACHINE_VALUE(bool, IsDoPeekHook, m_bIsDoPeekHook, L"IsDoPeekHook", 1)
ZB_MACHINE_VALUE(bool, IsNetmeetingSleepEnabled, m_bIsNetmeetingSleepEnabled, L"IsNetmeetingSleepEnabled", 0)
ZB_MACHINE_VALUE(bool, CalligraphicInkDefault, m_bCalligraphicInkDefault, L"CalligraphicInkDefault", 0)
ZB_MACHINE_VALUE(int, TouchHold, m_iTouchHold, L"EnableTouchHold", 1)
ZB_MACHINE_VALUE(int, HardwarePopup, m_iHardwarePopup, L"UseRestore", 1)
ZB_MACHINE_VALUE(int, EnableVTPCDriver, m_iEnableVTPCDriver, L"EnableVTPCDriver", 1)
#undef ZB_MACHINE_VALUE

void CServiceSettings::SetTraceFlags(unsigned long flags)
{
    m_ulTraceFlags.store(flags);
}

void CServiceSettings::SaveTraceFlags()
{
    SaveMachineInt(L"TraceFlags", static_cast<int>(m_ulTraceFlags.load()));
}

void CServiceSettings::LoadTraceFlags()
{
    SetTraceFlags(static_cast<uint32_t>(LoadMachineInt(L"TraceFlags", 1)));
}

bool CServiceSettings::GetMouseMoveDelay()
{
    return m_bMouseMoveDelay.load();
}

void CServiceSettings::SetMouseMoveDelay(unsigned long delay)
{
    m_bMouseMoveDelay.store(delay != 0);
}

void CServiceSettings::SaveMouseMoveDelay()
{
    SaveMachineInt(L"MouseMoveDelay", m_bMouseMoveDelay.load() ? 1 : 0);
}

void CServiceSettings::LoadMouseMoveDelay()
{
    SetMouseMoveDelay(static_cast<uint32_t>(LoadMachineInt(L"MouseMoveDelay", 50)));
}

bool CServiceSettings::GetBoardToolsLinked()
{
    return m_bBoardToolsLinked.load();
}

void CServiceSettings::SetBoardToolsLinked(bool linked)
{
    m_bBoardToolsLinked.store(linked);
}

void CServiceSettings::LoadBoardToolsLinked()
{
    SetBoardToolsLinked(LoadMachineInt(L"BoardToolsLinked", 0) != 0);
}

void CServiceSettings::SetBoardMouseActive(int active)
{
    m_iBoardMouseActive.store(active);
}

void CServiceSettings::LoadBoardMouseSettings()
{
    SetBoardMouseActive(LoadMachineInt(L"BoardMouseActive", 1));
}

int CServiceSettings::GetPowerButtonAction()
{
    return m_iPowerButtonAction.load();
}

void CServiceSettings::LoadPowerButtonAction()
{
    m_iPowerButtonAction.store(LoadMachineInt(L"PowerButtonAction", 0));
}

// ---- version ----

CAtlString CServiceSettings::GetVersionNumber()
{
    return ReadGuarded(m_machineLock, m_strVersionNumber);
}

void CServiceSettings::SetVersionNumber(const wchar_t* version)
{
    WriteGuarded(m_machineLock, m_strVersionNumber, version);
}

void CServiceSettings::SaveVersionNumber()
{
    SaveString(HKEY_LOCAL_MACHINE, kMachineSection, L"VersionNumber", GetVersionNumber());
}

void CServiceSettings::LoadVersionNumber()
{
    SetVersionNumber(LoadString(HKEY_LOCAL_MACHINE, kMachineSection, L"VersionNumber", CAtlString()));
}

void CServiceSettings::VersionCheckAndCleanSettings()
{
    const CAtlString programVersion = CAppPathUtils::GetAppVersionString();
    if (GetVersionNumber() == programVersion)
        return;
    CleanBoardListFromRegistry();
    EmptyBoardList();
    DeleteInt(HKEY_LOCAL_MACHINE, kMachineSection, L"LogFile");
    SetVersionNumber(programVersion);
    SaveVersionNumber();
}

// ---- custom colours ----

void CServiceSettings::GetCustomColors(unsigned long* colors)
{
    CCriticalSectionProtectScope scope(&m_machineLock);
    std::copy(m_CustomColors, m_CustomColors + kCustomColorCount, colors);
}

void CServiceSettings::SetCustomColors(const unsigned long* colors)
{
    CCriticalSectionProtectScope scope(&m_machineLock);
    std::copy(colors, colors + kCustomColorCount, m_CustomColors);
}

namespace {

CAtlString CustomColorName(int index)
{
    CAtlString name;
    name.Format(L"color%d", index);
    return name;
}

}  // namespace

void CServiceSettings::SaveCustomColors()
{
    unsigned long colors[kCustomColorCount];
    GetCustomColors(colors);
    const CAtlString key = GetServiceKey() + L"/CustomColors";
    for (int i = 0; i < kCustomColorCount; ++i)
        WriteRegistryInt(HKEY_CURRENT_USER, key, CustomColorName(i), static_cast<int>(colors[i]));
}

void CServiceSettings::LoadCustomColors()
{
    unsigned long colors[kCustomColorCount];
    const CAtlString key = GetServiceKey() + L"/CustomColors";
    for (int i = 0; i < kCustomColorCount; ++i) {
        unsigned long status = 0;
        colors[i] = static_cast<uint32_t>(GetRegistryInt(HKEY_CURRENT_USER, key, CustomColorName(i), 0, &status));
    }
    SetCustomColors(colors);
}

// ---- log, usage and profile files ----

CAtlString CServiceSettings::GetLogFile()
{
    return ReadGuarded(m_machineLock, m_strLogFile);
}

void CServiceSettings::SetLogFile(const CAtlString& path)
{
    WriteGuarded(m_machineLock, m_strLogFile, path);
}

void CServiceSettings::LoadLogFile()
{
    SetLogFile(LoadString(HKEY_LOCAL_MACHINE, kMachineSection, L"LogFile", GetDefaultLogFile()));
}

void CServiceSettings::SaveLogFile()
{
    SaveString(HKEY_LOCAL_MACHINE, kMachineSection, L"LogFile", GetLogFile());
}

CAtlString CServiceSettings::GetUsageLogFile()
{
    return ReadGuarded(m_machineLock, m_strUsageLogFile);
}

void CServiceSettings::SetUsageLogFile(const CAtlString& path)
{
    WriteGuarded(m_machineLock, m_strUsageLogFile, path);
}

void CServiceSettings::SaveUsageLogFile()
{
    SaveString(HKEY_LOCAL_MACHINE, kMachineSection, L"UsageLogFile", GetUsageLogFile());
}

bool CServiceSettings::GetIsUsageEnabled()
{
    return m_bUsageEnabled.load();
}

void CServiceSettings::SetIsUsageEnabled(bool enabled)
{
    m_bUsageEnabled.store(enabled);
}

void CServiceSettings::SaveIsUsageEnabled()
{
    SaveMachineInt(L"IsUsageEnabled", m_bUsageEnabled.load() ? 1 : 0);
}

CAtlString CServiceSettings::GetProfileFile()
{
    return ReadGuarded(m_machineLock, m_strProfileFile);
}

void CServiceSettings::SaveProfileFile()
{
    SaveString(HKEY_LOCAL_MACHINE, kProfileSection, L"ProfilePath", GetProfileFile());
}

CAtlString CServiceSettings::GetDefaultProfileFile(const wchar_t* name)
{
    return CBoardToolsLauncher().GetExecutablePath(false) + L"/" + CAtlString(name) + L".ztls";
}

CAtlString CServiceSettings::GetDefaultLogFile()
{
    return CBoardToolsLauncher().GetExecutablePath(false) + L"/" + kServiceLogName;
}

CAtlString CServiceSettings::GetAlternateLogFile()
{
    constexpr DWORD kRoom = 260;
    wchar_t folder[kRoom] = {};
    const DWORD length = GetTempPath(kRoom, folder);
    // Without a private temporary folder there is no safe place for the file.
    if (length == 0 || length >= kRoom)
        return CAtlString();
    return CAtlString(folder) + kServiceLogName;
}

bool CServiceSettings::ExistFile(CAtlString path)
{
    // Firmware files: the user's or installed ones, never waiting on a FIFO or device.
    const int fd = OpenClientFileForRead(path, nullptr, ClientFileOwners::kUserOrRoot);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// ---- the mobile-device client ----

namespace {

// A flag of the mobile-device client's key (raw access, machine root).
bool LoadPlexaFlag(CServiceSettings& settings, const wchar_t* name, int defaultValue)
{
    unsigned long status = 0;
    return settings.GetRegistryInt(HKEY_LOCAL_MACHINE, kPlexaKey, name, defaultValue, &status) != 0;
}

void SavePlexaFlag(CServiceSettings& settings, const wchar_t* name, bool value)
{
    settings.WriteRegistryInt(HKEY_LOCAL_MACHINE, kPlexaKey, name, value ? 1 : 0);
}

}  // namespace

bool CServiceSettings::GetPlexaEnable()
{
    return m_bPlexaEnabled.load();
}

void CServiceSettings::SetPlexaEnable(bool enabled)
{
    m_bPlexaEnabled.store(enabled);
}

void CServiceSettings::LoadPlexaEnable()
{
    SetPlexaEnable(LoadPlexaFlag(*this, L"EnableApp", 0));
}

void CServiceSettings::SavePlexaEnable()
{
    SavePlexaFlag(*this, L"EnableApp", GetPlexaEnable());
}

bool CServiceSettings::GetPlexaTakeOverSharing()
{
    return m_bPlexaTakeOverSharing.load();
}

void CServiceSettings::SetPlexaTakeOverSharing(bool takeOver)
{
    m_bPlexaTakeOverSharing.store(takeOver);
}

void CServiceSettings::LoadPlexaTakeOverSharing()
{
    SetPlexaTakeOverSharing(LoadPlexaFlag(*this, L"TakeOverShare", 1));
}

void CServiceSettings::SavePlexaTakeOverSharing()
{
    SavePlexaFlag(*this, L"TakeOverShare", GetPlexaTakeOverSharing());
}

CAtlString CServiceSettings::GetPlexaBoardName()
{
    return ReadGuarded(m_machineLock, m_strPlexaBoardName);
}

void CServiceSettings::SetPlexaBoardName(const CAtlString& name)
{
    WriteGuarded(m_machineLock, m_strPlexaBoardName, name);
}

void CServiceSettings::LoadPlexaBoardName()
{
    unsigned long status = 0;
    SetPlexaBoardName(GetRegistryString(HKEY_LOCAL_MACHINE, kPlexaKey, L"BoardName", CAtlString(), &status));
}

void CServiceSettings::SavePlexaBoardName()
{
    WriteRegistryString(HKEY_LOCAL_MACHINE, kPlexaKey, L"BoardName", GetPlexaBoardName());
}
