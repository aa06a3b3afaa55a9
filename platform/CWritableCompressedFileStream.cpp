#include "CWritableCompressedFileStream.h"

#include <memory>
#include <vector>

#include "CFileManipulator.h"
#include "CWritableFileStream.h"
#include "ExclusiveTempFile.h"
#include "zlib1.h"

namespace {

// Room that the compressed form may take beyond the size of its input.
constexpr unsigned long kCompressionSlack = 100;

bool WriteWholeFile(const CZentaFilePath& path, const Bytef* data, unsigned long size)
{
    FILE* file = CFileManipulator::OpenFile(path, "wb");
    if (!file)
        return false;
    const bool written = fwrite(data, 1, size, file) == size;
    return fclose(file) == 0 && written;
}

}  // namespace

CWritableCompressedFileStream::CWritableCompressedFileStream(const CZentaFilePath& destination,
                                                             uint64_t start)
    : m_start(start), m_destination(destination)
{
    if (m_destination.IsEmptyPath() || !m_destination.CanFileBeWrittenTo())
        return;
    m_destinationFile = CFileManipulator::OpenFile(m_destination, "wb");
    if (!m_destinationFile)
        return;
    FILE* temporary = CreateExclusiveTempFile(L".rawstream", L"QLKTemp", m_temporary);
    if (!temporary)
        return;
    if (m_start && fseeko(temporary, static_cast<off_t>(m_start), SEEK_SET) != 0) {
        fclose(temporary);
        return;
    }
    m_inner.Attach(new CWritableFileStream(m_temporary, temporary, m_start));
    m_valid = true;
}

CWritableCompressedFileStream::~CWritableCompressedFileStream()
{
    if (m_destinationFile)
        fclose(m_destinationFile);
    if (m_valid)
        Compress();
    if (!m_temporary.IsEmptyPath())
        CFileManipulator::DeleteFile(m_temporary);
    m_inner.Release();
}

HRESULT CWritableCompressedFileStream::Write(const void* data, unsigned long count,
                                             unsigned long* done)
{
    if (!m_inner)
        return E_INVALIDARG;
    const HRESULT result = m_inner->Write(data, count, done);
    if (FAILED(result))
        return E_INVALIDARG;
    m_written = true;
    return result;
}

void CWritableCompressedFileStream::Compress()
{
    m_inner.Release();
    if (!m_written) {
        // Whatever a failed write left behind is dropped: the result is the form of no bytes.
        if (FILE* emptied = CFileManipulator::OpenFile(m_temporary, "wb"))
            fclose(emptied);
    }
    if (!m_destination.CanFileBeWrittenTo())
        return;
    if (!compressFile(m_temporary, m_destination))
        CFileManipulator::CopyFileTo(m_temporary, m_destination, false);
}

bool CWritableCompressedFileStream::compressFile(const CZentaFilePath& source,
                                                 const CZentaFilePath& destination)
{
    BYTE* raw = nullptr;
    const auto size = static_cast<uLong>(CFileManipulator::ReadFileIntoBuffer(source, &raw));
    const std::unique_ptr<BYTE[]> data(raw);
    static const Bytef kNothing = 0;
    std::vector<Bytef> compressed(size + kCompressionSlack);
    uLongf compressedSize = compressed.size();
    if (zlib1_compress(compressed.data(), &compressedSize, data ? data.get() : &kNothing, size) !=
        Z_OK)
        return false;
    return WriteWholeFile(destination, compressed.data(), compressedSize);
}
