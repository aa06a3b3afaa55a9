#include "ZMLocale.h"

#include <QApplication>

#include "CZENTALanguageSettingsCache.h"
#include "LanguageSetup.h"
#include "LanguagesList.h"
#include "SettingsStore.h"
#include "TextConversion.h"

QStringsTranslator ZMLocale::m_translator;
QString ZMLocale::_ProjectName;
QString ZMLocale::_overrideLocale;

namespace {

// The settings value of a scope, with the names in force.
QString ReadValue(int scope, const QString& keyPath, const QString& valueName)
{
    unsigned long status = 0;
    return AtlString2QString(GetPreferenceString(scope, keyPath, valueName, CAtlString(), status, CAtlString()));
}

QString CacheLocaleCode()
{
    return AtlString2QString(CZENTALanguageSettingsCache::GetInstance(CAtlString())->GetCurrentUserLanguageLocaleCode());
}

}  // namespace

QString ZMLocale::GetProjectName()
{
    return _ProjectName;
}

void ZMLocale::SetProjectName(const QString& name)
{
    _ProjectName = name;
}

void ZMLocale::OverrideLocale(const QString& code)
{
    _overrideLocale = code;
}

QString ZMLocale::GetOverrideLocale()
{
    return _overrideLocale;
}

void ZMLocale::AdjustTitlebarLayoutDirection(QWidget*)
{
}

QString ZMLocale::GetCurrentLocaleDirName(const QString&)
{
    CAtlString code;
    GetSystemLocale(code);
    return AtlString2QString(code);
}

QString ZMLocale::GetCurrentLocaleDirName(bool useLanguageSettings)
{
    if (!_overrideLocale.isEmpty())
        return _overrideLocale;
    return useLanguageSettings ? CacheLocaleCode() : GetCurrentLocaleDirName(QString());
}

bool ZMLocale::LoadTranslator(const QString& catalogue, QApplication& application)
{
    QString folder = ReadValue(0, QStringLiteral("Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information"),
                               QStringLiteral("Drivers Directory"));
    if (folder.isEmpty())
        return false;
    folder += QStringLiteral("/Languages/");
    const QString code = GetCurrentLocaleDirName(true);
    const bool installed = InstallTranslator(code, catalogue, folder, application);
    SetLayoutDirection(code, application);
    return installed;
}

bool ZMLocale::GetPathForApp(QString& out, const QString& keyPath, const QString& valueName)
{
    out = ReadValue(0, keyPath, valueName);
    if (out.isEmpty())
        out = ReadValue(1, keyPath, valueName);
    return !out.isEmpty();
}

void ZMLocale::GetLocaleNameForApp(QString& out, const QString& keyPath, const QString& valueName)
{
    unsigned long status = 0;
    const int id = GetPreferenceInt(1, keyPath, valueName, 0, status, CAtlString());
    CAtlString code;
    if (status == kSettingsOk)
        code = GetAttributeFromLanguagesXML(static_cast<unsigned int>(id), L"Code");
    else
        GetSystemLocale(code);
    out = AtlString2QString(code);
}

bool ZMLocale::LoadExplicitTranslator(const QString& keyPath, const QString&, const QString& catalogue,
                                      QApplication& application)
{
    QString folder;
    if (!GetPathForApp(folder, keyPath, QStringLiteral("LanguagesFolder")))
        return false;
    const QString code = CacheLocaleCode();
    if (InstallTranslator(code, catalogue, folder, application)) {
        SetLayoutDirection(code, application);
        return true;
    }
    if (code.startsWith(QLatin1String("en"))) {
        application.setLayoutDirection(Qt::LeftToRight);
        return true;
    }
    return false;
}

bool ZMLocale::LoadExplicitTranslator(const QString& folder, const QString& catalogue, QApplication& application,
                                      bool useLanguageSettings)
{
    const QString code = GetCurrentLocaleDirName(useLanguageSettings);
    const bool installed = InstallTranslator(code, catalogue, folder, application);
    SetLayoutDirection(code, application);
    return installed;
}

bool ZMLocale::LoadDefaultTranslator(const QString& catalogue, QApplication& application, bool useLanguageSettings)
{
    const QString folder = AtlString2QString(LanguagesList::InstalledLanguagesFolder());
    if (folder.isEmpty())
        return false;
    return LoadExplicitTranslator(folder + QLatin1Char('/'), catalogue, application, useLanguageSettings);
}

void ZMLocale::SetLayoutDirection(const QString& localeCode, QApplication& application)
{
    const bool rightToLeft = GetAttributeFromLanguagesXML(localeCode, L"Code", L"RightToLeft") == L"1";
    application.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}
