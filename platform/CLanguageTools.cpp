#include "CLanguageTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "LanguageSetup.h"
#include "LanguagesList.h"
#include "SettingsStore.h"
#include "TextConversion.h"
#include "ZMLocale.h"

namespace {

constexpr unsigned int kEnglishId = 0x1009;

// The machine-scope folder value + "/Languages/languages.xml" when that file is installed.
bool MasterCandidate(const wchar_t* keyPath, const wchar_t* valueName, CAtlString& file)
{
    unsigned long status = 0;
    const CAtlString folder = GetPreferenceString(0, keyPath, valueName, CAtlString(), status, CAtlString());
    file = folder + L"/Languages/languages.xml";
    return !folder.IsEmpty() && LanguagesList::IsInstalledFile(file);
}

// The first entry of the KDE language list, when KDE runs and names one.
CAtlString KdeLanguage()
{
    if (!std::getenv("KDE_FULL_SESSION"))
        return CAtlString();
    const QString file = QFile::decodeName(qgetenv("HOME")) + QStringLiteral("/.kde/share/config/kdeglobals");
    const QString languages = QSettings(file, QSettings::NativeFormat).value(QStringLiteral("Locale/Language")).toString();
    return languages.isEmpty() ? CAtlString() : CAtlString(languages.split(QLatin1Char(':')).first());
}

// The language setup's product group of the running program.
CAtlString ProductKey()
{
    const QString application = QCoreApplication::applicationName();
    if (ZMLocale::GetProjectName() == QLatin1String("Quillon") || application == QLatin1String("ZENTA Quillon") ||
        application == QLatin1String("quillon"))
        return L"Quillon";
    return L"ZENTA Board";
}

}  // namespace

unsigned int CLanguageTools::AsciiHexToLangID(const CAtlString& text)
{
    unsigned int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const int digit = LanguagesList::HexDigitValue(text[i]);
        if (digit < 0)
            return 0;
        value = value * 16 + static_cast<unsigned int>(digit);
    }
    return value;
}

unsigned int CLanguageTools::GetLangId(const CAtlString& text)
{
    return AsciiHexToLangID(text);
}

CAtlString& CLanguageTools::OverrideFolder()
{
    static CAtlString folder;
    return folder;
}

CAtlString CLanguageTools::GetOverridePath()
{
    return OverrideFolder();
}

void CLanguageTools::OverrideLanguagesXMLPath(const CAtlString& folder)
{
    OverrideFolder() = folder;
}

void CLanguageTools::ResetOverrideLanguagesXMLPath()
{
    OverrideFolder().Empty();
}

CAtlString CLanguageTools::GetMasterLanguagesXMLFile()
{
    if (!OverrideFolder().IsEmpty())
        return OverrideFolder() + L"/languages.xml";
    CAtlString file;
    if (MasterCandidate(L"Software\\ZENTA Technologies\\Language Setup", L"Path", file) ||
        MasterCandidate(L"Software\\ZENTA Technologies\\Quillon Software\\Install Information", L"QuillonExePath", file) ||
        MasterCandidate(L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information", L"Drivers Directory",
                        file))
        return file;
    return CAtlString();
}

CAtlString CLanguageTools::GetAttributeFromLanguagesXML(const CAtlString& value, const CAtlString& keyAttribute,
                                                        const CAtlString& wantedAttribute)
{
    CAtlString answer = value;
    try {
        TiXmlDocument installed;
        TiXmlDocument master;
        const TiXmlDocument* list = nullptr;
        if (LanguagesList::Load(LanguagesList::InstalledLanguagesXMLFile(), installed, TIXML_ENCODING_UTF8))
            list = &installed;
        else if (LanguagesList::Load(GetMasterLanguagesXMLFile(), master, TIXML_ENCODING_UTF8))
            list = &master;
        if (list)
            LanguagesList::FindAttribute(*list, value, keyAttribute, wantedAttribute, LanguagesList::Match::Last,
                                         answer);
    } catch (const std::exception&) {
        return value;
    }
    return answer;
}

CAtlString CLanguageTools::GetAttributeFromLanguagesXML(unsigned int id, const CAtlString& wantedAttribute)
{
    return GetAttributeFromLanguagesXML(LanguagesList::IdText(id), L"ID", wantedAttribute);
}

CAtlString CLanguageTools::GetLangCode(const CAtlString& idText)
{
    CAtlString padded = idText;
    while (padded.GetLength() < 4)
        padded = L"0" + padded;
    return GetAttributeFromLanguagesXML(padded, L"ID", L"Code");
}

CAtlString CLanguageTools::GetLangDescription(unsigned int id)
{
    return GetAttributeFromLanguagesXML(id, L"NativeName");
}

CAtlString CLanguageTools::GetLocaleName(unsigned int id)
{
    return GetAttributeFromLanguagesXML(id, L"Code");
}

void CLanguageTools::GetZENTALanguageList(const CAtlString& folder, CAtlArray<LANG_INFO>& list)
{
    // The path class turns the backslashes into slashes.
    const CZentaFilePath listFile(folder + L"\\Languages\\" + L"languages.xml");
    if (!listFile.FileExists())
        return;
    try {
        TiXmlDocument document;
        {
            LanguagesList::CondenseWhiteSpaceScope condensed(true);
            if (!LanguagesList::Load(listFile.GetFilePathString(), document, TIXML_ENCODING_UNKNOWN))
                return;
        }
        const TiXmlElement* root = document.RootElement();
        if (!root)
            return;
        const CZentaDirectoryPath listFolder = listFile.GetDirectoryPath();
        for (const TiXmlElement* entry = root->FirstChildElement(); entry;
             entry = entry->NextSiblingElement()) {
            unsigned int id = 0;
            const char* idText = entry->Attribute("ID");
            if (!idText || std::sscanf(idText, "%x", &id) != 1 || id == 0)
                continue;
            LANG_INFO info;
            info.languageId = id;
            info.localeCode = LanguagesList::Attribute(*entry, "Code");
            info.installed = listFolder.CreateFilePath(info.localeCode + L".xml").FileExists();
            info.nativeName = GetLangDescription(id);
            list.Add(info);
        }
    } catch (const std::exception&) {
    }
}

int CLanguageTools::GetInstalledLanguages(const CAtlString& folder, CAtlArray<LANG_INFO>* list)
{
    if (!list)
        return -1;
    CAtlArray<LANG_INFO> all;
    GetZENTALanguageList(folder, all);
    list->RemoveAll();
    LANG_INFO english;
    english.languageId = kEnglishId;
    english.installed = true;
    english.nativeName = L"English(US)";
    english.localeCode = L"en_US";
    list->Add(english);
    for (unsigned i = 0; i < all.GetCount(); ++i)
        if (all[i].installed)
            list->Add(all[i]);
    return static_cast<int>(list->GetCount());
}

unsigned int CLanguageTools::GetSystemLanguageID()
{
    unsigned long status = 0;
    CAtlString candidate = GetPreferenceStringFromLanguageSetup(1, ProductKey(), L"LanguageID", CAtlString(), status);
    if (candidate.IsEmpty()) {
        CAtlString code = KdeLanguage();
        if (!code.IsEmpty())
            GetSupportedLocaleCode(code, code);
        else
            GetSystemLocale(code);
        candidate = GetAttributeFromLanguagesXML(code, L"Code", L"ID");
    }
    const unsigned int id = AsciiHexToLangID(candidate);
    return id < 1 ? kEnglishId : id;
}
