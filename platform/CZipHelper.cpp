#include "CZipHelper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "CAtlArray.h"
#include "CZipArchive.h"
#include "CZipMemFile.h"
#include "ZipExtractPath.h"

namespace {

bool Exists(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// The folder and the paths beneath it that extracting the archive's entries would make, parents
// before their children.
std::vector<std::string> NewPaths(const CZipArchive& zip, const std::string& root)
{
    std::vector<std::string> paths;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& path) {
        if (seen.insert(path).second && !Exists(path))
            paths.push_back(path);
    };
    add(root);
    CZipFileHeader header;
    std::vector<std::string> parts;
    for (int i = 0; i < zip.GetCount(); ++i) {
        if (!zip.GetFileInfo(header, i) || !ZipExtractPath::Split(header.GetFileName(), parts))
            continue;
        std::string path = root;
        for (const std::string& part : parts)
            add(path += "/" + part);
    }
    return paths;
}

// Removes the paths, children before their parents; a folder only when it is empty.
void RemovePaths(const std::vector<std::string>& paths)
{
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        if (unlink(path->c_str()) != 0)
            rmdir(path->c_str());
}

// How the packages store their files: deflate at level 6 under the path below the root.
CZipAddNewFileInfo NewFileInfo(const CZentaFilePath& file)
{
    CZipAddNewFileInfo info(file);
    info.m_bFullPath = false;
    info.m_iComprLevel = 6;
    return info;
}

// The index of the first entry whose wide name satisfies match; CZipArchive::kFileNotFound.
template <class Match>
int FindEntry(const CZipArchive& zip, Match match)
{
    CZipFileHeader header;
    for (int i = 0; i < zip.GetCount(); ++i)
        if (zip.GetFileInfo(header, i) && match(header.GetFileName()))
            return i;
    return CZipArchive::kFileNotFound;
}

int FindEntryNoCase(const CZipArchive& zip, const CAtlString& name)
{
    return FindEntry(zip, [&name](const CAtlString& stored) {
        return stored.CompareNoCase(name) == 0;
    });
}

bool IsSoundEntry(const CAtlString& name)
{
    const CAtlString prefix = name.Left(7);
    return name.GetLength() > 7 && (prefix == L"sounds/" || prefix == L"sounds\\");
}

// Extracts the entry into target's folder under target's file name.
bool ExtractAs(CZipArchive& zip, int index, const CZentaFilePath& target)
{
    return zip.ExtractFile(index, target.GetDirectoryPath(), target.GetFileName()) &&
           target.FileExists();
}

// Extracts the first entry whose whole name equals name ignoring case into memory.
bool ExtractToMemory(const CZentaFilePath& archive, const CAtlString& name, CZipMemFile& memory)
{
    CZipArchive zip;
    if (!zip.Open(archive, CZipArchive::zipOpenReadOnly))
        return false;
    const int index = FindEntryNoCase(zip, name);
    const bool extracted = index != CZipArchive::kFileNotFound && zip.ExtractFile(index, memory);
    return zip.Close() && extracted;
}

}  // namespace

bool CZipHelper::GetSingleFileFromZip(const CZentaFilePath& archive, const CAtlString& name,
                                      const CZentaFilePath& target, bool nameOnly)
{
    CZipArchive zip;
    if (!zip.Open(archive, CZipArchive::zipOpenReadOnly))
        return false;
    const int index = FindEntry(zip, [&](const CAtlString& stored) {
        const CAtlString candidate = nameOnly ? CZentaFilePath(stored).GetFileName() : stored;
        return candidate.CompareNoCase(name) == 0;
    });
    const bool extracted = index != CZipArchive::kFileNotFound && ExtractAs(zip, index, target);
    return zip.Close() && extracted;
}

bool CZipHelper::GetSingleFileFromZipToBuffer(const CZentaFilePath& archive,
                                              const CAtlString& name, unsigned char* buffer,
                                              size_t size)
{
    CZipMemFile memory(1024);
    if (!buffer || !ExtractToMemory(archive, name, memory))
        return false;
    memory.SeekToBegin();
    return memory.Read(buffer, size) > 0;
}

bool CZipHelper::UnzipToMemory(const CZentaFilePath& archive, const CAtlString& name,
                               unsigned char*& data, size_t& length)
{
    data = nullptr;
    length = 0;
    CZipMemFile memory(1024);
    if (!ExtractToMemory(archive, name, memory))
        return false;
    length = memory.GetLength();
    data = memory.Detach();
    return true;
}

bool CZipHelper::GetFirstSoundFileFromZip(const CZentaFilePath& archive,
                                          const CZentaFilePath& target)
{
    CZipArchive zip;
    if (!zip.Open(archive, CZipArchive::zipOpenReadOnly))
        return false;
    bool found = false;
    CZipFileHeader header;
    for (int i = 0; !found && i < zip.GetCount(); ++i)
        found = zip.GetFileInfo(header, i) && IsSoundEntry(header.GetFileName()) &&
                ExtractAs(zip, i, target);
    return zip.Close() && found;
}

bool CZipHelper::UnzipToFolder(const CZentaFilePath& archive, const CZentaDirectoryPath& folder,
                               uint64_t maxTotalSize)
{
    CZipArchive zip;
    zip.SetExtractLimits(CZipArchive::kDefaultMaxEntries, maxTotalSize);
    if (!zip.Open(archive, CZipArchive::zipOpenReadOnly))
        return false;
    uint64_t claimed = 0;
    CZipFileHeader header;
    for (int i = 0; i < zip.GetCount(); ++i)
        if (zip.GetFileInfo(header, i) && !header.IsDirectory())
            claimed += std::min(header.m_uUncomprSize, maxTotalSize + 1);
    if (claimed > maxTotalSize) {
        zip.Close();
        return false;
    }
    const CAtlStringA folderText = folder.GetDirectoryPathStringA();
    const std::string root(folderText.GetString(), size_t(folderText.GetLength()));
    std::vector<std::string> made = NewPaths(zip, root);
    bool all = true;
    for (int i = 0; i < zip.GetCount() && !zip.ExtractLimitReached(); ++i)
        all = zip.ExtractFile(i, folder) && all;
    if (zip.ExtractLimitReached()) {
        RemovePaths(made);
        all = false;
    }
    return zip.Close() && all;
}

bool CZipHelper::ZipFolderToFile(const CZentaDirectoryPath& folder, const CZentaFilePath& archive)
{
    CZipArchive zip;
    if (!zip.Open(archive, CZipArchive::zipCreate))
        return false;
    zip.SetRootPath(folder);
    const bool added = AddFolderToZip(zip, folder);
    return zip.Close() && added;
}

bool CZipHelper::AddFolderToZip(CZipArchive& zipArchive, const CZentaDirectoryPath& folder)
{
    CAtlArray<CZentaFilePath> files;
    folder.FindFilesInDirectory(L"*", files);
    for (unsigned i = 0; i < files.GetCount(); ++i)
        if (!zipArchive.AddNewFile(NewFileInfo(files[i])))
            return false;
    CAtlArray<CZentaDirectoryPath> subFolders;
    folder.ListSubDirectories(L"*", subFolders, false);
    for (unsigned i = 0; i < subFolders.GetCount(); ++i)
        if (!AddFolderToZip(zipArchive, subFolders[i]))
            return false;
    return true;
}

bool CZipHelper::ZipFileToFile(const CZentaFilePath& file, const CZentaFilePath& archive)
{
    CZipArchive zip;
    if (!zip.Open(archive, CZipArchive::zipCreate))
        return false;
    zip.SetRootPath(file.GetDirectoryPath());
    const bool added = zip.AddNewFile(NewFileInfo(file));
    return zip.Close() && added;
}

bool CZipHelper::ReplaceFileInArchive(const CZentaFilePath& archive, const CAtlString& nameInZip,
                                      const CZentaFilePath& newFile)
{
    CZipArchive zip;
    if (!zip.Open(archive, CZipArchive::zipOpen))
        return false;
    CZipAddNewFileInfo info = NewFileInfo(newFile);
    info.m_szFileNameInZip = nameInZip;
    info.m_uReplaceIndex = zip.FindFile(nameInZip);
    const bool added = zip.AddNewFile(info);
    return zip.Close() && added;
}
