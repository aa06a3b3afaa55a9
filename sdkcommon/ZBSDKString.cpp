#include "ZBSDKString.h"

#include <cstring>
#include <cwchar>

int ZBSDKStringLenW(const wchar_t* text)
{
    return text ? static_cast<int>(std::wcslen(text)) : 0;
}

void ZBSDKStringCopyW(wchar_t* destination, const wchar_t* source)
{
    std::wcscpy(destination, source);
}

int ZBSDKStringLenA(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

void ZBSDKStringCopyA(char* destination, const char* source)
{
    std::strcpy(destination, source);
}
