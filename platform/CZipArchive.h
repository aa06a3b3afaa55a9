#pragma once
// A zip archive file, read, created or updated through libzip. Entry names are stored as UTF-8
// in normal form C and read through ZipPlatform::SingleToWide.
// Extraction writes only beneath its target folder: absolute names, ".." components, links and
// other special entries are refused, and an archive object caps the number of entries it opens
// and the bytes it extracts in all.
// Changes of the create and update modes reach the file when Close writes them.

#include <cstdint>

#include "CAtlString.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"

struct zip;
struct ZipFunctions;
class CZipMemFile;

// What the archive says about one entry.
struct CZipFileHeader
{
    enum Kind { kFile, kFolder, kSpecial };  // kSpecial: a link, device, pipe or socket

    CAtlString GetFileName() const { return m_fileName; }
    bool IsDirectory() const { return m_kind == kFolder; }

    CAtlString m_fileName;          // the stored name as a wide string
    uint64_t m_uUncomprSize = 0;    // the size the entry claims
    Kind m_kind = kFile;
};

// A file to add and how.
struct CZipAddNewFileInfo
{
    explicit CZipAddNewFileInfo(const CZentaFilePath& filePath) : m_szFilePath(filePath) {}

    CZentaFilePath m_szFilePath;  // the source file
    // The name in the archive; empty: the path below the root path (without a root path, or
    // outside it, the file name), or the whole path without its leading '/' when m_bFullPath.
    CAtlString m_szFileNameInZip;
    bool m_bFullPath = false;
    int m_iComprLevel = 6;        // 0 stores, 1 to 9 deflate
    int m_uReplaceIndex = -1;     // an entry to replace; -1 appends
};

class CZipArchive {
public:
    enum OpenMode {
        zipOpenReadOnly,  // an existing archive, read only
        zipCreate,        // a new archive; an existing file of that name is replaced
        zipOpen,          // an existing archive, for update
    };

    static constexpr int kFileNotFound = -1;
    static constexpr int kDefaultMaxEntries = 10000;
    static constexpr uint64_t kDefaultMaxTotalSize = uint64_t(1) << 30;

    CZipArchive() = default;
    // Discards an archive still open, unwritten.
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // Caps for the next Open: an archive of more entries is not opened, and the extractions of
    // one opening write no more than maxTotalSize bytes together.
    void SetExtractLimits(int maxEntries, uint64_t maxTotalSize);

    // False when the file cannot be opened in the mode, is no archive, has too many entries, or
    // libzip cannot be loaded (logged).
    bool Open(const CZentaFilePath& archive, OpenMode mode);
    // Writes the changes of the create and update modes (a created archive without entries
    // becomes an empty archive file) and releases the archive. False when nothing was open or
    // writing failed.
    bool Close();

    // Entries, including those added since Open.
    int GetCount() const;
    // False for an index outside 0 .. GetCount() - 1 or a name that cannot be read.
    bool GetFileInfo(CZipFileHeader& header, int index) const;
    // The first entry of the wide name, compared case-sensitively or not; kFileNotFound.
    int FindFile(const CAtlString& name, bool caseSensitive = true) const;

    // The folder that names of added files are taken relative to.
    void SetRootPath(const CZentaDirectoryPath& root) { m_rootPath = root; }
    // Adds (or replaces) an entry with the file's content, read when Close writes the archive.
    // False for a read-only archive, a source that is no regular file, or a bad name or index.
    bool AddNewFile(const CZipAddNewFileInfo& info);

    // Writes the entry beneath folder (created when missing) as newName, or else under its
    // stored path. A folder entry becomes a folder. False when the entry is refused or anything
    // fails; a file written in part stays.
    bool ExtractFile(int index, const CZentaDirectoryPath& folder,
                     const CAtlString& newName = CAtlString());
    // Appends the entry's data to the memory file.
    bool ExtractFile(int index, CZipMemFile& target);
    // Whether an extraction since Open was refused for the bytes it would have passed the cap by.
    bool ExtractLimitReached() const { return m_limitReached; }

private:
    // Hands every byte of the entry to write, within the extraction budget.
    template <class Write>
    bool CopyEntry(int index, const CZipFileHeader& header, Write write);
    uint64_t RemainingBudget() const { return m_maxTotalSize - m_extracted; }
    // The name under which info's file is stored.
    CAtlString NameInArchive(const CZipAddNewFileInfo& info) const;
    void Discard();

    const ZipFunctions* m_api = nullptr;  // the library m_zip was opened by
    zip* m_zip = nullptr;
    OpenMode m_mode = zipOpenReadOnly;
    CZentaFilePath m_path;
    CZentaDirectoryPath m_rootPath;
    int m_maxEntries = kDefaultMaxEntries;
    uint64_t m_maxTotalSize = kDefaultMaxTotalSize;
    uint64_t m_extracted = 0;  // bytes extracted since Open
    bool m_limitReached = false;
};
