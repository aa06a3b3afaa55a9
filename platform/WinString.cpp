#include "WinString.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <locale>

#include "CAtlString.h"

namespace {

std::atomic<DWORD> g_lastError{0};

}  // namespace

int lstrlen(const wchar_t* text)
{
    return static_cast<int>(wcslen(text));
}

wchar_t* lstrcpy(wchar_t* dst, const wchar_t* src)
{
    return wcscpy(dst, src);
}

wchar_t* lstrcat(wchar_t* dst, const wchar_t* src)
{
    return wcscat(dst, src);
}

wchar_t* lstrcpyn(wchar_t* dst, const wchar_t* src, int n)
{
    if (n <= 0)
        return dst;
    int i = 0;
    for (; i < n - 1 && src[i] != 0; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

int lstrcmpi(const wchar_t* a, const wchar_t* b)
{
    if (a == nullptr)
        return b == nullptr ? 0 : 1;
    if (b == nullptr)
        return -1;
    const std::locale locale;
    for (;; ++a, ++b) {
        const wchar_t la = std::tolower(*a, locale);
        const wchar_t lb = std::tolower(*b, locale);
        if (la != lb || la == 0)
            return static_cast<int>(la) - static_cast<int>(lb);
    }
}

wchar_t* _itow(int value, wchar_t* buf, int radix)
{
    constexpr size_t kRoom = 12;  // "-2147483648" and "37777777777" with their terminators
    if (buf == nullptr)
        return nullptr;
    const unsigned bits = static_cast<unsigned>(value);
    switch (radix) {
    case 8: swprintf(buf, kRoom, L"%o", bits); return buf;
    case 10: swprintf(buf, kRoom, L"%d", value); return buf;
    case 16: swprintf(buf, kRoom, L"%x", bits); return buf;
    default: return nullptr;
    }
}

int _wtoi(const wchar_t* text)
{
    return static_cast<int>(wcstol(text, nullptr, 0));
}

float _wcstof(const wchar_t* text)
{
    return wcstof(text, nullptr);
}

BOOL GetUserName(wchar_t* buf, DWORD* size)
{
    if (buf == nullptr || size == nullptr)
        return FALSE;
    const CAtlString name(getenv("LOGNAME"));
    const DWORD length = static_cast<DWORD>(name.GetLength());
    if (length >= *size)
        return FALSE;
    wmemcpy(buf, name.GetString(), length + 1);
    *size = length + 1;
    return TRUE;
}

DWORD GetLastError()
{
    return g_lastError.load(std::memory_order_relaxed);
}

void SetLastError(DWORD value)
{
    g_lastError.store(value, std::memory_order_relaxed);
}

HRESULT GetLastErrorAsHRESULT()
{
    return HRESULT_FROM_WIN32(static_cast<int32_t>(GetLastError()));
}

BOOL AfxIsValidAddress(const void* p, size_t, BOOL)
{
    return p != nullptr;
}

BOOL AtlIsValidAddress(const void* p, size_t, BOOL)
{
    return p != nullptr;
}
