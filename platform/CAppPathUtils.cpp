#include "CAppPathUtils.h"

#include "BuildStrings.h"

#include <unistd.h>

#include <cstdio>
#include <string>

CAtlString CAppPathUtils::GetAppPath()
{
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size())
        return CAtlString();
    path.resize(static_cast<size_t>(length));
    return CAtlString(path.c_str());
}

CAtlString CAppPathUtils::GetAppDirectory()
{
    const CAtlString path = GetAppPath();
    const int slash = path.ReverseFind(L'/');
    return slash < 0 ? CAtlString() : path.Left(slash);
}

CAtlString CAppPathUtils::GetAppName()
{
    const CAtlString path = GetAppPath();
    return path.Mid(path.ReverseFind(L'/') + 1);
}

CAtlString CAppPathUtils::GetAppNameMinusExtension()
{
    const CAtlString name = GetAppName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

void CAppPathUtils::GetAppVersion(unsigned long& high, unsigned long& low)
{
    high = 0;
    low = 0;
    int part[4] = {0, 0, 0, 0};
    std::sscanf(buildVersionNumber(), "%d.%d.%d.%d", &part[0], &part[1], &part[2], &part[3]);
    high = (static_cast<unsigned long>(part[0] & 0xFFFF) << 16) | (part[1] & 0xFFFF);
    low = (static_cast<unsigned long>(part[2] & 0xFFFF) << 16) | (part[3] & 0xFFFF);
}

CAtlString CAppPathUtils::GetAppVersionString()
{
    unsigned long high = 0;
    unsigned long low = 0;
    GetAppVersion(high, low);
    CAtlString text;
    text.Format(L"%d.%d.%d.%d", static_cast<int>(high >> 16), static_cast<int>(high & 0xFFFF),
                static_cast<int>(low >> 16), static_cast<int>(low & 0xFFFF));
    return text;
}
