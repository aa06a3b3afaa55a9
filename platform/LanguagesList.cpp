#include "LanguagesList.h"

#include <string>

#include "CAppPathUtils.h"
#include "CAtlStringA.h"
#include "ClientFile.h"
#include "CZentaFilePath.h"
#include "TextConversion.h"
#include "XmlTextParse.h"

namespace LanguagesList {

CAtlString InstalledLanguagesFolder()
{
    const CAtlString programFolder = CAppPathUtils::GetAppDirectory();
    const int slash = programFolder.ReverseFind(L'/');
    if (programFolder.IsEmpty() || slash < 0)
        return CAtlString();
    return programFolder.Left(slash) + L"/Languages";
}

CAtlString InstalledLanguagesXMLFile()
{
    const CAtlString folder = InstalledLanguagesFolder();
    return folder.IsEmpty() ? CAtlString() : folder + L"/languages.xml";
}

int HexDigitValue(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'f')
        return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}

CAtlString IdText(unsigned int id)
{
    CAtlString text;
    text.Format(L"%.4X", id);
    return text;
}

bool IsInstalledFile(const CAtlString& path)
{
    return !path.IsEmpty() && path[0] == L'/' && CZentaFilePath(path).FileExists();
}

bool Load(const CAtlString& path, TiXmlDocument& document, TiXmlEncoding encoding)
{
    if (path.IsEmpty() || path[0] != L'/')
        return false;
    std::string text;
    if (!ReadClientFile(path, kMaxLanguageFileBytes, &text, nullptr, ClientFileOwners::kUserOrRoot) ||
        text.empty())
        return false;
    return ParseXmlText(document, text.data(), text.size(), encoding);
}

CAtlString Attribute(const TiXmlElement& entry, const char* name)
{
    const char* value = entry.Attribute(name);
    return value ? CAtlString(value) : CAtlString();
}

bool FindAttribute(const TiXmlDocument& document, const CAtlString& value, const CAtlString& key,
                   const CAtlString& wanted, Match match, CAtlString& out)
{
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return false;
    const CAtlStringA keyName(AtlString2QString(key));
    const CAtlStringA wantedName(AtlString2QString(wanted));
    bool found = false;
    for (const TiXmlElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        if (Attribute(*entry, keyName).CompareNoCase(value) != 0)
            continue;
        out = Attribute(*entry, wantedName);
        found = true;
        if (match == Match::First)
            break;
    }
    return found;
}

CondenseWhiteSpaceScope::CondenseWhiteSpaceScope(bool condense) : m_previous(TiXmlBase::IsWhiteSpaceCondensed())
{
    TiXmlBase::SetCondenseWhiteSpace(condense);
}

CondenseWhiteSpaceScope::~CondenseWhiteSpaceScope()
{
    TiXmlBase::SetCondenseWhiteSpace(m_previous);
}

}  // namespace LanguagesList
