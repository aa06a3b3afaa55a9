// Firmware records of the settings database: the version and file of the firmware an attached
// device should carry, from the firmware information file of the drivers folder.

#include "CServiceSettings.h"

#include <cerrno>
#include <climits>
#include <cwchar>

#include "CAppPathUtils.h"
#include "CBoardToolsLauncher.h"
#include "FirmwareInfoFile.h"

namespace {

const wchar_t kVersionKey[] = L"VER";
const wchar_t kDefaultVersion[] = L"0.0";
const wchar_t kFileNameKey[] = L"FWFILENAME";

// The folder below "Firmware" that holds a device's firmware files.
const wchar_t* FirmwareSubfolder(const CAtlString& section)
{
    if (section == L"QBAR_MASTER2" || section == L"QBAR_MASTER3")
        return L"Quintrel";
    if (section == L"RT920")
        return L"RT920";
    if (section == L"ZB6")
        return L"ZB6";
    if (section == L"ZBD")
        return L"ZBD";
    return L"Kavio";
}

CAtlString FirmwareFolder()
{
    return CBoardToolsLauncher().GetDriversAndDiagnosticsPath() + L"/Firmware/";
}

// The leading decimal number of a part of a version text; 0 when there is none.
int VersionNumber(const CAtlString& part)
{
    errno = 0;
    const long value = std::wcstol(part.GetString(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return value < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(value);
}

// Takes the text before the first "." as the part and leaves what follows it in rest. Without a
// ".", the part is empty when the whole text stays (first part), else the whole text.
CAtlString TakeVersionPart(CAtlString& rest, bool wholeWhenUndotted)
{
    const int dot = rest.Find(L'.');
    if (dot >= 0) {
        const CAtlString part = rest.Left(dot);
        rest = rest.Mid(dot + 1);
        return part;
    }
    if (!wholeWhenUndotted)
        return CAtlString();
    CAtlString part = rest;
    rest.Empty();
    return part;
}

void Deliver(int* output, const CAtlString& part)
{
    if (output != nullptr)
        *output = VersionNumber(part);
}

}  // namespace

CAtlString CServiceSettings::GetFwKavioIniFile()
{
    CAtlString folder = CBoardToolsLauncher().GetDriversAndDiagnosticsPath();
    if (folder.IsEmpty())
        folder = CAppPathUtils::GetAppDirectory();
    return folder + L"/Firmware/FIRMWARE.ini";
}

CAtlString CServiceSettings::GetUpgradingFwDeviceInfo(CAtlString section)
{
    return CFirmwareInfoFile(GetFwKavioIniFile()).GetString(section, kVersionKey, kDefaultVersion);
}

void CServiceSettings::GetUpgradingFwDeviceInfo(CAtlString section, int* first, int* second, int* third,
                                                int* fourth, CAtlString* path)
{
    const CFirmwareInfoFile file(GetFwKavioIniFile());
    CAtlString rest = file.GetString(section, kVersionKey, kDefaultVersion);
    const CAtlString part1 = TakeVersionPart(rest, false);
    const CAtlString part2 = TakeVersionPart(rest, true);
    const CAtlString part3 = TakeVersionPart(rest, true);
    Deliver(first, part1);
    Deliver(second, part2);
    Deliver(third, part3);
    Deliver(fourth, rest);
    if (path != nullptr)
        *path = FirmwareFolder() + FirmwareSubfolder(section) + L"/" +
                file.GetString(section, kFileNameKey, CAtlString());
}

void CServiceSettings::GetUpgradingFwDeviceInfo(CAtlString section, int* first, int* second, CAtlString* path)
{
    GetUpgradingFwDeviceInfo(section, first, second, nullptr, nullptr, path);
}

CAtlString CServiceSettings::GetUpgradingFwFileName(CAtlString section)
{
    const CFirmwareInfoFile file(GetFwKavioIniFile());
    return FirmwareFolder() + L"Arbalor/" + file.GetString(section, kFileNameKey, CAtlString());
}
