#pragma once
// Translations of one language from ".strings" catalogues: "<languages folder>/<locale code>/<catalogue>.strings".
//
// A catalogue is UTF-16 with a byte-order mark (FE FF and an even length: big-endian, else
// little-endian); the first unit is skipped and every unit is one character. Its tokens come in pairs,
// source text then translation. Outside quotes "=", ";", space, tab, CR, LF and NUL separate tokens,
// "/*...*/" and "//...<LF>" are comments. A double quote switches quoting (a quoted token counts even
// when empty); inside quotes \" \\ \n \r \t and \uXXXX are escapes and any other escaped character
// stands for itself. A token keeps at most 10239 characters.

#include "CAtlMap.h"
#include "CAtlString.h"
#include "CZentaDirectoryPath.h"
#include "IZentaResourceManager.h"
#include "WinDefs.h"

class CResourceManagerLinux : public IZentaResourceManager {
public:
    static constexpr int kMaxTokenLength = 10239;

    CResourceManagerLinux() = default;
    CResourceManagerLinux(const CResourceManagerLinux&) = delete;
    CResourceManagerLinux& operator=(const CResourceManagerLinux&) = delete;

    // Loads the catalogue of the language from the languages folder (an absolute path). A different
    // language than before starts from empty maps; the same one adds to them. True when the language's
    // folder exists and the catalogue was read.
    bool Initialize(unsigned int languageId, const CAtlString& folder, const CAtlString& catalogue);

    CAtlString GetTranslatedString(const char* text, const char* context) override;
    CAtlString GetTranslatedString(const CAtlString& text, const char* context) override;
    CAtlString GetTranslatedDate(const char* date) override;
    CAtlString GetUnTranslatedString(const CAtlString& text) override;

    unsigned int getLanguage() const { return m_languageId; }

    // The next token from start: its characters in token and the position after the separator that
    // ended it, or -1 when the data ended (token then holds what was read).
    static int _GetToken(const char16_t* data, int count, int start, CAtlString& token);
    // The character of the escape whose letter is at position (just after the backslash); position moves
    // past the escape. -1 when the data ends there.
    static int _GetEscapedCharacter(const char16_t* data, int count, int& position);
    // The value of a hexadecimal digit; -1 for any other character.
    static int _GetHexValue(char16_t ch);
    // Swaps the bytes of every 16-bit unit; the length, or 0 (and nothing swapped) for an odd length.
    static int _SwapBytes(unsigned char* data, int length);

private:
    // The locale code of the language id and its folder below the languages folder; whether it exists.
    bool _InitLocale(const CAtlString& folder);
    // Reads the catalogue into the maps (emptied first unless keep). E_INVALIDARG when it is missing.
    HRESULT _LoadResources(const CZentaDirectoryPath& languageFolder, const CAtlString& catalogue, bool keep);
    void AddPairs(const char16_t* data, int count);

    unsigned int m_languageId = 0;
    bool m_hasLanguage = false;
    CAtlString m_localeCode;
    CZentaDirectoryPath m_languageFolder;
    CAtlMap<CAtlString, CAtlString> m_translations;  // source -> translation
    CAtlMap<CAtlString, CAtlString> m_sources;       // translation -> source
};

// Copies the characters from index up to the next line feed into line (at most capacity - 1 of them;
// later ones overwrite the last stored position), drops a CR just before the line feed and ends line with
// a zero. The index after the line feed, or -1 when index is not below count or no line feed comes
// before count.
int GetString(const wchar_t* buffer, int index, int count, wchar_t* line, int capacity);
