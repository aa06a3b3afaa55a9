#include "EdgeCorrectionFile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "CAtlStringA.h"
#include "ClientFile.h"
#include "WinFile.h"

namespace {

const char* const kSectionHeaders[kEdgeSectionCount] = {"# left", "# bottom", "# right", "# top"};
// Longest line read, newline included; the rest of a longer line is not read.
constexpr int kLineRoom = 255;
// Four edges of points are a few kilobytes.
constexpr size_t kFileCap = 1 << 20;

CAtlString PasswordHomeFolder()
{
    std::vector<char> scratch(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, scratch.data(), scratch.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return CAtlString();
    return CAtlString(found->pw_dir);
}

CAtlString StripTrailingSlashes(CAtlString folder)
{
    while (folder.GetLength() > 0 && folder[folder.GetLength() - 1] == L'/')
        folder.Truncate(folder.GetLength() - 1);
    return folder;
}

// <home>/.config/ZENTA Technologies, or empty.
CAtlString EdgeCorrectionFolder()
{
    const CAtlString home = GetUserHomeFolder();
    if (home.IsEmpty())
        return CAtlString();
    return StripTrailingSlashes(home) + L"/.config/ZENTA Technologies";
}

// Creates the folder of the file and its parent when they are missing (private to the user).
void MakeParentFolders(const CAtlString& path)
{
    const CAtlStringA file(path.GetString());
    const std::string text = file.GetString();
    const auto folderEnd = text.rfind('/');
    if (folderEnd == std::string::npos || folderEnd == 0)
        return;
    const std::string folder = text.substr(0, folderEnd);
    const auto parentEnd = folder.rfind('/');
    if (parentEnd != std::string::npos && parentEnd > 0)
        mkdir(folder.substr(0, parentEnd).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
}

std::string FileContent(const CAtlString& serialNumber, const CAtlArray<tagPOINT>* const edges[kEdgeSectionCount])
{
    std::string content = "# v1\n\n# serial number: ";
    content += CAtlStringA(serialNumber.GetString()).GetString();
    content += "\n\n";
    for (int section = 0; section < kEdgeSectionCount; ++section) {
        const CAtlArray<tagPOINT>& points = *edges[section];
        content += kSectionHeaders[section];
        content += '\n' + std::to_string(points.GetCount()) + '\n';
        for (unsigned i = 0; i < points.GetCount(); ++i)
            content += std::to_string(points[i].x) + ',' + std::to_string(points[i].y) + '\n';
    }
    return content;
}

}  // namespace

CAtlString GetUserHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0)
        return CAtlString(home);
    return PasswordHomeFolder();
}

CAtlString GetEdgeCorrectionFilePath(int board)
{
    const CAtlString folder = EdgeCorrectionFolder();
    if (folder.IsEmpty())
        return CAtlString();
    CAtlString path;
    path.Format(L"%s%sServiceEdgeCorrectionBoard%d.pts", folder.GetString(), L"/", board);
    return path;
}

bool WriteEdgeCorrectionFile(const CAtlString& path, const CAtlString& serialNumber,
                             const CAtlArray<tagPOINT>* const edges[kEdgeSectionCount])
{
    if (path.IsEmpty())
        return false;
    MakeParentFolders(path);
    FILE* file = _tfopen(path, L"w");
    if (file == nullptr)
        return false;
    const std::string content = FileContent(serialNumber, edges);
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return std::fclose(file) == 0 && written;
}

void ReadEdgeCorrectionFile(const CAtlString& path, CAtlArray<tagPOINT>* const edges[kEdgeSectionCount])
{
    for (int section = 0; section < kEdgeSectionCount; ++section)
        edges[section]->RemoveAll();
    std::string text;
    // The user's own file, never through a link, a FIFO or a device.
    if (path.IsEmpty() || !ReadClientFile(path, kFileCap, &text, nullptr))
        return;
    std::istringstream lines(text);
    std::string whole;
    int section = 0;            // 1 left .. 4 top once its count has been read
    unsigned long pending = 0;  // point lines still expected in the section
    tagPOINT point = {0, 0};
    while (std::getline(lines, whole)) {
        const std::string cut = whole.substr(0, kLineRoom - 1);
        const char* line = cut.c_str();
        if (line[0] == 0 || line[0] == '#')
            continue;
        if (pending == 0) {
            unsigned count = 0;
            if (std::sscanf(line, "%u", &count) != 1)
                count = 0;
            if (section <= kEdgeSectionCount)
                ++section;
            pending = count;
            continue;
        }
        int x = 0;
        int y = 0;
        if (std::sscanf(line, "%d,%d", &x, &y) == 2)
            point = {x, y};
        if (section <= kEdgeSectionCount)
            edges[section - 1]->Add(point);
        --pending;
    }
}
