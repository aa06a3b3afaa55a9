#include "CFileManipulator.h"

#include "PathHelpers.h"
#include "UrlHelpers.h"
#include "WinFile.h"

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr DWORD kNormalAttributes = 128;
const char kUrlShortcutMarker[] = "[InternetShortcut]\nURL=";

// The whole content of a file opened as text; false when it cannot be opened.
bool ReadWholeText(const CZentaFilePath& path, std::string& text)
{
    if (!path.FileExists())
        return false;
    FILE* file = CFileManipulator::OpenFile(path, "r");
    if (!file)
        return false;
    char chunk[4096];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, count);
    std::fclose(file);
    return true;
}

// Writes all bytes and closes the file; false when anything was not written.
bool WriteAndClose(FILE* file, const char* data, size_t length)
{
    const bool written = std::fwrite(data, 1, length, file) == length;
    return std::fclose(file) == 0 && written;
}

void DropTrailingLineFeed(std::string& text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
}

}  // namespace

FILE* CFileManipulator::OpenFile(const CZentaFilePath& path, const char* mode)
{
    return std::fopen(MakeUTF8StringFromUnicodeString(path.GetFilePathString()), mode);
}

long long CFileManipulator::ReadFileIntoBuffer(const CZentaFilePath& path, unsigned char** buffer)
{
    *buffer = nullptr;
    FILE* file = OpenFile(path, "rb");
    if (!file)
        return 0;
    const long long size = path.GetFileSize();
    unsigned char* data = size > 0 ? new (std::nothrow) unsigned char[size] : nullptr;
    const size_t count = data ? std::fread(data, 1, static_cast<size_t>(size), file) : 0;
    std::fclose(file);
    if (count == 0) {
        delete[] data;
        return 0;
    }
    *buffer = data;
    return static_cast<long long>(count);
}

HRESULT CFileManipulator::ReadAsciiFileIntoAsciiString(const CZentaFilePath& path,
                                                       CAtlStringA& text, const char* prefix)
{
    if (path.IsEmptyPath())
        return E_INVALIDARG;
    FILE* file = OpenFile(path, "rb");
    if (!file)
        return E_INVALIDARG;
    text = prefix ? prefix : "";
    const int start = text.GetLength();
    const long long size = path.GetFileSize();
    if (size < 0 || size > INT_MAX - start) {
        std::fclose(file);
        return E_INVALIDARG;
    }
    if (size == 0) {
        std::fclose(file);
        return S_OK;
    }
    char* data = text.GetBuffer(start + static_cast<int>(size));
    const size_t count = std::fread(data + start, 1, static_cast<size_t>(size), file);
    std::fclose(file);
    data[start + count] = '\0';
    text.ReleaseBuffer(static_cast<int>(std::strlen(data)));
    return count < static_cast<size_t>(size) ? E_UNEXPECTED : S_OK;
}

HRESULT CFileManipulator::WriteAsciiStringToFile(const CZentaFilePath& path, const char* data,
                                                 unsigned int length)
{
    if (length == 0 || !data || path.IsEmptyPath())
        return E_INVALIDARG;
    FILE* file = OpenFile(path, "wb");
    if (!file)
        return E_INVALIDARG;
    return WriteAndClose(file, data, length) ? S_OK : E_INVALIDARG;
}

bool CFileManipulator::CopyFileTo(const CZentaFilePath& source, const CZentaFilePath& targetFile,
                                  bool failIfExists)
{
    return CopyFile(source.GetFilePathString(), targetFile.GetFilePathString(),
                    failIfExists ? TRUE : FALSE) != FALSE;
}

bool CFileManipulator::CopyFileTo(const CZentaFilePath& source,
                                  const CZentaDirectoryPath& targetFolder, bool failIfExists)
{
    return CopyFileTo(source, targetFolder.CreateFilePath(source.GetFileName()), failIfExists);
}

bool CFileManipulator::MoveFileTo(const CZentaFilePath& source, const CZentaFilePath& target)
{
    return MoveFile(source.GetFilePathString(), target.GetFilePathString()) != FALSE;
}

bool CFileManipulator::DeleteFile(const CZentaFilePath& path)
{
    struct stat status;
    if (path.IsEmptyPath() || lstat(path.GetFilePathStringA(), &status) != 0)
        return true;
    const CAtlString text = path.GetFilePathString();
    if (!S_ISLNK(status.st_mode) && !SetFileAttributes(text, kNormalAttributes))
        return false;
    return ::DeleteFile(text) != FALSE;
}

HRESULT CFileManipulator::CreateShortcut(const CZentaFilePath& shortcutFile,
                                         const CZentaFilePath& target)
{
    const CAtlStringA text = target.GetFilePathStringA();
    return WriteAsciiStringToFile(shortcutFile, text, static_cast<unsigned int>(text.GetLength()));
}

CZentaFilePath CFileManipulator::ResolveShortcut(const CZentaFilePath& shortcutFile)
{
    std::string text;
    if (!ReadWholeText(shortcutFile, text))
        return CZentaFilePath();
    DropTrailingLineFeed(text);
    return CZentaFilePath(MakeWideStringFromUTF8String(
        CAtlStringA(text.data(), static_cast<int>(text.size()))));
}

HRESULT CFileManipulator::CreateURLShortcut(const CAtlString& url,
                                            const CZentaFilePath& shortcutFile)
{
    if (shortcutFile.IsEmptyPath() || shortcutFile.IsDirectory())
        return E_INVALIDARG;
    if (shortcutFile.FileExists())
        return S_OK;
    CAtlString link(url);
    MakeValidHyperlink(link);
    FILE* file = OpenFile(shortcutFile, "w");
    if (!file)
        return E_FAIL;
    const CAtlStringA text = kUrlShortcutMarker + MakeUTF8StringFromUnicodeString(link) + "\n";
    return WriteAndClose(file, text, static_cast<size_t>(text.GetLength())) ? S_OK : E_FAIL;
}

CAtlString CFileManipulator::ResolveURLShortcut(const CZentaFilePath& shortcutFile)
{
    std::string text;
    if (!ReadWholeText(shortcutFile, text))
        return CAtlString();
    const size_t marker = text.find(kUrlShortcutMarker);
    if (marker == std::string::npos)
        return CAtlString();
    const size_t start = marker + std::strlen(kUrlShortcutMarker);
    const size_t end = text.find('\n', start);
    if (end == std::string::npos)
        return CAtlString();
    return MakeWideStringFromUTF8String(
        CAtlStringA(text.data() + start, static_cast<int>(end - start)));
}
