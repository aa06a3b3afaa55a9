#pragma once
// Text conversions of the ATL emulation. Wide text is already the OLE text type, so the
// wide-to-wide forms hand their argument back; narrow text is UTF-8, decoded strictly.

#include "OleAuto.h"

#include <cstddef>

inline LPWSTR T2OLE(LPWSTR text) { return text; }
inline LPCWSTR T2OLE(LPCWSTR text) { return text; }
inline LPWSTR OLE2T(LPWSTR text) { return text; }
inline LPCWSTR OLE2T(LPCWSTR text) { return text; }
inline LPWSTR W2OLE(LPWSTR text) { return text; }
inline LPCWSTR W2OLE(LPCWSTR text) { return text; }
inline LPWSTR OLE2W(LPWSTR text) { return text; }
inline LPCWSTR OLE2W(LPCWSTR text) { return text; }
inline LPWSTR T2W(LPWSTR text) { return text; }
inline LPCWSTR T2W(LPCWSTR text) { return text; }
inline LPWSTR W2T(LPWSTR text) { return text; }
inline LPCWSTR W2T(LPCWSTR text) { return text; }
inline LPCWSTR T2COLE(LPCWSTR text) { return text; }
inline LPCWSTR OLE2CT(LPCWSTR text) { return text; }
inline LPCWSTR W2COLE(LPCWSTR text) { return text; }
inline LPCWSTR OLE2CW(LPCWSTR text) { return text; }
inline LPCWSTR T2CW(LPCWSTR text) { return text; }
inline LPCWSTR W2CT(LPCWSTR text) { return text; }

// SysAllocString(text).
BSTR W2BSTR(LPCWSTR text);
BSTR T2BSTR(LPCWSTR text);
BSTR OLE2BSTR(LPCWSTR text);

// A new BSTR of the characters decoded from n UTF-8 bytes; decoding stops at the first illegal
// or truncated sequence. Null for a null text.
BSTR A2WBSTR(const char* utf8, int n);
// A2WBSTR(utf8, strlen(utf8)).
BSTR A2WBSTR(const char* utf8);
BSTR A2BSTR(const char* utf8);

// *out = 0, then decodes at most n bytes into at most n characters; adds no terminator of its
// own. Returns out.
LPWSTR AtlA2WHelper(LPWSTR out, const char* utf8, int n);
// *out = 0, then encodes at most n characters into at most n UTF-8 bytes; adds no terminator of
// its own. Returns out.
LPSTR AtlW2AHelper(LPSTR out, LPCWSTR text, int n);

// wcslen, wcscpy and wcscat; the last two return dst.
size_t ocslen(LPCWSTR text);
LPWSTR ocscpy(LPWSTR dst, LPCWSTR src);
LPWSTR ocscat(LPWSTR dst, LPCWSTR src);
