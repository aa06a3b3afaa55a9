#include "CZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "CDirectoryManipulator.h"
#include "CZipMemFile.h"
#include "ZipExtractPath.h"
#include "ZipLibrary.h"
#include "ZipPlatform.h"

namespace {

constexpr size_t kExtractBufferSize = 65536;

std::string Utf8(const CAtlStringA& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

int OpenFlags(CZipArchive::OpenMode mode)
{
    switch (mode) {
    case CZipArchive::zipOpenReadOnly: return ZIP_RDONLY;
    case CZipArchive::zipCreate: return ZIP_CREATE | ZIP_TRUNCATE;
    default: return 0;
    }
}

CZipFileHeader::Kind EntryKind(const ZipFunctions& api, zip_t* archive, zip_uint64_t index,
                               const char* rawName)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (api.zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        const mode_t type = (attributes >> 16) & S_IFMT;
        if (type == S_IFDIR)
            return CZipFileHeader::kFolder;
        if (type != 0 && type != S_IFREG)
            return CZipFileHeader::kSpecial;
    }
    const std::string name(rawName);
    const bool endsInSeparator = !name.empty() && (name.back() == '/' || name.back() == '\\');
    return endsInSeparator ? CZipFileHeader::kFolder : CZipFileHeader::kFile;
}

// An archive without entries: the end-of-central-directory record alone.
bool WriteEmptyArchive(const CZentaFilePath& path)
{
    const unsigned char record[22] = {'P', 'K', 5, 6};
    const int fd = open(path.GetFilePathStringA(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW |
                                                       O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = write(fd, record, sizeof record) == ssize_t(sizeof record);
    return close(fd) == 0 && written;
}

bool WriteAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t done = write(fd, data, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

}  // namespace

CZipArchive::~CZipArchive()
{
    Discard();
}

void CZipArchive::SetExtractLimits(int maxEntries, uint64_t maxTotalSize)
{
    m_maxEntries = maxEntries;
    m_maxTotalSize = maxTotalSize;
}

bool CZipArchive::Open(const CZentaFilePath& archive, OpenMode mode)
{
    Discard();
    const ZipFunctions* api = ZipLibrary::Shared();
    if (!api)
        return false;
    m_api = api;
    int error = 0;
    zip_t* opened = m_api->zip_open(archive.GetFilePathStringA(), OpenFlags(mode), &error);
    if (!opened)
        return false;
    if (m_api->zip_get_num_entries(opened, 0) > m_maxEntries) {
        m_api->zip_discard(opened);
        return false;
    }
    m_zip = opened;
    m_mode = mode;
    m_path = archive;
    m_extracted = 0;
    m_limitReached = false;
    return true;
}

bool CZipArchive::Close()
{
    if (!m_zip)
        return false;
    zip_t* archive = m_zip;
    m_zip = nullptr;
    if (m_mode == zipOpenReadOnly) {
        m_api->zip_discard(archive);
        return true;
    }
    const bool empty = m_api->zip_get_num_entries(archive, 0) == 0;
    if (m_api->zip_close(archive) != 0) {
        m_api->zip_discard(archive);
        return false;
    }
    return m_mode != zipCreate || !empty || WriteEmptyArchive(m_path);
}

void CZipArchive::Discard()
{
    if (m_zip)
        m_api->zip_discard(m_zip);
    m_zip = nullptr;
}

int CZipArchive::GetCount() const
{
    return m_zip ? static_cast<int>(m_api->zip_get_num_entries(m_zip, 0)) : 0;
}

bool CZipArchive::GetFileInfo(CZipFileHeader& header, int index) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const char* raw = m_api->zip_get_name(m_zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
    zip_stat_t status;
    m_api->zip_stat_init(&status);
    if (!raw || m_api->zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &status) != 0)
        return false;
    CAtlString name;
    if (ZipPlatform::SingleToWide(raw, name) < 0)
        return false;
    header.m_fileName = name;
    header.m_uUncomprSize = (status.valid & ZIP_STAT_SIZE) ? status.size : 0;
    header.m_kind = EntryKind(*m_api, m_zip, static_cast<zip_uint64_t>(index), raw);
    return true;
}

int CZipArchive::FindFile(const CAtlString& name, bool caseSensitive) const
{
    CZipFileHeader header;
    for (int i = 0; i < GetCount(); ++i) {
        if (!GetFileInfo(header, i))
            continue;
        const CAtlString stored = header.GetFileName();
        if ((caseSensitive ? stored.Compare(name) : stored.CompareNoCase(name)) == 0)
            return i;
    }
    return kFileNotFound;
}

CAtlString CZipArchive::NameInArchive(const CZipAddNewFileInfo& info) const
{
    if (!info.m_szFileNameInZip.IsEmpty())
        return info.m_szFileNameInZip;
    const CAtlString path = info.m_szFilePath.GetFilePathString();
    if (info.m_bFullPath) {
        CAtlString name = path;
        return name.TrimLeft(L'/');
    }
    const CAtlString root = m_rootPath.GetDirectoryPathString() + L"/";
    if (!m_rootPath.IsEmptyPath() && path.GetLength() > root.GetLength() &&
        path.Left(root.GetLength()) == root)
        return path.Mid(root.GetLength());
    return info.m_szFilePath.GetFileName();
}

bool CZipArchive::AddNewFile(const CZipAddNewFileInfo& info)
{
    if (!m_zip || m_mode == zipOpenReadOnly)
        return false;
    if (!info.m_szFilePath.FileExists() || info.m_szFilePath.IsDirectory())
        return false;
    std::string stored;
    if (ZipPlatform::WideToSingle(NameInArchive(info), stored) <= 0)
        return false;
    zip_error_t error;
    m_api->zip_error_init(&error);
    zip_source_t* source =
        m_api->zip_source_file_create(info.m_szFilePath.GetFilePathStringA(), 0, -1, &error);
    m_api->zip_error_fini(&error);
    if (!source)
        return false;
    zip_int64_t index = info.m_uReplaceIndex;
    if (info.m_uReplaceIndex == kFileNotFound) {
        index = m_api->zip_file_add(m_zip, stored.c_str(), source, ZIP_FL_ENC_UTF_8);
    } else if (index < 0 || index >= GetCount() ||
               m_api->zip_file_replace(m_zip, static_cast<zip_uint64_t>(index), source, 0) != 0) {
        index = -1;
    } else if (stored != m_api->zip_get_name(m_zip, static_cast<zip_uint64_t>(index),
                                             ZIP_FL_ENC_RAW) &&
               m_api->zip_file_rename(m_zip, static_cast<zip_uint64_t>(index), stored.c_str(),
                                      ZIP_FL_ENC_UTF_8) != 0) {
        return false;  // the source now belongs to the entry
    }
    if (index < 0) {
        m_api->zip_source_free(source);
        return false;
    }
    const bool store = info.m_iComprLevel <= 0;
    const int level = std::min(info.m_iComprLevel, 9);
    return m_api->zip_set_file_compression(m_zip, static_cast<zip_uint64_t>(index),
                                           store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                           store ? 0 : static_cast<zip_uint32_t>(level)) == 0;
}

template <class Write>
bool CZipArchive::CopyEntry(int index, const CZipFileHeader& header, Write write)
{
    if (header.m_kind == CZipFileHeader::kSpecial)
        return false;
    if (header.m_uUncomprSize > RemainingBudget()) {
        m_limitReached = true;
        return false;
    }
    zip_file_t* entry = m_api->zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!entry)
        return false;
    std::vector<char> buffer(kExtractBufferSize);
    bool copied = true;
    for (;;) {
        const zip_int64_t n = m_api->zip_fread(entry, buffer.data(), buffer.size());
        if (n == 0)
            break;
        const bool over = n > 0 && static_cast<uint64_t>(n) > RemainingBudget();
        m_limitReached = m_limitReached || over;
        if (n < 0 || over || !write(buffer.data(), static_cast<size_t>(n))) {
            copied = false;
            break;
        }
        m_extracted += static_cast<uint64_t>(n);
    }
    return m_api->zip_fclose(entry) == 0 && copied;
}

bool CZipArchive::ExtractFile(int index, const CZentaDirectoryPath& folder,
                              const CAtlString& newName)
{
    CZipFileHeader header;
    if (!GetFileInfo(header, index) || header.m_kind == CZipFileHeader::kSpecial)
        return false;
    if (header.m_uUncomprSize > RemainingBudget()) {
        m_limitReached = true;
        return false;
    }
    const CAtlString relative = newName.IsEmpty() ? header.GetFileName() : newName;
    std::vector<std::string> parts;
    if (!ZipExtractPath::Split(relative, parts) || !CDirectoryManipulator::CreateDirectory(folder))
        return false;
    const std::string root = Utf8(folder.GetDirectoryPathStringA());
    if (header.IsDirectory())
        return ZipExtractPath::CreateFolderBeneath(root, parts);
    const int fd = ZipExtractPath::CreateFileBeneath(root, parts);
    if (fd < 0)
        return false;
    const bool copied =
        CopyEntry(index, header, [fd](const char* data, size_t n) { return WriteAll(fd, data, n); });
    return close(fd) == 0 && copied;
}

bool CZipArchive::ExtractFile(int index, CZipMemFile& target)
{
    CZipFileHeader header;
    return GetFileInfo(header, index) &&
           CopyEntry(index, header,
                     [&target](const char* data, size_t n) { return target.Write(data, n); });
}
