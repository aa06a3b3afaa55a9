#include "CDecompressedFileWrapper.h"

#include <vector>
#include <zlib.h>

#include "CFileManipulator.h"
#include "ExclusiveTempFile.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

// Inflates `in` into a destination file that is created only when the first bytes come out
// (or the stream ends), so data that is no zlib stream leaves nothing behind.
class Expander {
public:
    Expander(const CZentaFilePath& destination, uint64_t maxSize)
        : m_destination(destination), m_maxSize(maxSize), m_out(kChunk)
    {
    }
    ~Expander()
    {
        if (m_initialised)
            inflateEnd(&m_stream);
        if (m_file) {
            fclose(m_file);
            CFileManipulator::DeleteFile(m_destination);
        }
    }

    bool Run(FILE* in)
    {
        if (inflateInit(&m_stream) != Z_OK)
            return false;
        m_initialised = true;
        std::vector<Bytef> input(kChunk);
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            const size_t got = fread(input.data(), 1, input.size(), in);
            if (got == 0)
                return false;  // the stream is cut short
            m_stream.next_in = input.data();
            m_stream.avail_in = static_cast<uInt>(got);
            status = InflateAvailable();
            if (status < 0)
                return false;
        }
        return Finish();
    }

private:
    // Inflates the pending input; zlib's status, or -1 for a failure of our own.
    int InflateAvailable()
    {
        int status;
        do {
            m_stream.next_out = m_out.data();
            m_stream.avail_out = static_cast<uInt>(m_out.size());
            status = inflate(&m_stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return -1;
            if (!Emit(m_out.size() - m_stream.avail_out))
                return -1;
        } while (m_stream.avail_out == 0 && status != Z_STREAM_END);
        return status == Z_BUF_ERROR ? Z_OK : status;
    }

    bool Emit(size_t count)
    {
        m_total += count;
        if (m_total > m_maxSize)
            return false;
        if (count == 0)
            return true;
        return Open() && fwrite(m_out.data(), 1, count, m_file) == count;
    }

    bool Open()
    {
        if (!m_file)
            m_file = CFileManipulator::OpenFile(m_destination, "wb");
        return m_file != nullptr;
    }

    bool Finish()
    {
        if (!Open())
            return false;
        const bool closed = fclose(m_file) == 0;
        m_file = nullptr;
        if (!closed)
            CFileManipulator::DeleteFile(m_destination);
        return closed;
    }

    CZentaFilePath m_destination;
    uint64_t m_maxSize;
    std::vector<Bytef> m_out;
    z_stream m_stream{};
    bool m_initialised = false;
    FILE* m_file = nullptr;
    uint64_t m_total = 0;
};

}  // namespace

CDecompressedFileWrapper::CDecompressedFileWrapper(const CZentaFilePath& file) : m_path(file)
{
    CZentaFilePath temporary;
    FILE* reserved = CreateExclusiveTempFile(L".expand", L"QLKTemp", temporary);
    if (!reserved)
        return;
    fclose(reserved);
    if (decompressFile(file, temporary)) {
        m_path = temporary;
        m_compressed = true;
    } else {
        CFileManipulator::DeleteFile(temporary);
    }
}

CDecompressedFileWrapper::~CDecompressedFileWrapper()
{
    if (m_compressed)
        CFileManipulator::DeleteFile(m_path);
}

bool CDecompressedFileWrapper::decompressFile(const CZentaFilePath& source,
                                              const CZentaFilePath& destination, uint64_t maxSize)
{
    FILE* in = CFileManipulator::OpenFile(source, "rb");
    if (!in)
        return false;
    Expander expander(destination, maxSize);
    const bool expanded = expander.Run(in);
    fclose(in);
    return expanded;
}
