#include "AtlConv.h"

#include "TextConversion.h"

#include <cstring>
#include <cwchar>
#include <vector>

BSTR W2BSTR(LPCWSTR text)
{
    return SysAllocString(text);
}

BSTR T2BSTR(LPCWSTR text)
{
    return SysAllocString(text);
}

BSTR OLE2BSTR(LPCWSTR text)
{
    return SysAllocString(text);
}

BSTR A2WBSTR(const char* utf8, int n)
{
    if (!utf8)
        return nullptr;
    std::vector<wchar_t> decoded(n > 0 ? n : 0);
    const int count = CAtoWCA32(utf8, decoded.data(), n);
    return SysAllocStringLen(decoded.data(), static_cast<UINT>(count));
}

BSTR A2WBSTR(const char* utf8)
{
    if (!utf8)
        return nullptr;
    return A2WBSTR(utf8, static_cast<int>(std::strlen(utf8)));
}

BSTR A2BSTR(const char* utf8)
{
    return A2WBSTR(utf8);
}

LPWSTR AtlA2WHelper(LPWSTR out, const char* utf8, int n)
{
    if (!out)
        return out;
    *out = 0;
    if (utf8)
        CAtoWCA32(utf8, out, n);
    return out;
}

LPSTR AtlW2AHelper(LPSTR out, LPCWSTR text, int n)
{
    if (!out)
        return out;
    *out = 0;
    if (text)
        WCA32toCA(text, out, n);
    return out;
}

size_t ocslen(LPCWSTR text)
{
    return std::wcslen(text);
}

LPWSTR ocscpy(LPWSTR dst, LPCWSTR src)
{
    return std::wcscpy(dst, src);
}

LPWSTR ocscat(LPWSTR dst, LPCWSTR src)
{
    return std::wcscat(dst, src);
}
