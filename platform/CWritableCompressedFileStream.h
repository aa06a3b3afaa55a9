#pragma once
// A write-only stream whose file is stored as one zlib stream. The data collects in a
// temporary ".rawstream" file; the destination receives its compressed form when the stream is
// destroyed (until then it exists but is empty).

#include <cstdio>

#include "CComPtr.h"
#include "CStreamBase.h"
#include "CZentaFilePath.h"

class CWritableCompressedFileStream : public CStreamBase<IStream> {
public:
    // Creates or truncates the destination unless it is read-only; IsValid tells whether the
    // stream can take data.
    CWritableCompressedFileStream(const CZentaFilePath& destination, uint64_t start);
    // Compresses into the destination (falling back to the plain data when compression fails)
    // and deletes the temporary file.
    ~CWritableCompressedFileStream() override;

    bool IsValid() const { return m_valid; }

    // E_INVALIDARG when the stream has no temporary file or the write fails.
    HRESULT Write(const void* data, unsigned long count, unsigned long* done) override;

    // Writes the zlib stream (default level) of the whole source as the whole destination. A
    // missing or empty source counts as no bytes. False, writing nothing, when zlib fails or
    // the compressed form is larger than the source plus 100 bytes; false too when the
    // destination cannot be written in full.
    static bool compressFile(const CZentaFilePath& source, const CZentaFilePath& destination);

private:
    void Compress();

    bool m_written = false;
    uint64_t m_start;
    CZentaFilePath m_destination;
    CZentaFilePath m_temporary;
    CComPtr<IStream> m_inner;
    FILE* m_destinationFile = nullptr;
    bool m_valid = false;
};
