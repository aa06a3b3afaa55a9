#pragma once
// Win32 and CRT string, number, user and error helpers over wide (UTF-32) text.

#include <cstddef>
#include <cstring>

#include "WinDefs.h"

// wcslen, wcscpy, wcscat.
int lstrlen(const wchar_t* text);
wchar_t* lstrcpy(wchar_t* dst, const wchar_t* src);
wchar_t* lstrcat(wchar_t* dst, const wchar_t* src);
// Copies at most n - 1 characters and always terminates (when n > 0); returns dst.
wchar_t* lstrcpyn(wchar_t* dst, const wchar_t* src, int n);
// Case-insensitive comparison through the global locale's tolower; the difference of the first
// differing lowered characters. A null a: 0 when b is null too, else 1; a null b: -1.
int lstrcmpi(const wchar_t* a, const wchar_t* b);

// Radix 8 (unsigned octal), 10 (signed decimal) or 16 (lower-case hexadecimal) with a
// terminator; 12 characters always suffice. Another radix or a null buf: null, nothing written.
wchar_t* _itow(int value, wchar_t* buf, int radix);
// Reads a leading 0x/0X as hexadecimal and a leading 0 as octal.
int _wtoi(const wchar_t* text);
float _wcstof(const wchar_t* text);

// The login name ($LOGNAME, decoded from UTF-8). TRUE when it fits: copied with a terminator
// and *size = length + 1. Otherwise FALSE and *size unchanged.
BOOL GetUserName(wchar_t* buf, DWORD* size);

// One process-wide last-error value; no emulated function sets it.
DWORD GetLastError();
void SetLastError(DWORD value);
HRESULT GetLastErrorAsHRESULT();

inline void ZeroMemory(void* p, size_t n)
{
    memset(p, 0, n);
}

// True for any non-null pointer; size and access are not checked.
BOOL AfxIsValidAddress(const void* p, size_t n, BOOL writable = TRUE);
BOOL AtlIsValidAddress(const void* p, size_t n, BOOL writable = TRUE);
