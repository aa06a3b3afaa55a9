#include "CResourceManagerLinux.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CFileManipulator.h"
#include "CLanguageTools.h"
#include "LanguagesList.h"
#include "TextConversion.h"

namespace {

bool IsSeparator(char16_t ch)
{
    return ch == u'=' || ch == u';' || ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == 0;
}

// The position after the comment that starts at position (a '/' followed by '*' or '/'): past "*/", or at
// the line feed that ends a line comment; count when the data ends first.
int SkipComment(const char16_t* data, int count, int position)
{
    const bool block = data[position + 1] == u'*';
    for (int i = position + 2; i < count; ++i) {
        if (block && data[i] == u'*' && i + 1 < count && data[i + 1] == u'/')
            return i + 2;
        if (!block && data[i] == u'\n')
            return i;
    }
    return count;
}

bool StartsComment(const char16_t* data, int count, int position)
{
    return data[position] == u'/' && position + 1 < count && (data[position + 1] == u'*' || data[position + 1] == u'/');
}

// The 16-bit units of a catalogue file, byte-order mark included.
std::vector<char16_t> ReadUnits(const CZentaFilePath& file)
{
    unsigned char* bytes = nullptr;
    const long long size = CFileManipulator::ReadFileIntoBuffer(file, &bytes);
    const std::unique_ptr<unsigned char[]> owner(bytes);
    std::vector<char16_t> units;
    if (size < 2 || size > INT32_MAX)
        return units;
    const int length = static_cast<int>(size);
    if (bytes[0] == 0xFE && bytes[1] == 0xFF && length % 2 == 0)
        CResourceManagerLinux::_SwapBytes(bytes, length);
    units.resize(static_cast<size_t>(length / 2));
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return units;
}

}  // namespace

bool CResourceManagerLinux::Initialize(unsigned int languageId, const CAtlString& folder, const CAtlString& catalogue)
{
    const bool sameLanguage = m_hasLanguage && languageId == m_languageId;
    m_languageId = languageId;
    m_hasLanguage = true;
    // Catalogues are read from installed folders only, never relative to the current folder.
    if (folder.IsEmpty() || folder[0] != L'/')
        return false;
    const bool folderExists = _InitLocale(folder);
    const HRESULT loaded = _LoadResources(m_languageFolder, catalogue, sameLanguage);
    return folderExists && loaded == S_OK;
}

bool CResourceManagerLinux::_InitLocale(const CAtlString& folder)
{
    m_localeCode = CLanguageTools::GetLocaleName(m_languageId);
    m_languageFolder = CZentaDirectoryPath(folder + m_localeCode);
    return m_languageFolder.DirectoryExists();
}

HRESULT CResourceManagerLinux::_LoadResources(const CZentaDirectoryPath& languageFolder, const CAtlString& catalogue,
                                              bool keep)
{
    if (!keep) {
        m_translations.RemoveAll();
        m_sources.RemoveAll();
    }
    const CZentaFilePath file = languageFolder.CreateFilePath(catalogue + L".strings");
    if (!file.FileExists() || file.IsDirectory())
        return E_INVALIDARG;
    const std::vector<char16_t> units = ReadUnits(file);
    AddPairs(units.data(), static_cast<int>(units.size()));
    return S_OK;
}

void CResourceManagerLinux::AddPairs(const char16_t* data, int count)
{
    int position = 1;  // after the byte-order mark
    while (position >= 0 && position < count) {
        CAtlString source;
        CAtlString translation;
        position = _GetToken(data, count, position, source);
        if (position < 0)
            break;
        position = _GetToken(data, count, position, translation);
        if (source.IsEmpty())
            continue;
        m_translations.SetAt(source, translation);
        // An empty translation stands for the source itself; it names no source of its own.
        if (!translation.IsEmpty())
            m_sources.SetAt(translation, source);
    }
}

CAtlString CResourceManagerLinux::GetTranslatedString(const char* text, const char* context)
{
    return GetTranslatedString(CAtlString(text ? text : ""), context);
}

CAtlString CResourceManagerLinux::GetTranslatedString(const CAtlString& text, const char*)
{
    CAtlString translation;
    if (m_translations.Lookup(text, translation) && !translation.IsEmpty())
        return translation;
    return text;
}

CAtlString CResourceManagerLinux::GetTranslatedDate(const char* date)
{
    const QDate day = QDate::fromString(QString::fromUtf8(date ? date : ""), QStringLiteral("yyyy-M-d"));
    return QString2AtlString(QLocale().toString(day, QLocale::LongFormat));
}

CAtlString CResourceManagerLinux::GetUnTranslatedString(const CAtlString& text)
{
    CAtlString source;
    return m_sources.Lookup(text, source) ? source : text;
}

int CResourceManagerLinux::_GetToken(const char16_t* data, int count, int start, CAtlString& token)
{
    std::wstring text;
    bool quoted = false;
    bool present = false;  // a quote makes even an empty token count
    const auto add = [&text](wchar_t ch) {
        if (static_cast<int>(text.size()) < kMaxTokenLength)
            text += ch;
    };
    int position = start;
    while (position < count) {
        const char16_t ch = data[position];
        if (quoted) {
            ++position;
            if (ch == u'"') {
                quoted = false;
            } else if (ch == u'\\') {
                const int escaped = _GetEscapedCharacter(data, count, position);
                if (escaped >= 0)
                    add(static_cast<wchar_t>(escaped));
            } else {
                add(ch);
            }
        } else if (StartsComment(data, count, position)) {
            position = SkipComment(data, count, position);
        } else if (IsSeparator(ch)) {
            ++position;
            if (!text.empty() || present) {
                token = CAtlString(text.c_str(), static_cast<int>(text.size()));
                return position;
            }
        } else {
            ++position;
            if (ch == u'"')
                quoted = present = true;
            else
                add(ch);
        }
    }
    token = CAtlString(text.c_str(), static_cast<int>(text.size()));
    return -1;
}

int CResourceManagerLinux::_GetEscapedCharacter(const char16_t* data, int count, int& position)
{
    if (position >= count)
        return -1;
    const char16_t letter = data[position++];
    switch (letter) {
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    case u'u': {
        int value = 0;
        for (int shift = 12; shift >= 0 && position < count; shift -= 4) {
            const int digit = _GetHexValue(data[position++]);
            if (digit >= 0)
                value += digit << shift;
        }
        return value;
    }
    default:
        return letter;  // '"', '\\' and any other character stand for themselves
    }
}

int CResourceManagerLinux::_GetHexValue(char16_t ch)
{
    return LanguagesList::HexDigitValue(static_cast<wchar_t>(ch));
}

int CResourceManagerLinux::_SwapBytes(unsigned char* data, int length)
{
    if (length % 2 != 0)
        return 0;
    for (int i = 0; i + 1 < length; i += 2)
        std::swap(data[i], data[i + 1]);
    return length;
}

int GetString(const wchar_t* buffer, int index, int count, wchar_t* line, int capacity)
{
    if (index < 0 || index >= count)
        return -1;
    int stored = 0;
    for (int i = index; i < count; ++i) {
        const wchar_t ch = buffer[i];
        if (ch == L'\n') {
            if (i > index && buffer[i - 1] == L'\r' && stored > 0)
                --stored;
            if (capacity > 0)
                line[stored] = 0;
            return i + 1;
        }
        if (stored < capacity - 1)
            line[stored++] = ch;
        else if (stored > 0)
            line[stored - 1] = ch;
    }
    if (capacity > 0)
        line[stored] = 0;
    return -1;
}
