#include "OleAuto.h"

#include <cstring>
#include <cwchar>
#include <limits>

namespace {

constexpr size_t kCountSize = sizeof(uint32_t);

// The block behind a BSTR: the count field and then the payload.
unsigned char* BlockOf(BSTR b)
{
    return reinterpret_cast<unsigned char*>(b) - kCountSize;
}

// A zeroed block with the count field set to byteCount and room for the payload and a whole
// zero wide character after it. Returns the pointer behind the count.
BSTR AllocBlock(UINT byteCount)
{
    const size_t size = kCountSize + size_t{byteCount} + sizeof(wchar_t);
    unsigned char* block = new unsigned char[size]();
    const uint32_t count = byteCount;
    std::memcpy(block, &count, kCountSize);
    return reinterpret_cast<BSTR>(block + kCountSize);
}

uint32_t CountOf(BSTR b)
{
    uint32_t count;
    std::memcpy(&count, BlockOf(b), kCountSize);
    return count;
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT n)
{
    if (n > std::numeric_limits<uint32_t>::max() / sizeof(wchar_t))
        return nullptr;
    BSTR b = AllocBlock(static_cast<UINT>(n * sizeof(wchar_t)));
    if (text && n > 0)
        std::wmemcpy(b, text, n);
    return b;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT n)
{
    BSTR b = AllocBlock(n);
    if (bytes && n > 0)
        std::memcpy(b, bytes, n);
    return b;
}

int SysReAllocStringLen(BSTR* pp, const OLECHAR* text, UINT n)
{
    if (!pp)
        return FALSE;
    BSTR old = *pp;
    *pp = SysAllocStringLen(text, n);
    SysFreeString(old);
    return TRUE;
}

int SysReAllocString(BSTR* pp, const OLECHAR* text)
{
    if (!pp)
        return FALSE;
    BSTR old = *pp;
    *pp = SysAllocString(text);
    SysFreeString(old);
    return TRUE;
}

void SysFreeString(BSTR b)
{
    if (b)
        delete[] BlockOf(b);
}

UINT SysStringLen(BSTR b)
{
    return b ? CountOf(b) / sizeof(wchar_t) : 0;
}

UINT SysStringByteLen(BSTR b)
{
    return b ? CountOf(b) : 0;
}
