#pragma once
// Reads a file that may be stored compressed (one zlib stream): when it is, the plain data is
// expanded into a temporary ".expand" file that lives as long as the wrapper; otherwise the
// file itself is used as plain data.

#include <cstdint>

#include "CAtlString.h"
#include "CZentaFilePath.h"

class CDecompressedFileWrapper {
public:
    // Largest expanded size accepted; a bigger file is read as plain data.
    static constexpr uint64_t kMaxExpandedSize = uint64_t{256} << 20;

    explicit CDecompressedFileWrapper(const CZentaFilePath& file);
    // Deletes the temporary file, if any.
    ~CDecompressedFileWrapper();
    CDecompressedFileWrapper(const CDecompressedFileWrapper&) = delete;
    CDecompressedFileWrapper& operator=(const CDecompressedFileWrapper&) = delete;

    // The file that holds the plain data.
    CAtlString GetFileName() const { return m_path.GetFilePathString(); }
    bool IsCompressed() const { return m_compressed; }

    // Expands the zlib stream in `source` into `destination`, chunk by chunk. False, with no
    // destination left behind, when the source is no complete zlib stream, expands beyond
    // `maxSize` bytes, or the destination cannot be written.
    static bool decompressFile(const CZentaFilePath& source, const CZentaFilePath& destination,
                               uint64_t maxSize = kMaxExpandedSize);

private:
    CZentaFilePath m_path;
    bool m_compressed = false;
};
