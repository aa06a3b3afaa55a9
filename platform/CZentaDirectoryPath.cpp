#include "CZentaDirectoryPath.h"

#include "CQuillonEditionHelper.h"
#include "PathHelpers.h"
#include "WinFile.h"
#include "WinPath.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr DWORD kTempPathCapacity = 4096;
const wchar_t kQuillon[] = L"ZENTA Quillon";
const wchar_t kQuillonStudent[] = L"ZENTA Quillon SE";

enum class EntryKind { Folder, Other };

// Calls visit(name, kind) for each entry of the folder whose name does not begin with '.'.
// The entries' own status is read without following symbolic links.
template <typename Visit>
void ForEachVisibleEntry(const CAtlStringA& folder, Visit visit)
{
    DIR* dir = opendir(folder);
    if (!dir)
        return;
    CAtlStringA prefix(folder);
    if (prefix.IsEmpty() || prefix.GetAt(prefix.GetLength() - 1) != '/')
        prefix += '/';
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat status;
        if (lstat(prefix + entry->d_name, &status) != 0)
            continue;
        visit(entry->d_name, S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::Other);
    }
    closedir(dir);
}

bool Matches(const CAtlStringA& pattern, const char* name)
{
    return fnmatch(pattern, name, 0) == 0;
}

void CollectSubDirectories(const CZentaDirectoryPath& folder, const CAtlStringA& pattern,
                           CAtlArray<CZentaDirectoryPath>& paths, bool recursive)
{
    if (!folder.DirectoryExists())
        return;
    ForEachVisibleEntry(folder.GetDirectoryPathStringA(), [&](const char* name, EntryKind kind) {
        if (kind != EntryKind::Folder)
            return;
        CZentaDirectoryPath sub(folder);
        sub.AddDirectoryToPath(MakeWideStringFromUTF8String(name));
        if (Matches(pattern, name))
            paths.Add(sub);
        if (recursive)
            CollectSubDirectories(sub, pattern, paths, true);
    });
}

unsigned RandomNumber()
{
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<unsigned>(0, 0x7FFFFFFF)(generator);
}

}  // namespace

CZentaDirectoryPath CZentaDirectoryPath::my_GlobalTempFilePath;

CZentaDirectoryPath::CZentaDirectoryPath(const CAtlString& path)
    : m_path(FixFolderPathForPlatform(path))
{
}

CZentaDirectoryPath CZentaDirectoryPath::CreateDirectoryPath(const CAtlString& path)
{
    return CZentaDirectoryPath(path);
}

CAtlStringA CZentaDirectoryPath::GetDirectoryPathStringA() const
{
    return MakeUTF8StringFromUnicodeString(m_path);
}

bool CZentaDirectoryPath::DirectoryExists() const
{
    return !IsEmptyPath() && PathFileExists(m_path);
}

bool CZentaDirectoryPath::CanDirectoryBeWrittenTo() const
{
    return access(GetDirectoryPathStringA(), W_OK) == 0;
}

int CZentaDirectoryPath::GetNumberOfDaysOld() const
{
    return DaysSinceLastAccess(m_path);
}

bool CZentaDirectoryPath::IsEqualPath(const CZentaDirectoryPath& other) const
{
    return m_path.CompareNoCase(other.m_path) == 0;
}

bool CZentaDirectoryPath::IsSubdirectoryOf(const CZentaDirectoryPath& other) const
{
    const int length = other.m_path.GetLength();
    if (IsEmptyPath() || other.IsEmptyPath() || m_path.GetLength() < length)
        return false;
    if (m_path.Left(length).CompareNoCase(other.m_path) != 0)
        return false;
    return m_path.GetLength() == length || other.m_path.GetAt(length - 1) == L'/' ||
           m_path.GetAt(length) == L'/';
}

CAtlString CZentaDirectoryPath::GetLastDirectoryName() const
{
    return m_path.Mid(m_path.ReverseFind(L'/') + 1);
}

void CZentaDirectoryPath::AddDirectoryToPath(const CAtlString& name)
{
    if (name.IsEmpty())
        return;
    m_path = FixFolderPathForPlatform(m_path + L'/' + name);
}

bool CZentaDirectoryPath::RemoveLastSubdirectoryFromPath()
{
    const int slash = m_path.ReverseFind(L'/');
    if (slash < 0)
        return false;
    m_path = m_path.Left(slash);
    return true;
}

CZentaFilePath CZentaDirectoryPath::CreateFilePath(const CAtlString& name) const
{
    return CZentaFilePath(m_path + L'/' + name);
}

CZentaFilePath CZentaDirectoryPath::CreateTempFileNameInDirectory(const CAtlString& prefix,
                                                                   const CAtlString& extension) const
{
    CAtlString candidate;
    candidate.Format(L"%ls%lc%ls%ls", m_path.GetString(), L'/', prefix.GetString(),
                     extension.GetString());
    while (CZentaFilePath(candidate).FileExists()) {
        candidate.Format(L"%ls%lc%ls(%d)%ls", m_path.GetString(), L'/', prefix.GetString(),
                         static_cast<int>(RandomNumber()), extension.GetString());
    }
    return CZentaFilePath(candidate);
}

CZentaDirectoryPath CZentaDirectoryPath::CreateUniqueSubDirectoryPath(
    const CZentaDirectoryPath& parent, const CAtlString& name)
{
    CZentaDirectoryPath candidate(parent);
    candidate.AddDirectoryToPath(name);
    for (int n = 1; candidate.DirectoryExists(); ++n) {
        CAtlString numbered;
        numbered.Format(L"%ls%d", name.GetString(), n);
        candidate = parent;
        candidate.AddDirectoryToPath(numbered);
    }
    return candidate;
}

void CZentaDirectoryPath::ListSubDirectories(const CAtlString& pattern,
                                             CAtlArray<CZentaDirectoryPath>& paths,
                                             bool recursive) const
{
    CollectSubDirectories(*this, MakeUTF8StringFromUnicodeString(pattern), paths, recursive);
    SortPaths(paths);
}

void CZentaDirectoryPath::FindFilesInDirectory(const CAtlString& pattern,
                                               CAtlArray<CZentaFilePath>& paths) const
{
    if (!DirectoryExists())
        return;
    const CAtlStringA narrowPattern = MakeUTF8StringFromUnicodeString(pattern);
    ForEachVisibleEntry(GetDirectoryPathStringA(), [&](const char* name, EntryKind kind) {
        if (kind != EntryKind::Folder && Matches(narrowPattern, name))
            paths.Add(CreateFilePath(MakeWideStringFromUTF8String(name)));
    });
}

void CZentaDirectoryPath::SortPaths(CAtlArray<CZentaDirectoryPath>& paths)
{
    const unsigned count = paths.GetCount();
    if (count < 2)
        return;
    std::vector<CZentaDirectoryPath> sorted(paths.GetData(), paths.GetData() + count);
    std::sort(sorted.begin(), sorted.end(),
              [](const CZentaDirectoryPath& a, const CZentaDirectoryPath& b) {
                  return a.GetLastDirectoryName().Compare(b.GetLastDirectoryName()) < 0;
              });
    for (unsigned i = 0; i < count; ++i)
        paths.SetAt(i, sorted[i]);
}

bool CZentaDirectoryPath::IsValidForCrossPlatform() const
{
    return FilePathIsValidForAllPlatforms(m_path);
}

void CZentaDirectoryPath::MakeValidForCrossPlatform()
{
    FixFilePathInvalidCharacters(m_path);
}

CZentaDirectoryPath CZentaDirectoryPath::GetTempDirectoryPath()
{
    wchar_t buffer[kTempPathCapacity] = {};
    const DWORD length = GetTempPath(kTempPathCapacity, buffer);
    if (length == 0 || length >= kTempPathCapacity)
        return CZentaDirectoryPath();
    return CZentaDirectoryPath(CAtlString(buffer, static_cast<int>(length)));
}

CZentaDirectoryPath CZentaDirectoryPath::GetZENTADirectoryPath()
{
    CZentaDirectoryPath folder = GetTempDirectoryPath();
    folder.AddDirectoryToPath(L"ZENTA Technologies");
    return folder;
}

CZentaDirectoryPath CZentaDirectoryPath::GetApplicationTempFileDirectoryPath(
    const CAtlString& application)
{
    CZentaDirectoryPath folder = GetZENTADirectoryPath();
    const bool student = CQuillonEditionHelper::IsQuillonStudentMode() &&
                         application.CompareNoCase(kQuillon) == 0;
    folder.AddDirectoryToPath(student ? CAtlString(kQuillonStudent) : application);
    folder.AddDirectoryToPath(L"TempFiles");
    return folder;
}

CZentaDirectoryPath CZentaDirectoryPath::GetQuillonTempDirectoryPath()
{
    CZentaDirectoryPath folder = GetZENTADirectoryPath();
    folder.AddDirectoryToPath(CQuillonEditionHelper::IsQuillonStudentMode() ? kQuillonStudent
                                                                            : kQuillon);
    return folder;
}

CZentaDirectoryPath CZentaDirectoryPath::GetTempFileDirectoryPath()
{
    return my_GlobalTempFilePath.IsEmptyPath() ? GetTempDirectoryPath() : my_GlobalTempFilePath;
}

void CZentaDirectoryPath::SetTempFileDirectoryPath(const CZentaDirectoryPath& folder)
{
    my_GlobalTempFilePath = folder;
}
