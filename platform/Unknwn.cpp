#include "Unknwn.h"

#include "AtlConv.h"

#include <cstdio>
#include <cstring>

const _GUID IID_IUnknown = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x46}};

bool IsEqualGUID(const _GUID& a, const _GUID& b)
{
    return std::memcmp(&a, &b, sizeof(_GUID)) == 0;
}

bool operator==(const _GUID& a, const _GUID& b)
{
    return IsEqualGUID(a, b);
}

bool InlineIsEqualGUID(const _GUID& a, const _GUID& b)
{
    // Four equal 32-bit words are sixteen equal bytes.
    return IsEqualGUID(a, b);
}

bool InlineIsEqualUnknown(const _GUID& g)
{
    return IsEqualGUID(g, IID_IUnknown);
}

HRESULT StringFromCLSID(const _GUID& g, wchar_t** out)
{
    if (!out)
        return E_POINTER;
    constexpr int kLength = 38;
    char text[kLength + 1];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                  static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    wchar_t* wide = new wchar_t[kLength + 1];
    AtlA2WHelper(wide, text, kLength + 1);
    *out = wide;
    return S_OK;
}
