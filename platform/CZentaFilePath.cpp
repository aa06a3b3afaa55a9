#include "CZentaFilePath.h"

#include "CZentaDirectoryPath.h"
#include "Crc32.h"
#include "PathHelpers.h"
#include "WinFile.h"
#include "WinPath.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr DWORD kReadOnlyAttribute = 1;
const wchar_t kIllegalNameCharacters[] = L"<>:\"/\\|?*";

// The file as a read-only private mapping; unmapped and closed on destruction.
class ReadOnlyMapping {
public:
    explicit ReadOnlyMapping(const char* path)
    {
        m_fd = open(path, O_RDONLY | O_CLOEXEC);
        struct stat status;
        if (m_fd < 0 || fstat(m_fd, &status) != 0 || status.st_size <= 0)
            return;
        void* data = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE,
                          m_fd, 0);
        if (data == MAP_FAILED)
            return;
        m_data = static_cast<const unsigned char*>(data);
        m_size = static_cast<size_t>(status.st_size);
    }
    ~ReadOnlyMapping()
    {
        if (m_data)
            munmap(const_cast<unsigned char*>(m_data), m_size);
        if (m_fd >= 0)
            close(m_fd);
    }
    ReadOnlyMapping(const ReadOnlyMapping&) = delete;
    ReadOnlyMapping& operator=(const ReadOnlyMapping&) = delete;

    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    int m_fd = -1;
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

// Percent-decodes a URL part as UTF-8 bytes.
QByteArray PercentDecoded(const CAtlString& text)
{
    const CAtlStringA utf8 = MakeUTF8StringFromUnicodeString(text);
    return QByteArray::fromPercentEncoding(QByteArray(utf8.GetString(), utf8.GetLength()));
}

}  // namespace

const CAtlString CZentaFilePath::CS_TEMP_FILE_NAME_PREFIX(L"QLKImageTemp");

CZentaFilePath::CZentaFilePath(const CAtlString& path) : m_path(FixFilePathForPlatform(path))
{
}

CAtlStringA CZentaFilePath::GetFilePathStringA() const
{
    return MakeUTF8StringFromUnicodeString(m_path);
}

bool CZentaFilePath::FileExists() const
{
    return !IsEmptyPath() && PathFileExists(m_path);
}

bool CZentaFilePath::CanFileBeWrittenTo() const
{
    if (!FileExists())
        return true;
    return (GetFileAttributes(m_path) & kReadOnlyAttribute) == 0;
}

bool CZentaFilePath::IsDirectory() const
{
    return PathIsDirectory(m_path);
}

bool CZentaFilePath::IsExecutable() const
{
    return !IsDirectory() && PathIsExe(m_path);
}

CAtlString CZentaFilePath::GetFileName() const
{
    return m_path.Mid(m_path.ReverseFind(L'/') + 1);
}

CAtlStringA CZentaFilePath::GetFileNameA() const
{
    return MakeUTF8StringFromUnicodeString(GetFileName());
}

CAtlString CZentaFilePath::GetBaseFileName() const
{
    const CAtlString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CAtlString CZentaFilePath::GetFileExtension() const
{
    const int dot = m_path.ReverseFind(L'.');
    if (dot < 0 || dot < m_path.ReverseFind(L'/'))
        return CAtlString();
    return m_path.Mid(dot);
}

void CZentaFilePath::RenameFileExtension(const CAtlString& ext)
{
    const int length = GetFileExtension().GetLength();
    m_path = m_path.Left(m_path.GetLength() - length) + ext;
}

bool CZentaFilePath::IsURLShortCut() const
{
    return GetFileExtension().CompareNoCase(L".url") == 0;
}

bool CZentaFilePath::IsShortCut() const
{
    return GetFileExtension().CompareNoCase(L".lnk") == 0;
}

CZentaDirectoryPath CZentaFilePath::GetDirectoryPath() const
{
    const int slash = m_path.ReverseFind(L'/');
    return CZentaDirectoryPath(slash < 0 ? CAtlString() : m_path.Left(slash));
}

bool CZentaFilePath::IsEqualPath(const CZentaFilePath& other) const
{
    return m_path.CompareNoCase(other.m_path) == 0;
}

long long CZentaFilePath::GetFileSize() const
{
    if (!FileExists() || IsDirectory())
        return -1;
    FILE* file = std::fopen(GetFilePathStringA(), "rb");
    if (!file)
        return -1;
    long long size = -1;
    if (fseeko(file, 0, SEEK_END) == 0)
        size = ftello(file);
    std::fclose(file);
    return size;
}

uint32_t CZentaFilePath::GetFileChecksum() const
{
    const ReadOnlyMapping mapping(GetFilePathStringA());
    return mapping.Data() ? CalculateCRC32(mapping.Data(), mapping.Size()) : 0;
}

int CZentaFilePath::GetNumberOfDaysOld() const
{
    return DaysSinceLastAccess(m_path);
}

bool CZentaFilePath::IsValidForCrossPlatform() const
{
    return FileNameIsValidForAllPlatforms(GetFileName());
}

void CZentaFilePath::MakeValidForCrossPlatform(const CAtlString& defaultName)
{
    const int slash = m_path.ReverseFind(L'/');
    CAtlString name = m_path.Mid(slash + 1);
    FixFileNameInvalidCharacters(name);
    if (name.IsEmpty())
        name = defaultName;
    else if (name.GetAt(0) == L'.')
        name = defaultName + name;
    m_path = slash < 0 ? name : m_path.Left(slash + 1) + name;
}

CAtlString CZentaFilePath::MakeNameLegal(const CAtlString& name)
{
    CAtlString legal(name);
    for (const wchar_t* c = kIllegalNameCharacters; *c; ++c)
        legal.Remove(*c);
    return legal;
}

bool CZentaFilePath::createFromFileURL(const CAtlString& url)
{
    const int scheme = url.Find(L"file:");
    if (scheme < 0)
        return false;
    CAtlString rest = url.Mid(scheme + 5);
    if (rest.Find(L"//") == 0)
        rest = rest.Mid(2);
    const QByteArray decoded = PercentDecoded(rest);
    if (decoded.contains('\0'))
        return false;
    m_path = FixFilePathForPlatform(CAtlString(QString::fromUtf8(decoded)));
    return true;
}

CZentaFilePath CZentaFilePath::CreateTempFileName(const CAtlString& extension,
                                                  const CAtlString& prefix)
{
    const CAtlString name = prefix.IsEmpty() ? CAtlString(L"QLKTemp") : prefix;
    const CZentaDirectoryPath folder = CZentaDirectoryPath::GetTempFileDirectoryPath();
    // Without a private folder the name would fall into the root folder: no name.
    if (folder.IsEmptyPath())
        return CZentaFilePath();
    return folder.CreateTempFileNameInDirectory(name, extension);
}
