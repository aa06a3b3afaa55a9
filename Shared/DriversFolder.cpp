#include "DriversFolder.h"

#include "CAppPathUtils.h"
#include "SettingsStore.h"

namespace {

const wchar_t kInstallInformationKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";

CAtlString DriversFolder(const wchar_t* builtInDefault)
{
    unsigned long status = 0;
    CAtlString folder = GetPreferenceString(0, kInstallInformationKey, L"Drivers Directory", CAtlString(), status,
                                            CAtlString());
    const bool stored = !folder.IsEmpty();
    if (!stored)
        folder = CAppPathUtils::GetAppDirectory();
    if (folder.IsEmpty())
        folder = builtInDefault;
    if (folder.GetLength() > 0 && folder[folder.GetLength() - 1] == L'/')
        folder.Truncate(folder.GetLength() - 1);
    if (stored && !folder.IsEmpty() && folder.Right(4) != L"/bin")
        folder += L"/bin";
    return folder;
}

}  // namespace

CAtlString GetDriversExecutablePath()
{
    return DriversFolder(L"/opt/ZENTA Technologies/ZENTA Board Drivers");
}

CAtlString GetDriversAndDiagnosticsPath()
{
    return DriversFolder(L"/usr/local/ZENTA Technologies/ZENTA Board Drivers");
}
