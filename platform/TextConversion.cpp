#include "TextConversion.h"

#include "CAtlString.h"
#include "ConvertUTF.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";
constexpr int kReplacementSize = 3;

bool IsSurrogate(wchar_t c)
{
    return c >= UNI_SUR_HIGH_START && c <= UNI_SUR_LOW_END;
}

// Encodes up to n characters into at most room bytes, U+FFFD for a surrogate; stops before a
// character that does not fit. Returns the bytes written.
int EncodeBounded(const wchar_t* text, int n, char* out, int room)
{
    const UTF32* source = text;
    const UTF32* const sourceEnd = text + n;
    UTF8* target = reinterpret_cast<UTF8*>(out);
    UTF8* const targetEnd = target + room;
    while (source < sourceEnd) {
        if (ConvertUTF32toUTF8(&source, sourceEnd, &target, targetEnd, strictConversion) != sourceIllegal)
            break;
        if (targetEnd - target < kReplacementSize)
            break;
        target = std::copy(kReplacementUtf8, kReplacementUtf8 + kReplacementSize, target);
        ++source;
    }
    return static_cast<int>(target - reinterpret_cast<UTF8*>(out));
}

int DecodeUtf16(const unsigned short* text, int units, wchar_t* out)
{
    const UTF16* source = text;
    UTF32* target = out;
    ConvertUTF16toUTF32(&source, text + units, &target, out + units, strictConversion);
    return static_cast<int>(target - out);
}

template <typename T>
T* MallocArray(size_t count)
{
    return static_cast<T*>(std::malloc(count * sizeof(T)));
}

// A new array with the C library's locale conversion of the text; null when it cannot convert.
template <typename From, typename To, size_t (*convert)(To*, const From*, size_t)>
void LocaleCopy(const From* text, To** out)
{
    *out = nullptr;
    if (!text)
        return;
    const size_t n = convert(nullptr, text, 0);
    if (n == static_cast<size_t>(-1))
        return;
    *out = new To[n + 1];
    convert(*out, text, n + 1);
}

}  // namespace

namespace Utf8Text {

int EncodedLength(const wchar_t* text, int n)
{
    long long bytes = 0;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<unsigned int>(text[i]);
        if (v < 0x80)
            bytes += 1;
        else if (v < 0x800)
            bytes += 2;
        else if (v < 0x10000 || v > 0x1FFFFF)
            bytes += 3;
        else
            bytes += 4;
    }
    return AtlStringCheckedLength(bytes);
}

int Encode(const wchar_t* text, int n, char* out)
{
    return EncodeBounded(text, n, out, EncodedLength(text, n));
}

}  // namespace Utf8Text

int CAtoWCA32(const char* utf8, wchar_t* out, int n)
{
    if (n <= 0 || !utf8)
        return 0;
    const UTF8* source = reinterpret_cast<const UTF8*>(utf8);
    UTF32* target = out;
    ConvertUTF8toUTF32(&source, source + n, &target, out + n, strictConversion);
    return static_cast<int>(target - out);
}

void WCA32toCA(const wchar_t* text, char* out, int n)
{
    if (n <= 0 || !text)
        return;
    EncodeBounded(text, static_cast<int>(wcsnlen(text, n)), out, n);
}

int MultiByteLength(const wchar_t* text)
{
    return text ? Utf8Text::EncodedLength(text, StringLenAny(text)) : 0;
}

char* makeCAfromWCA32(const wchar_t* text)
{
    const int n = StringLenAny(text);
    const int size = MultiByteLength(text);
    char* copy = MallocArray<char>(size + 1);
    if (copy)
        copy[Utf8Text::Encode(text, n, copy)] = 0;
    return copy;
}

wchar_t* makeWCA32fromCA(const char* utf8)
{
    const size_t n = utf8 ? std::strlen(utf8) : 0;
    wchar_t* copy = MallocArray<wchar_t>(n + 1);
    if (copy)
        copy[CAtoWCA32(utf8, copy, AtlStringCheckedLength(static_cast<long long>(n)))] = 0;
    return copy;
}

wchar_t* makeWCA32fromCA_wrap(const char* utf8)
{
    return makeWCA32fromCA(utf8);
}

wchar_t* makeWCA32fromUTF16(const unsigned short* text)
{
    const int units = StringLenAny(text);
    if (units == 0)
        return nullptr;
    wchar_t* copy = MallocArray<wchar_t>(static_cast<size_t>(units) + 1);
    if (copy)
        copy[DecodeUtf16(text, units, copy)] = 0;
    return copy;
}

unsigned short* makeUTF16fromUTF32(const wchar_t* text)
{
    if (!text)
        return nullptr;
    size_t units = 0;
    const wchar_t* end = text;
    for (; *end; ++end) {
        const auto v = static_cast<unsigned int>(*end);
        if (IsSurrogate(*end) || v > UNI_MAX_LEGAL_UTF32)
            return nullptr;
        units += v < 0x10000 ? 1 : 2;
    }
    unsigned short* copy = MallocArray<unsigned short>(units + 1);
    if (!copy)
        return nullptr;
    const UTF32* source = text;
    UTF16* target = copy;
    ConvertUTF32toUTF16(&source, end, &target, copy + units, strictConversion);
    *target = 0;
    return copy;
}

void UTF8ToUnicode(const char* utf8, wchar_t** out)
{
    *out = nullptr;
    if (!utf8)
        return;
    const int n = AtlStringCheckedLength(static_cast<long long>(std::strlen(utf8)));
    *out = new wchar_t[static_cast<size_t>(n) + 1];
    (*out)[CAtoWCA32(utf8, *out, n)] = 0;
}

void UnicodeToUTF8(const wchar_t* text, char** out)
{
    *out = nullptr;
    if (!text)
        return;
    const int n = StringLenAny(text);
    const size_t room = 5 * static_cast<size_t>(n) + 5;
    *out = new char[room];
    (*out)[Utf8Text::Encode(text, n, *out)] = 0;
}

void MultiByteToUnicode(const char* text, wchar_t** out)
{
    LocaleCopy<char, wchar_t, std::mbstowcs>(text, out);
}

void UnicodeToMultiByte(const wchar_t* text, char** out)
{
    LocaleCopy<wchar_t, char, std::wcstombs>(text, out);
}

int MultiByteToWideChar(UINT, DWORD, const char* src, int srcLen, wchar_t* dst, int dstLen)
{
    if (!src || srcLen < -1 || srcLen == 0 || dstLen < 0)
        return 0;
    if (srcLen == -1) {
        const size_t length = std::strlen(src);
        if (length == 0)
            return 0;
        srcLen = static_cast<int>(std::min<size_t>(length, INT_MAX));
    }
    std::mbstate_t state{};
    const char* cursor = src;
    if (dstLen == 0)  // the C library's error value plus 1 gives 0
        return static_cast<int>(std::mbsrtowcs(nullptr, &cursor, 0, &state) + 1);
    if (!dst)
        return 0;
    const size_t limit = static_cast<size_t>(std::min(srcLen, dstLen));
    return static_cast<int>(std::mbsrtowcs(dst, &cursor, limit, &state));
}

int WideCharToMultiByte(UINT, DWORD, const wchar_t* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefaultChar)
{
    if (defaultChar && usedDefaultChar)
        *usedDefaultChar = FALSE;
    if (!src || srcLen == 0 || srcLen < -1 || (srcLen == -1 && !*src) || dstLen < 0)
        return 0;
    std::mbstate_t state{};
    const wchar_t* cursor = src;
    if (dstLen == 0)
        return static_cast<int>(std::wcsrtombs(nullptr, &cursor, 0, &state) + 1);
    if (!dst)
        return 0;
    return static_cast<int>(std::wcsrtombs(dst, &cursor, static_cast<size_t>(dstLen), &state));
}

int StringLenW(const wchar_t* text)
{
    return static_cast<int>(std::wcslen(text));
}

wchar_t* StringCopyW(wchar_t* dst, const wchar_t* src)
{
    return std::wcscpy(dst, src);
}

wchar_t* StringNCopyW(wchar_t* dst, const wchar_t* src, int n)
{
    // A null source counts as the empty text.
    return n > 0 ? std::wcsncpy(dst, src ? src : L"", static_cast<size_t>(n)) : dst;
}

CAtlStringA QString2AtlStringA(const QString& q)
{
    return CAtlStringA(q);
}

CAtlString QString2AtlString(const QString& q)
{
    return CAtlString(q);
}

QString AtlString2QString(const CAtlString& s)
{
    return s;
}

QString ZBSDKStringW2QString(CZBSDKStringT<wchar_t>& s)
{
    return s.m_pszString ? QString::fromWCharArray(s.m_pszString) : QString();
}

CZBSDKStringT<wchar_t> QString2ZBSDKStringW(const QString& q)
{
    if (q.isNull())
        return CZBSDKStringT<wchar_t>();
    const std::wstring wide = q.toStdWString();
    wchar_t* copy = new wchar_t[static_cast<size_t>(ZBSDKStringLenW(wide.c_str())) + 1];
    ZBSDKStringCopyW(copy, wide.c_str());
    return CZBSDKStringT<wchar_t>(copy);
}

unsigned short Bytes2UnsignedShort(const unsigned char* p)
{
    return static_cast<unsigned short>(p[0] * 256u + p[1]);
}

unsigned int Bytes2UnsignedInt(const unsigned char* p)
{
    return (static_cast<unsigned int>(p[0]) << 24) | (static_cast<unsigned int>(p[1]) << 16) |
           (static_cast<unsigned int>(p[2]) << 8) | p[3];
}
