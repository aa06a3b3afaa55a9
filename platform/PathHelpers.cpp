#include "PathHelpers.h"

#include <sys/stat.h>

#include <ctime>

namespace {

const wchar_t kInvalidInPaths[] = L"|><?*\"";
const wchar_t kInvalidInNames[] = L"|><?*\":";
constexpr int kSecondsPerDay = 24 * 60 * 60;

bool HoldsAnyOf(const CAtlString& text, const wchar_t* set)
{
    return text.FindOneOf(set) >= 0;
}

void RemoveAll(CAtlString& text, const wchar_t* set)
{
    for (const wchar_t* c = set; *c; ++c)
        text.Remove(*c);
}

// A leading drive form such as "C:\": the first ":\" stands at index 1.
bool HasDriveColon(const CAtlString& path)
{
    return path.Find(L":\\") == 1;
}

}  // namespace

bool FileNameIsValidForAllPlatforms(const CAtlString& name)
{
    return !HoldsAnyOf(name, kInvalidInNames);
}

bool FilePathIsValidForAllPlatforms(const CAtlString& path)
{
    if (HoldsAnyOf(path, kInvalidInPaths))
        return false;
    if (path.Find(L':') < 0)
        return true;
    return HasDriveColon(path) && path.Find(L':', 2) < 0;
}

void FixFileNameInvalidCharacters(CAtlString& name)
{
    RemoveAll(name, kInvalidInNames);
}

void FixFilePathInvalidCharacters(CAtlString& path)
{
    RemoveAll(path, kInvalidInPaths);
    if (!HasDriveColon(path)) {
        path.Remove(L':');
        return;
    }
    CAtlString rest = path.Mid(2);
    rest.Remove(L':');
    path = path.Left(2) + rest;
}

void CleanupPathNameBecauseWindowsHasBugs(CAtlString& path)
{
    const int colon = path.ReverseFind(L':');
    if (colon > 3 && path.GetAt(colon + 1) == L'\\')
        path = path.Mid(colon - 1);
}

CAtlString FixFolderPathForPlatform(const CAtlString& path)
{
    CAtlString normal(path);
    normal.Replace(L'\\', L'/');
    const int length = normal.GetLength();
    if (length > 0 && normal.GetAt(length - 1) == L'/')
        normal.Truncate(length - 1);
    return normal;
}

CAtlString FixFilePathForPlatform(const CAtlString& path)
{
    return FixFolderPathForPlatform(path);
}

CAtlString MakeWideStringFromASCIIString(const CAtlStringA& narrow)
{
    return MakeWideStringFromUTF8String(narrow);
}

CAtlString MakeWideStringFromUTF8String(const CAtlStringA& narrow)
{
    return CAtlString(narrow);
}

CAtlStringA MakeUTF8StringFromUnicodeString(const CAtlString& wide)
{
    return CAtlStringA(wide);
}

int DaysSinceLastAccess(const CAtlString& path)
{
    struct stat status;
    if (stat(MakeUTF8StringFromUnicodeString(path), &status) != 0)
        return 0;
    return static_cast<int>((std::time(nullptr) - status.st_atime) / kSecondsPerDay);
}
