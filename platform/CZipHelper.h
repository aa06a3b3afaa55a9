#pragma once
// The zip packages of the gallery: whole folders or single files zipped, and entries extracted
// to files, memory or a folder, or replaced. Each operation opens and closes its own archive
// and reports its real result; none throws. Extraction stays beneath its target folder and
// within the caps of CZipArchive.

#include <cstddef>
#include <cstdint>

#include "CAtlString.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"

class CZipArchive;

class CZipHelper {
public:
    // Extracts the first entry whose name (only the part after its last '/' or '\' when
    // nameOnly) equals name ignoring case into target. False when none matches or the
    // extraction fails.
    static bool GetSingleFileFromZip(const CZentaFilePath& archive, const CAtlString& name,
                                     const CZentaFilePath& target, bool nameOnly);
    // Copies the first bytes, at most size, of the first entry whose whole name equals name
    // ignoring case into buffer; true when at least one byte was copied.
    static bool GetSingleFileFromZipToBuffer(const CZentaFilePath& archive, const CAtlString& name,
                                             unsigned char* buffer, size_t size);
    // data = a malloc'd copy of the first entry whose whole name equals name ignoring case (null
    // for an empty entry; the caller frees it with free), length = its size. False with null
    // and 0 when none matches or anything fails.
    static bool UnzipToMemory(const CZentaFilePath& archive, const CAtlString& name,
                              unsigned char*& data, size_t& length);
    // Extracts the first entry under "sounds/" or "sounds\" (case-sensitive, more than the
    // prefix) that can be extracted into target; false when none can.
    static bool GetFirstSoundFileFromZip(const CZentaFilePath& archive,
                                         const CZentaFilePath& target);
    // The most bytes UnzipToFolder writes from one archive.
    static constexpr uint64_t kMaxUnzipToFolderBytes = uint64_t(256) << 20;
    // Extracts every entry with its stored path beneath folder, going on past entries that are
    // refused or fail; true only when the archive opened and every entry was extracted. An
    // archive whose entries hold more than maxTotalSize bytes together (as they claim, or as
    // they turn out) is refused whole: what the call made in the folder is removed again.
    static bool UnzipToFolder(const CZentaFilePath& archive, const CZentaDirectoryPath& folder,
                              uint64_t maxTotalSize = kMaxUnzipToFolderBytes);

    // A new archive of the folder's files, named by their paths below it (no empty folders, no
    // names beginning with '.'); false when any file cannot be added or the archive written.
    static bool ZipFolderToFile(const CZentaDirectoryPath& folder, const CZentaFilePath& archive);
    // Adds the folder's files, then its sub-folders' in name order, to an archive open with its
    // root path set; stops with false at the first failure.
    static bool AddFolderToZip(CZipArchive& zipArchive, const CZentaDirectoryPath& folder);
    // A new archive holding the file under its file name; false when it cannot be written.
    static bool ZipFileToFile(const CZentaFilePath& file, const CZentaFilePath& archive);
    // Stores newFile as the entry nameInZip (compared case-sensitively), replacing it, or
    // appended when no entry has that name. False when it cannot be written.
    static bool ReplaceFileInArchive(const CZentaFilePath& archive, const CAtlString& nameInZip,
                                     const CZentaFilePath& newFile);
};
