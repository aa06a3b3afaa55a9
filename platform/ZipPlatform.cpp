#include "ZipPlatform.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <mutex>

#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace ZipPlatform {

namespace {

// One OEM code page: its number, the ICU converter that implements it and the language codes
// (space-separated) it serves. The first row is the default.
struct OemCodePage
{
    int codePage;
    const char* converter;
    const char* languages;
};

const OemCodePage oemcp_iso639_map[] = {
    {850, "ibm-850_P100-1995",
     "en da de es fi fr it nb no nl pt sv ca cy eu ga gd gl hi is mi ms ro sw va"},
    {932, "ibm-943_P15A-2003", "ja"},
    {936, "windows-936-2000", "zh_cn zh-cn"},
    {950, "ibm-950_P110-1999", "zh_tw zh-tw"},
    {720, "ibm-720_P100-1997", "ar fa"},
    {737, "ibm-737_P100-1997", "el"},
    {852, "ibm-852_P100-1995", "hu cs pl sl sq"},
    {866, "ibm-866_P100-1995", "ru kk mk uk"},
    {949, "windows-949-2000", "ko"},
    {857, "ibm-857_P100-1995", "tr"},
    {775, "ibm-775_P100-1996", "et lt lv"},
    {862, "ibm-862_P100-1995", "he"},
    {874, "windows-874-2000", "th"},
    {0, nullptr, nullptr},
};

// The installed lookup procedure and its context.
struct LookupProc
{
    OEMCPLookupProc procedure = DefaultOEMCPLookupProc;
    void* context = nullptr;
};

std::mutex lookupLock;  // guards _oemcplookup
LookupProc _oemcplookup;

LookupProc InstalledLookup()
{
    std::lock_guard<std::mutex> hold(lookupLock);
    return _oemcplookup;
}

struct ConverterCloser
{
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
typedef std::unique_ptr<UConverter, ConverterCloser> ConverterPtr;

// The table's converter for the code page, the first row's for one outside the table.
ConverterPtr OpenConverter(int codePage)
{
    const char* name = oemcp_iso639_map[0].converter;
    for (const OemCodePage* row = oemcp_iso639_map; row->codePage; ++row)
        if (row->codePage == codePage)
            name = row->converter;
    UErrorCode error = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &error));
    return U_SUCCESS(error) ? std::move(converter) : nullptr;
}

bool Utf32ToUtf16(const wchar_t* wide, int length, std::u16string& out)
{
    const UChar32* source = reinterpret_cast<const UChar32*>(wide);
    UErrorCode error = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strFromUTF32(nullptr, 0, &needed, source, length, &error);
    if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error))
        return false;
    out.resize(static_cast<size_t>(needed));
    error = U_ZERO_ERROR;
    u_strFromUTF32(out.data(), needed, nullptr, source, length, &error);
    return U_SUCCESS(error);
}

// Writes the UTF-32 form into out (outSize characters); returns the characters needed, or -1.
int Utf16ToUtf32(const std::u16string& utf16, wchar_t* out, int outSize)
{
    UErrorCode error = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF32(reinterpret_cast<UChar32*>(out), out ? outSize : 0, &needed, utf16.data(),
                 static_cast<int32_t>(utf16.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR || error == U_STRING_NOT_TERMINATED_WARNING)
        return needed;
    return U_SUCCESS(error) ? needed : -1;
}

bool Utf16ToName(const std::u16string& utf16, CAtlString& name)
{
    const int needed = Utf16ToUtf32(utf16, nullptr, 0);
    if (needed < 0)
        return false;
    CAtlString result;
    if (needed > 0 && Utf16ToUtf32(utf16, result.GetBufferSetLength(needed), needed) != needed)
        return false;
    name = result;
    return true;
}

bool NormalizeToFormC(std::u16string& text)
{
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    if (U_FAILURE(error))
        return false;
    if (unorm2_isNormalized(nfc, text.data(), static_cast<int32_t>(text.size()), &error) &&
        U_SUCCESS(error))
        return true;
    error = U_ZERO_ERROR;
    const int32_t needed = unorm2_normalize(nfc, text.data(), static_cast<int32_t>(text.size()),
                                            nullptr, 0, &error);
    if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error))
        return false;
    std::u16string normal(static_cast<size_t>(needed), u'\0');
    error = U_ZERO_ERROR;
    unorm2_normalize(nfc, text.data(), static_cast<int32_t>(text.size()), normal.data(), needed,
                     &error);
    if (U_FAILURE(error))
        return false;
    text.swap(normal);
    return true;
}

// Each byte one character (0 to 255).
CAtlString BytesAsCharacters(const char* bytes, int length)
{
    CAtlString name;
    if (length > 0) {
        wchar_t* chars = name.GetBufferSetLength(length);
        for (int i = 0; i < length; ++i)
            chars[i] = static_cast<unsigned char>(bytes[i]);
    }
    return name;
}

enum class NameBytes { Plain, Utf8, Other };

// Continuation bytes a UTF-8 lead byte announces; -1 for a byte that begins no sequence.
int Utf8FollowCount(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;
}

NameBytes ClassifyName(const unsigned char* bytes, size_t length)
{
    bool multiByte = false;
    for (size_t i = 0; i < length;) {
        if (bytes[i] >= 0x20 && bytes[i] <= 0x7F) {
            ++i;
            continue;
        }
        const int follow = Utf8FollowCount(bytes[i]);
        if (follow < 0 || i + static_cast<size_t>(follow) >= length)
            return NameBytes::Other;
        for (int k = 1; k <= follow; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF)
                return NameBytes::Other;
        multiByte = true;
        i += static_cast<size_t>(follow) + 1;
    }
    return multiByte ? NameBytes::Utf8 : NameBytes::Plain;
}

bool DecodeUtf8(const char* bytes, int length, std::u16string& out)
{
    UErrorCode error = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strFromUTF8WithSub(nullptr, 0, &needed, bytes, length, 0xFFFD, nullptr, &error);
    if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error))
        return false;
    out.resize(static_cast<size_t>(needed));
    error = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), needed, nullptr, bytes, length, 0xFFFD, nullptr, &error);
    return U_SUCCESS(error);
}

// The code-page bytes as UTF-16; false when the converter cannot be opened or fails.
bool CodePageToUtf16(const char* narrow, int length, int codePage, std::u16string& out)
{
    out.clear();
    if (length < 0)
        length = static_cast<int>(std::strlen(narrow));
    if (length == 0)
        return true;
    ConverterPtr converter = OpenConverter(codePage);
    if (!converter)
        return false;
    UErrorCode error = U_ZERO_ERROR;
    const int32_t needed = ucnv_toUChars(converter.get(), nullptr, 0, narrow, length, &error);
    if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error))
        return false;
    out.resize(static_cast<size_t>(needed));
    error = U_ZERO_ERROR;
    ucnv_toUChars(converter.get(), out.data(), needed, narrow, length, &error);
    return U_SUCCESS(error) || error == U_STRING_NOT_TERMINATED_WARNING;
}

bool IsSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}

// Equal character by character with separator runs matched as one, until either text ends.
bool SameLeadingPath(const wchar_t* a, const wchar_t* b)
{
    while (*a && *b) {
        if (IsSeparator(*a) && IsSeparator(*b)) {
            while (IsSeparator(*a))
                ++a;
            while (IsSeparator(*b))
                ++b;
            continue;
        }
        if (*a++ != *b++)
            return false;
    }
    return true;
}

bool NameFitsCodePage(const char* stored, int length, int codePage,
                      const wchar_t* const* expected, int count)
{
    if (codePage <= 0)
        return false;
    std::u16string utf16;
    if (!CodePageToUtf16(stored, length, codePage, utf16))
        return false;
    CAtlString name;
    if (!Utf16ToName(utf16, name))
        return false;
    for (int i = 0; i < count; ++i)
        if (expected[i] && SameLeadingPath(name, expected[i]))
            return true;
    return false;
}

// Whether one of the space-separated codes begins language, ignoring case.
bool ListedLanguage(const char* codes, const char* language)
{
    for (const char* code = codes; *code;) {
        const size_t n = std::strcspn(code, " ");
        if (strncasecmp(language, code, n) == 0)
            return true;
        code += n;
        code += std::strspn(code, " ");
    }
    return false;
}

}  // namespace

void DefaultOEMCPLookupProc(void*, const char*, int, int* codePage)
{
    if (codePage)
        *codePage = GetPlatformOEMCP();
}

int GetPlatformOEMCP()
{
    return 850;
}

void SetOEMCPLookupProc(OEMCPLookupProc& procedure, void*& context)
{
    std::lock_guard<std::mutex> hold(lookupLock);
    const LookupProc previous = _oemcplookup;
    _oemcplookup.procedure = procedure ? procedure : DefaultOEMCPLookupProc;
    _oemcplookup.context = context;
    procedure = previous.procedure;
    context = previous.context;
}

int ISO639ToOEMCP(const char* language)
{
    if (language)
        for (const OemCodePage* row = oemcp_iso639_map; row->codePage; ++row)
            if (ListedLanguage(row->languages, language))
                return row->codePage;
    return GetPlatformOEMCP();
}

int WideToOEMCP(const wchar_t* wide, int length, int codePage, char* out, int outSize)
{
    if (!wide)
        return 0;
    if (length < 0)
        length = static_cast<int>(std::wcslen(wide));
    if (length == 0)
        return 0;
    std::u16string utf16;
    if (!Utf32ToUtf16(wide, length, utf16))
        return -1;
    ConverterPtr converter = OpenConverter(codePage);
    if (!converter)
        return -1;
    UErrorCode error = U_ZERO_ERROR;
    const int32_t written = ucnv_fromUChars(converter.get(), out, out ? outSize : 0, utf16.data(),
                                            static_cast<int32_t>(utf16.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR || error == U_STRING_NOT_TERMINATED_WARNING)
        return written;
    return U_SUCCESS(error) ? written : -1;
}

int OEMCPToWide(const char* narrow, int length, int codePage, wchar_t* out, int outSize)
{
    if (!narrow)
        return 0;
    std::u16string utf16;
    if (!CodePageToUtf16(narrow, length, codePage, utf16))
        return -1;
    return utf16.empty() ? 0 : Utf16ToUtf32(utf16, out, outSize);
}

int SingleToWide(const std::string& stored, CAtlString& name, int)
{
    if (stored.empty() || stored[0] == '\0') {
        name = BytesAsCharacters(stored.data(), static_cast<int>(stored.size()));
        return name.GetLength();
    }
    const int length = static_cast<int>(std::min(stored.find('\0'), stored.size()));
    const NameBytes kind =
        ClassifyName(reinterpret_cast<const unsigned char*>(stored.data()), length);
    if (kind == NameBytes::Plain) {
        name = BytesAsCharacters(stored.data(), length);
        return name.GetLength();
    }
    std::u16string utf16;
    if (kind == NameBytes::Utf8) {
        if (!DecodeUtf8(stored.data(), length, utf16))
            return -1;
    } else {
        const LookupProc lookup = InstalledLookup();
        int codePage = GetPlatformOEMCP();
        lookup.procedure(lookup.context, stored.data(), length, &codePage);
        if (!CodePageToUtf16(stored.data(), length, codePage, utf16))
            return -1;
        if (utf16.empty()) {
            name.Empty();
            return -1;
        }
    }
    if (!NormalizeToFormC(utf16) || !Utf16ToName(utf16, name))
        return -1;
    return name.GetLength();
}

int WideToSingle(const CAtlString& name, std::string& stored, int)
{
    stored.clear();
    std::u16string utf16;
    if (!Utf32ToUtf16(name.GetString(), name.GetLength(), utf16) || !NormalizeToFormC(utf16))
        return -1;
    UErrorCode error = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8(nullptr, 0, &needed, utf16.data(), static_cast<int32_t>(utf16.size()), &error);
    if (error != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(error))
        return -1;
    stored.resize(static_cast<size_t>(needed));
    error = U_ZERO_ERROR;
    u_strToUTF8(stored.data(), needed, nullptr, utf16.data(), static_cast<int32_t>(utf16.size()),
                &error);
    if (U_FAILURE(error)) {
        stored.clear();
        return -1;
    }
    return needed;
}

int SuggestOEMCP(const char* stored, int length, const wchar_t* const* expected, int count,
                 int first, int second)
{
    if (!stored || !expected)
        return GetPlatformOEMCP();
    if (NameFitsCodePage(stored, length, first, expected, count))
        return first;
    if (second != first && NameFitsCodePage(stored, length, second, expected, count))
        return second;
    for (const OemCodePage* row = oemcp_iso639_map; row->codePage; ++row)
        if (row->codePage != first && row->codePage != second &&
            NameFitsCodePage(stored, length, row->codePage, expected, count))
            return row->codePage;
    return GetPlatformOEMCP();
}

UChar* WCharStringToUCharString(const wchar_t* wide)
{
    std::u16string utf16;
    if (!wide || !*wide || !Utf32ToUtf16(wide, -1, utf16))
        return nullptr;
    UChar* copy = new UChar[utf16.size() + 1];
    std::memcpy(copy, utf16.c_str(), (utf16.size() + 1) * sizeof(UChar));
    return copy;
}

wchar_t* UCharStringToWCharString(const UChar* utf16)
{
    if (!utf16 || !*utf16)
        return nullptr;
    const std::u16string text(utf16);
    const int needed = Utf16ToUtf32(text, nullptr, 0);
    if (needed <= 0)
        return nullptr;
    wchar_t* copy = new wchar_t[static_cast<size_t>(needed) + 1];
    if (Utf16ToUtf32(text, copy, needed) != needed) {
        delete[] copy;
        return nullptr;
    }
    copy[needed] = 0;
    return copy;
}

}  // namespace ZipPlatform
