#include "AppInfoHelper.h"

#include <QPixmap>
#include <QString>
#include <QUrl>

#include "AppHelpers.h"
#include "BuildStrings.h"
#include "CBoardToolsLauncher.h"
#include "CResourceManager.h"
#include "SettingsStore.h"

namespace {

const wchar_t kDomain[] = L"com.zentatechnologies";
const wchar_t kDriversKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kCableDriversKey[] =
    L"Software\\ZENTA Technologies\\Tethron\\HKLM\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information";
const wchar_t kTableKey[] = L"Software\\ZENTA Technologies\\ZENTA Table\\Install Information";
const wchar_t kAssembloKey[] = L"Software\\ZENTA Technologies\\ZENTA Assemblo";
const wchar_t kCableAssembloKey[] = L"Software\\ZENTA Technologies\\Tethron\\HKLM\\ZENTA Technologies\\ZENTA Assemblo";

CAtlString Read(const wchar_t* key, const wchar_t* value, const CAtlString& fallback = CAtlString(), int scope = 0)
{
    unsigned long status = 0;
    return GetPreferenceString(scope, key, value, fallback, status, kDomain);
}

// The drivers' install information: the cable edition keeps it in scope 1, under its own key.
CAtlString ReadDrivers(const wchar_t* value)
{
    const bool cable = IsTethronStarted();
    return Read(cable ? kCableDriversKey : kDriversKey, value, CAtlString(), cable ? 1 : 0);
}

// The meeting-room product keeps its values under its current version's install information; the
// version is always read below the plain key.
CAtlString ReadAssemblo(const wchar_t* base, const wchar_t* value)
{
    const CAtlString version = Read(kAssembloKey, L"Current Version", L"Version 1.1");
    return Read(CAtlString(base) + L"\\" + version + L"\\Install Information", value);
}

}  // namespace

QString GetVersionFromFile(QWidget*)
{
    return QString::fromLatin1("%1%2").arg(QString::fromLatin1(buildVersionNumber()), QString::fromLatin1(buildDate()));
}

CAtlString GetDriverInstallVersion()
{
    return ReadDrivers(L"Drivers Version");
}

CAtlString GetInstallPath()
{
    return ReadDrivers(L"Drivers Directory");
}

CAtlString GetExecutablePath()
{
    return GetInstallPath() + L"/bin";
}

CAtlString GetSupportWebAddress()
{
    return Read(kDriversKey, L"Support Web Address");
}

CAtlString GetSupportEmailAddress()
{
    return Read(kDriversKey, L"Support E-mail Address");
}

CAtlString GetSupportTelephone()
{
    return Read(kDriversKey, L"Support Telephone");
}

CAtlString GetSupportPostalAddress()
{
    return Read(kDriversKey, L"Support Postal Address");
}

CAtlString GetEducationAddress()
{
    return Read(kDriversKey, L"Education Address");
}

CAtlString GetSupportPage(const char* path)
{
    const QString site = GetSupportWebAddress();
    if (site.isEmpty())
        return CAtlString();
    return CAtlString(QUrl(site).resolved(QUrl(QString::fromLatin1(path))).toString());
}

CAtlString GetQuillonInstallVersion()
{
    return Read(L"Software\\ZENTA Technologies\\Quillon Software\\Install Information", L"Quillon Version",
                CAtlString(CResourceManager::LoadStringFromID(252)));
}

CAtlString GetAssembloInstallVersion()
{
    return ReadAssemblo(kAssembloKey, L"InstallVersion");
}

CAtlString GetAssembloPath()
{
    return ReadAssemblo(IsTethronStarted() ? kCableAssembloKey : kAssembloKey, L"App Path");
}

bool IsAssembloInstallation()
{
    return !GetAssembloPath().IsEmpty();
}

CAtlString GetZENTATableSoftwareVersion()
{
    return Read(kTableKey, L"Install Version");
}

CAtlString GetZENTATableSoftwareInstallPath()
{
    return Read(kTableKey, L"Install Path");
}

bool IsVorkelInstalled()
{
    return !Read(L"Software\\ZENTA Technologies\\Vorkel\\Install Information", L"VorkelPath").IsEmpty();
}

CAtlString GetZENTAHubKR470Version()
{
    return Read(L"Software\\ZENTA Technologies\\ZENTA Hub KR470", L"ImageVersion");
}

bool IsHubKR470()
{
    return !GetZENTAHubKR470Version().IsEmpty();
}

bool IsPedagonInstalled()
{
    return false;
}

bool IsAdobeInstalled()
{
    return true;
}

void RurevedudShortcutOnDesktop(bool) {}

bool IsApplicationRunning(CAtlString name, CAtlString)
{
    return GetProcessInstanceCount(name) > 1;
}

QPixmap CreateFileImage(QString, QSize size)
{
    return artwork::Pixmap(QStringLiteral(":/Tunewell/ConfigureTools"), 1.0)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
