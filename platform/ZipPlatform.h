#pragma once
// The code-page layer under the zip kit: stored entry names to wide strings and back, through
// ICU. Names are written as UTF-8 in Unicode normal form C; a stored name that is not UTF-8 is
// read in the OEM code page that the installed lookup procedure names (850 by default).
// Code pages are Windows/DOS numbers; those of the built-in table map onto ICU converters.

#include <string>

#include "CAtlString.h"

#include <unicode/umachine.h>

namespace ZipPlatform {

// Writes the code page in which the stored name bytes (name, length) are to be read.
typedef void (*OEMCPLookupProc)(void* context, const char* name, int length, int* codePage);

// Always answers 850.
void DefaultOEMCPLookupProc(void* context, const char* name, int length, int* codePage);

// 850.
int GetPlatformOEMCP();

// Installs procedure and context (the default procedure for a null one) and hands the previous
// pair back through the same references. Process-wide.
void SetOEMCPLookupProc(OEMCPLookupProc& procedure, void*& context);

// The OEM code page of the first table row one of whose language codes begins language,
// ignoring case ("zh_CN.UTF-8" gives 936); 850 when none does.
int ISO639ToOEMCP(const char* language);

// Converts length characters (all up to the terminator when negative) into the code page; a
// code page outside the table uses the 850 converter. Returns the bytes written, or the bytes
// needed when out is null or too small; 0 for an empty input; -1 when the converter cannot be
// opened or the conversion fails. No terminator is promised.
int WideToOEMCP(const wchar_t* wide, int length, int codePage, char* out, int outSize);
// The reverse direction; counts are characters. The same converter choice and results.
int OEMCPToWide(const char* narrow, int length, int codePage, wchar_t* out, int outSize);

// The stored name bytes as a wide name: plain ASCII byte for byte, well-formed UTF-8 decoded,
// anything else read in the looked-up code page; non-ASCII names come out in normal form C.
// Returns the name's length, or -1 (name emptied when the conversion yields nothing, unchanged
// when it fails). codePage is not used.
int SingleToWide(const std::string& stored, CAtlString& name, int codePage = 0);
// The name in normal form C as UTF-8 bytes without a terminator. Returns the byte count, or -1
// with stored emptied when the name cannot be encoded. codePage is not used.
int WideToSingle(const CAtlString& name, std::string& stored, int codePage = 0);

// The code page in which the stored name reads as one of the count expected names ('/' and '\'
// alike, runs of them as one, one name a beginning of the other suffices). Tried in order:
// first, second, then the table's code pages; 850 when none fits.
int SuggestOEMCP(const char* stored, int length, const wchar_t* const* expected, int count,
                 int first, int second);

// New terminated copies converted between UTF-32 and UTF-16; null for a null or empty input or
// a text that cannot be converted. The caller frees them with delete[].
UChar* WCharStringToUCharString(const wchar_t* wide);
wchar_t* UCharStringToWCharString(const UChar* utf16);

}  // namespace ZipPlatform
