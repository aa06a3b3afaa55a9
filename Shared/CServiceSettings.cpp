#include "CServiceSettings.h"

#include <string>

#include "CBoardSettingsStorage.h"
#include "DesktopSettingsCalls.h"
#include "GuardedText.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"
#include "SettingsSaveBatch.h"
#include "TextConversion.h"

const wchar_t kServiceSettingsDomain[] = L"com.korvix.Registry";

namespace {
// Whether the connection-cable edition of the service runs: never on this platform.
bool IsTethronStarted()
{
    return false;
}

const wchar_t kSourceFile[] = L"Shared/ServiceSettings/CServiceSettings";
}  // namespace

std::atomic<CServiceSettings::HandleMatcher> CServiceSettings::m_pfnHandleMatcher{nullptr};

CServiceSettings::CServiceSettings() : m_bCableEdition(IsTethronStarted()), m_strFTToolXML(L"<no_tool />")
{
    InitializeServiceKey();
}

CServiceSettings::~CServiceSettings()
{
    EmptyBoardList();
}

void CServiceSettings::SetHandleMatcher(HandleMatcher matcher)
{
    m_pfnHandleMatcher.store(matcher);
}

CAtlString CServiceSettings::GetServiceKey() const
{
    return OwnCopy(m_strServiceKey);
}

int CServiceSettings::EffectiveScope(HKEY root) const
{
    return m_bCableEdition ? 1 : ScopeFromRoot(root);
}

HKEY CServiceSettings::BoardRoot() const
{
    return m_bCableEdition ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

CAtlString CServiceSettings::GetRegistryString(HKEY root, CAtlString key, CAtlString valueName,
                                               CAtlString defaultValue, unsigned long* status)
{
    return CBoardSettingsStorage::GetPreferenceString(EffectiveScope(root), key, valueName, defaultValue, status,
                                                      kServiceSettingsDomain);
}

unsigned long CServiceSettings::WriteRegistryString(HKEY root, CAtlString key, CAtlString valueName,
                                                    CAtlString value)
{
    return CBoardSettingsStorage::WritePreferenceString(EffectiveScope(root), key, valueName, value,
                                                        kServiceSettingsDomain);
}

int CServiceSettings::GetRegistryInt(HKEY root, CAtlString key, CAtlString valueName, int defaultValue,
                                     unsigned long* status)
{
    return CBoardSettingsStorage::GetPreferenceInt(EffectiveScope(root), key, valueName, defaultValue, status,
                                                   kServiceSettingsDomain);
}

unsigned long CServiceSettings::WriteRegistryInt(HKEY root, CAtlString key, CAtlString valueName, int value)
{
    return CBoardSettingsStorage::WritePreferenceInt(ScopeFromRoot(root), key, valueName, value,
                                                     kServiceSettingsDomain);
}

unsigned long CServiceSettings::DeleteRegistryInt(HKEY root, CAtlString key, CAtlString valueName)
{
    return CBoardSettingsStorage::DeletePreference(EffectiveScope(root), key, valueName, kServiceSettingsDomain);
}

unsigned long CServiceSettings::DeleteRegistryKey(HKEY root, const wchar_t* key)
{
    return CBoardSettingsStorage::RecursivePreferenceDelete(EffectiveScope(root), CAtlString(key),
                                                            kServiceSettingsDomain);
}

void CServiceSettings::LogReadFailure(const CAtlString& valueName, unsigned long status)
{
    if (status == 0)
        return;
    const unsigned char level = status == 2 ? ZBLOG_DEBUG : ZBLOG_SERVICE;
    ServiceLog(kSourceFile, __LINE__, level, IDS_REGISTRY_READ_FAILED, valueName.GetString(),
               GetLastErrorStringFromDWORD(status).GetString());
}

void CServiceSettings::LogWriteFailure(const CAtlString& valueName, unsigned long status)
{
    if (status == 0)
        return;
    // The store's own account of the failure; the status alone only says "not found".
    const QString cause = LastSettingsError();
    ServiceLog(kSourceFile, __LINE__, ZBLOG_SERVICE, IDS_REGISTRY_WRITE_FAILED, valueName.GetString(),
               (cause.isEmpty() ? GetLastErrorStringFromDWORD(status) : QString2AtlString(cause)).GetString());
}

CServiceSettings::CSaveBatch::~CSaveBatch()
{
    if (m_batch.Finish())
        return;
    LogWriteFailure(L"settings file", kSettingsNotFound);
    CSavedSetting::SetForceWriteAllSettings(true);
}

HKEY CServiceSettings::ServiceRoot(HKEY root) const
{
    return m_bCableEdition ? HKEY_CURRENT_USER : root;
}

CAtlString CServiceSettings::ServicePath(const CAtlString& subkey) const
{
    return GetServiceKey() + L"/" + subkey;
}

unsigned long CServiceSettings::SaveInt(HKEY root, CAtlString subkey, CAtlString valueName, int value)
{
    const unsigned long status = WriteRegistryInt(ServiceRoot(root), ServicePath(subkey), valueName, value);
    LogWriteFailure(valueName, status);
    return status;
}

unsigned long CServiceSettings::SaveString(HKEY root, CAtlString subkey, CAtlString valueName, CAtlString value)
{
    const unsigned long status = WriteRegistryString(ServiceRoot(root), ServicePath(subkey), valueName, value);
    LogWriteFailure(valueName, status);
    return status;
}

int CServiceSettings::LoadInt(HKEY root, CAtlString subkey, CAtlString valueName, int defaultValue)
{
    unsigned long status = 0;
    const int value = GetRegistryInt(ServiceRoot(root), ServicePath(subkey), valueName, defaultValue, &status);
    LogReadFailure(valueName, status);
    return status == 0 ? value : defaultValue;
}

CAtlString CServiceSettings::LoadString(HKEY root, CAtlString subkey, CAtlString valueName, CAtlString defaultValue)
{
    unsigned long status = 0;
    const CAtlString value =
        GetRegistryString(ServiceRoot(root), ServicePath(subkey), valueName, defaultValue, &status);
    LogReadFailure(valueName, status);
    return status == 0 ? value : defaultValue;
}

void CServiceSettings::DeleteInt(HKEY root, CAtlString subkey, CAtlString valueName)
{
    LogReadFailure(valueName, DeleteRegistryInt(ServiceRoot(root), ServicePath(subkey), valueName));
}

CAtlString CServiceSettings::BoardSubkey(int board, const CAtlString& subsection) const
{
    // Built without the formatter: every board value read or written comes here.
    CAtlString subkey(L"Board");
    subkey += std::to_wstring(board).c_str();
    if (!subsection.IsEmpty())
        subkey += L"/" + subsection;
    return subkey;
}

int CServiceSettings::SaveBoardInt(int board, CAtlString key, int value, CAtlString subsection)
{
    return static_cast<int>(SaveInt(BoardRoot(), BoardSubkey(board, subsection), key, value));
}

int CServiceSettings::SaveBoardString(int board, CAtlString key, CAtlString value, CAtlString subsection)
{
    return static_cast<int>(SaveString(BoardRoot(), BoardSubkey(board, subsection), key, value));
}

int CServiceSettings::LoadBoardInt(int board, CAtlString key, int defaultValue, CAtlString subsection)
{
    return LoadInt(BoardRoot(), BoardSubkey(board, subsection), key, defaultValue);
}

CAtlString CServiceSettings::LoadBoardString(int board, CAtlString key, CAtlString defaultValue, CAtlString subsection)
{
    return LoadString(BoardRoot(), BoardSubkey(board, subsection), key, defaultValue);
}

void CServiceSettings::DeleteBoardInt(int board, CAtlString key, CAtlString subsection)
{
    DeleteInt(BoardRoot(), BoardSubkey(board, subsection), key);
}
