#pragma once
// Length-prefixed wide strings (BSTR): a 32-bit byte count, the characters, a zero character.
// The block starts 4 bytes before the characters and comes from the array allocator.

#include "WinDefs.h"

typedef wchar_t* BSTR;

// A new BSTR of n characters copied from text (zeros when text is null). Null when n characters
// do not fit a 32-bit byte count.
BSTR SysAllocStringLen(const OLECHAR* text, UINT n);
// Null for a null text, otherwise SysAllocStringLen(text, wcslen(text)).
BSTR SysAllocString(const OLECHAR* text);
// A block whose count is n bytes, holding the n bytes (zeros when bytes is null) and then zeros.
BSTR SysAllocStringByteLen(const char* bytes, UINT n);
// *pp = SysAllocStringLen(text, n), freeing the old string afterwards (text may point into it).
// TRUE; FALSE for a null pp.
int SysReAllocStringLen(BSTR* pp, const OLECHAR* text, UINT n);
// *pp = SysAllocString(text), freeing the old string afterwards. TRUE; FALSE for a null pp.
int SysReAllocString(BSTR* pp, const OLECHAR* text);
// Frees the block of a non-null BSTR.
void SysFreeString(BSTR b);
// The count / 4 and the count; 0 for null.
UINT SysStringLen(BSTR b);
UINT SysStringByteLen(BSTR b);
