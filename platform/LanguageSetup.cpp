#include "LanguageSetup.h"

#include <QApplication>
#include <QLocale>

#include <exception>
#include <memory>

#include "CLanguageTools.h"
#include "CQStringFallback.h"
#include "CResourceManagerFactory.h"
#include "LanguagesList.h"
#include "SettingsStore.h"
#include "TextConversion.h"
#include "ZMLocale.h"

namespace {

const QString kOrganisation = QStringLiteral("ZENTA Technologies");
const QString kLanguageSetup = QStringLiteral("Language Setup");

// The language setup's settings of a scope.
std::unique_ptr<SettingsStore> LanguageSetupStore(int scope)
{
    return CreateQSettingsObject(scope, kOrganisation, kLanguageSetup);
}

// Loads the process translator with the catalogue; false for an empty or unreadable one.
bool LoadCatalogue(const QString& localeCode, const QString& catalogue, const QString& folder)
{
    return !catalogue.isEmpty() && ZMLocale::m_translator.load(localeCode, catalogue, folder);
}

// folder + name when the folder is set and the file is installed there.
bool MasterCandidate(const SettingsStore& store, const QString& key, const QString& name, CAtlString& file)
{
    const QString folder = store.value(key).toString();
    file = CAtlString(folder + name);
    return !folder.isEmpty() && LanguagesList::IsInstalledFile(file);
}

}  // namespace

unsigned int AsciiHexToLangID(const CAtlString& text)
{
    unsigned int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const int digit = LanguagesList::HexDigitValue(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<unsigned int>(digit);
    }
    return value;
}

unsigned int GetLangId(const CAtlString& localeCode)
{
    return AsciiHexToLangID(GetAttributeFromLanguagesXML(localeCode, L"Code", L"ID"));
}

CAtlString GetAttributeFromLanguagesXML(const CAtlString& value, const CAtlString& keyAttribute,
                                        const CAtlString& wantedAttribute)
{
    CAtlString answer;
    try {
        TiXmlDocument master;
        TiXmlDocument installed;
        const TiXmlDocument* list = nullptr;
        if (LanguagesList::Load(GetMasterLanguagesXMLFile(), master, TIXML_ENCODING_UTF8))
            list = &master;
        else if (LanguagesList::Load(LanguagesList::InstalledLanguagesXMLFile(), installed, TIXML_ENCODING_UTF8))
            list = &installed;
        if (!list)
            return value;
        LanguagesList::FindAttribute(*list, value, keyAttribute, wantedAttribute, LanguagesList::Match::First, answer);
    } catch (const std::exception&) {
        return value;
    }
    return answer;
}

CAtlString GetAttributeFromLanguagesXML(unsigned int id, const CAtlString& wantedAttribute)
{
    return GetAttributeFromLanguagesXML(LanguagesList::IdText(id), L"ID", wantedAttribute);
}

CAtlString GetMasterLanguagesXMLFile()
{
    const std::unique_ptr<SettingsStore> store = LanguageSetupStore(0);
    CAtlString file;
    if (MasterCandidate(*store, QStringLiteral("Path"), QStringLiteral("/Languages/languages.xml"), file) ||
        MasterCandidate(*store, QStringLiteral("Quillon/LanguagesFolder"), QStringLiteral("/languages.xml"), file) ||
        MasterCandidate(*store, QStringLiteral("ZENTA Board/LanguagesFolder"), QStringLiteral("/languages.xml"), file))
        return file;
    return CAtlString();
}

void GetInstallPath(const CAtlString& key, CAtlString& out)
{
    const std::unique_ptr<SettingsStore> store = CreateQSettingsObject(0, kOrganisation, QString());
    out = store->value(QStringLiteral("Software/") + AtlString2QString(key)).toString();
}

CAtlString GetPreferenceStringFromLanguageSetup(int scope, const CAtlString& keyPath, const CAtlString& valueName,
                                                const CAtlString& defaultValue, unsigned long& status)
{
    return GetPreferenceString(SettingsNames{kOrganisation, kLanguageSetup}, scope, keyPath, valueName, defaultValue,
                               status);
}

void GetSupportedLocaleCode(const CAtlString& localeName, CAtlString& out)
{
    QString name = AtlString2QString(localeName);
    if (name == QLatin1String("C")) {
        out = L"en_CA";
        return;
    }
    if (name == QLatin1String("no_NO"))
        name = QStringLiteral("nb_NO");
    CQStringFallback supported(QLatin1Char('_'), QStringLiteral("en_US"));
    supported.SetSupportedStringList(AtlString2QString(GetMasterLanguagesXMLFile()));
    out = supported.QStringFallback(name);
}

int GetSystemLocale(CAtlString& out)
{
    GetSupportedLocaleCode(QLocale::system().name(), out);
    return 1;
}

bool StoreLanguageInLanguageSetup(const CAtlString& product, unsigned int id)
{
    const std::unique_ptr<SettingsStore> store = LanguageSetupStore(1);
    const QString group = AtlString2QString(product) + QLatin1Char('/');
    const QString text = AtlString2QString(LanguagesList::IdText(id));
    bool stored = true;
    for (const char* name : {"LanguageID", "LanguageId"})
        stored = store->setValue(group + QLatin1String(name), text) && stored;
    return stored;
}

void GetLangCodeInLanguageSetup(const CAtlString& product, CAtlString& out)
{
    if (!ZMLocale::GetOverrideLocale().isEmpty()) {
        out = ZMLocale::GetOverrideLocale();
        return;
    }
    const std::unique_ptr<SettingsStore> store = LanguageSetupStore(1);
    const QString text = store->value(AtlString2QString(product) + QStringLiteral("/LanguageId")).toString();
    const unsigned int id = CLanguageTools::AsciiHexToLangID(text);
    if (id != 0)
        out = CLanguageTools::GetLocaleName(id);
    else
        GetSystemLocale(out);
}

bool InstallTranslator(const QString& localeCode, const QString& catalogue, const QString& folder,
                       QApplication& application)
{
    return LoadCatalogue(localeCode, catalogue, folder) && InstallLoadedTranslator(application);
}

bool InstallLoadedTranslator(QApplication& application)
{
    QStringsTranslator& translator = ZMLocale::m_translator;
    // Installed once: a second install would list the same translator twice.
    application.removeTranslator(&translator);
    return application.installTranslator(&translator);
}

bool ReadTranslator(eZentaAppGroup group, CAtlString catalogue)
{
    CAtlString folder;
    CAtlString code;
    switch (group) {
    case ZENTA_APP_GROUP_DRIVERS:
        if (catalogue.IsEmpty())
            catalogue = L"Mirelund";
        GetInstallPath(L"ZENTA Technologies/ZENTA Board Drivers/Install Information/Drivers Directory", folder);
        folder += L"/Languages/";
        GetLangCodeInLanguageSetup(L"ZENTA Board", code);
        break;
    case ZENTA_APP_GROUP_QUILLON:
        if (catalogue.IsEmpty())
            catalogue = L"Quillon";
        GetInstallPath(L"ZENTA Technologies/Quillon Software/Install Information/QuillonExePath", folder);
        folder += catalogue == L"Quillon" ? L"/bin/Quillon/resources/Languages/" : L"/Languages/";
        GetLangCodeInLanguageSetup(L"Quillon", code);
        break;
    default:
        return false;
    }
    return LoadCatalogue(AtlString2QString(code), AtlString2QString(catalogue), AtlString2QString(folder));
}

bool LoadTranslator(eZentaAppGroup group, QApplication& application, CAtlString catalogue)
{
    return ReadTranslator(group, catalogue) && InstallLoadedTranslator(application);
}

QString GetTranslatedString(const char* sourceText, const char*)
{
    return AtlString2QString(CResourceManagerFactory::GetResourceManager()->GetTranslatedString(sourceText, nullptr));
}
