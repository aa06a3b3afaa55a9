#pragma once
// Wrappers over the UTF conversions, the locale conversions, small wide-text helpers and the
// bridges between Qt strings, the string classes and the SDK's wide string.
// Wide text is a zero-terminated wchar_t array (UTF-32); conversions to UTF-8 write U+FFFD for
// a surrogate code point. All functions are reentrant.

#include "WinDefs.h"
#include "ZBSDKString.h"

#include <QString>

class CAtlString;
class CAtlStringA;

// Decodes at most n UTF-8 bytes into at most n characters (strict); no terminator.
// Returns the number of characters written (0 for n <= 0).
int CAtoWCA32(const char* utf8, wchar_t* out, int n);
// Encodes at most n characters into at most n UTF-8 bytes; no terminator.
void WCA32toCA(const wchar_t* text, char* out, int n);
// UTF-8 bytes the text needs (3 for a surrogate or a value above U+1FFFFF); 0 for null.
int MultiByteLength(const wchar_t* text);

// New copies from malloc; the caller frees them with free.
char* makeCAfromWCA32(const wchar_t* text);
wchar_t* makeWCA32fromCA(const char* utf8);
wchar_t* makeWCA32fromCA_wrap(const char* utf8);
// Null for an empty text.
wchar_t* makeWCA32fromUTF16(const unsigned short* text);
// Null when the text holds a surrogate code point or a value above U+10FFFF.
unsigned short* makeUTF16fromUTF32(const wchar_t* text);

// New arrays from new[] (null for a null input); the caller frees them with delete[].
void UTF8ToUnicode(const char* utf8, wchar_t** out);
void UnicodeToUTF8(const wchar_t* text, char** out);
// The C library's locale conversions; *out stays null when the locale cannot convert the text.
void MultiByteToUnicode(const char* text, wchar_t** out);
void UnicodeToMultiByte(const wchar_t* text, char** out);

// The emulated Win32 conversions, over the current locale (code page and flags ignored).
// dstLen = 0 gives the size needed including the terminator; -1 for an unconvertible text.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, wchar_t* dst,
                        int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* src, int srcLen, char* dst,
                        int dstLen, const char* defaultChar, BOOL* usedDefaultChar);

// Length of a text; 0 for null.
template <typename Ch>
int StringLenAny(const Ch* text)
{
    int n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}

// Copies the text with its terminator; a null source gives an empty text.
template <typename Ch>
Ch* StringCopyAny(Ch* dst, const Ch* src)
{
    const int m = StringLenAny(src);
    for (int i = 0; i < m; ++i)
        dst[i] = src[i];
    dst[m] = 0;
    return dst;
}

// Copies n characters: the text and its terminator, zero-filled up to n; cut at n without a
// terminator when the text is longer.
template <typename Ch>
Ch* StringNCopyAny(Ch* dst, const Ch* src, int n)
{
    const int m = StringLenAny(src);
    for (int i = 0; i < n; ++i)
        dst[i] = i < m ? src[i] : Ch(0);
    return dst;
}

int StringLenW(const wchar_t* text);
wchar_t* StringCopyW(wchar_t* dst, const wchar_t* src);
wchar_t* StringNCopyW(wchar_t* dst, const wchar_t* src, int n);

CAtlStringA QString2AtlStringA(const QString& q);
CAtlString QString2AtlString(const QString& q);
QString AtlString2QString(const CAtlString& s);

// A null character pointer gives a null Qt string.
QString ZBSDKStringW2QString(CZBSDKStringT<wchar_t>& s);
// The null Qt string gives an SDK string with a null pointer.
CZBSDKStringT<wchar_t> QString2ZBSDKStringW(const QString& q);

// Big-endian readers.
unsigned short Bytes2UnsignedShort(const unsigned char* p);
unsigned int Bytes2UnsignedInt(const unsigned char* p);

// The string classes' UTF-8 encoder over a counted wide text (U+FFFD for surrogates).
namespace Utf8Text {
// Bytes the n characters need.
int EncodedLength(const wchar_t* text, int n);
// Writes exactly EncodedLength(text, n) bytes to out (no terminator); returns that count.
int Encode(const wchar_t* text, int n, char* out);
}
