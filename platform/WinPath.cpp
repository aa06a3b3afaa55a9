#include "WinPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "CAtlString.h"

namespace {

constexpr size_t kLongestPath = MAX_PATH - 1;

template <typename Char>
int ExtensionIndex(const Char* path, Char dot, Char slash)
{
    int found = -1;
    for (int i = 0; path[i] != 0; ++i) {
        if (path[i] == slash)
            found = -1;
        else if (path[i] == dot)
            found = i;
    }
    return found;
}

bool StatOf(const wchar_t* path, struct stat& st)
{
    return stat(CAtlStringA(path).GetString(), &st) == 0;
}

}  // namespace

BOOL PathAppend(wchar_t* path, const wchar_t* more)
{
    size_t length = wcslen(path);
    if (length > kLongestPath)
        return FALSE;
    if (more == nullptr)
        more = L"";
    std::wstring result(path, length);
    if (length > 0 && path[length - 1] != L'/' && more[0] != L'/')
        result += L'/';
    result += more;
    result.resize(std::min(result.size(), kLongestPath));
    wcscpy(path, result.c_str());
    return TRUE;
}

wchar_t* PathAddBackslash(wchar_t* path)
{
    size_t length = wcslen(path);
    if (length > 0 && path[length - 1] != L'/') {
        path[length] = L'/';
        path[length + 1] = 0;
    }
    return path;
}

wchar_t* PathRemoveBackslash(wchar_t* path)
{
    size_t length = wcslen(path);
    while (length > 1 && path[length - 1] == L'/')
        --length;
    path[length] = 0;
    return path + length;
}

BOOL PathRemoveFileSpec(wchar_t* path)
{
    size_t length = wcslen(path);
    if (length == 0)
        return FALSE;
    while (length > 0 && path[length - 1] == L'/')
        --length;
    while (length > 0 && path[length - 1] != L'/')
        --length;
    // length is now just behind the last separating slash, or 0 without one.
    path[length > 1 ? length - 1 : 0] = 0;
    return TRUE;
}

wchar_t* PathFindFileName(const wchar_t* path)
{
    size_t length = wcslen(path);
    size_t end = length;
    while (end > 0 && path[end - 1] == L'/')
        --end;
    if (end == 0)
        return const_cast<wchar_t*>(path + length);
    size_t start = end;
    while (start > 0 && path[start - 1] != L'/')
        --start;
    return const_cast<wchar_t*>(path + start);
}

char* PathFindFileNameA(const char*)
{
    return nullptr;
}

int GetExtensionIndex(const wchar_t* path)
{
    return ExtensionIndex(path, L'.', L'/');
}

int GetExtensionIndexA(const char* path)
{
    return ExtensionIndex(path, '.', '/');
}

wchar_t* PathFindExtension(const wchar_t* path)
{
    int index = GetExtensionIndex(path);
    return index < 0 ? nullptr : const_cast<wchar_t*>(path + index);
}

int PathRemoveExtension(wchar_t* path)
{
    int index = GetExtensionIndex(path);
    if (index >= 0)
        path[index] = 0;
    return index;
}

int PathRemoveExtensionA(char* path)
{
    int index = GetExtensionIndexA(path);
    if (index >= 0)
        path[index] = 0;
    return index;
}

BOOL PathRenameExtension(wchar_t* path, const wchar_t* ext)
{
    int index = GetExtensionIndex(path);
    if (index < 0 || index + wcslen(ext) + 1 > kLongestPath)
        return FALSE;
    wcscpy(path + index + 1, ext);
    return TRUE;
}

BOOL PathCanonicalize(wchar_t* out, const wchar_t* in)
{
    if (in[0] == 0) {
        out[0] = 0;
        return FALSE;
    }
    // Components between slashes, empty ones (doubled, leading or trailing slashes) included.
    // A ".." cancels the nearest kept component before it that is not itself ".."; with none
    // it stays, except right after the root, whose parent is the root itself.
    const std::wstring text(in);
    const bool absolute = text[0] == L'/';
    std::vector<std::wstring> kept;
    for (size_t start = 0, index = 0;; ++index) {
        const size_t slash = text.find(L'/', start);
        const size_t length = slash == std::wstring::npos ? slash : slash - start;
        const std::wstring component = text.substr(start, length);
        const bool atRoot = absolute && kept.size() == 1;
        if (component == L"." && index > 0) {
            // dropped
        } else if (component == L"..") {
            if (!kept.empty() && kept.back() != L".." && !atRoot)
                kept.pop_back();
            else if (!atRoot)
                kept.push_back(component);
        } else {
            kept.push_back(component);
        }
        if (slash == std::wstring::npos)
            break;
        start = slash + 1;
    }
    std::wstring result;
    for (size_t i = 0; i < kept.size(); ++i)
        result += (i > 0 ? L"/" : L"") + kept[i];
    if (absolute && kept.size() == 1)
        result = L"/";  // the root alone
    wcscpy(out, result.c_str());
    return TRUE;
}

BOOL PathFileExists(const wchar_t* path)
{
    return access(CAtlStringA(path).GetString(), F_OK) == 0;
}

BOOL PathIsDirectory(const wchar_t* path)
{
    struct stat st;
    return StatOf(path, st) && S_ISDIR(st.st_mode);
}

BOOL PathIsExe(const wchar_t* path)
{
    struct stat st;
    return StatOf(path, st) && (st.st_mode & S_IXUSR) != 0;
}
