#include "CWritableFileStream.h"

#include "CFileManipulator.h"

namespace {

// Opens the file for reading and writing at `start`: truncated when the start is 0, kept
// otherwise (created when missing).
FILE* OpenForWriting(const CZentaFilePath& path, uint64_t start)
{
    if (start == 0)
        return CFileManipulator::OpenFile(path, "w+b");
    FILE* file = CFileManipulator::OpenFile(path, "r+b");
    if (!file && !path.FileExists())
        file = CFileManipulator::OpenFile(path, "w+b");
    if (file && fseeko(file, static_cast<off_t>(start), SEEK_SET) != 0) {
        fclose(file);
        file = nullptr;
    }
    return file;
}

}  // namespace

CWritableFileStream::CWritableFileStream(const CZentaFilePath& path, uint64_t start)
    : CWritableFileStream(path, path.IsEmptyPath() ? nullptr : OpenForWriting(path, start), start)
{
}

CWritableFileStream::CWritableFileStream(const CZentaFilePath& path, FILE* file, uint64_t start)
    : m_file(file), m_path(path), m_readCounter(start)
{
}

CWritableFileStream::~CWritableFileStream()
{
    if (m_file)
        fclose(m_file);
}

void CWritableFileStream::SwitchTo(LastAccess access)
{
    if (m_lastAccess != LastAccess::None && m_lastAccess != access)
        fseeko(m_file, 0, SEEK_CUR);
    m_lastAccess = access;
}

HRESULT CWritableFileStream::Read(void* buffer, unsigned long count, unsigned long* done)
{
    if (!buffer || !done || !m_file)
        return E_FAIL;
    SwitchTo(LastAccess::Read);
    const size_t got = fread(buffer, 1, count, m_file);
    *done = static_cast<unsigned long>(got);
    m_readCounter += got;
    return got > 0 ? S_OK : S_FALSE;
}

HRESULT CWritableFileStream::Write(const void* data, unsigned long count, unsigned long* done)
{
    if (!m_file || (!data && count))
        return E_FAIL;
    SwitchTo(LastAccess::Write);
    const size_t put = count ? fwrite(data, 1, count, m_file) : 0;
    if (done)
        *done = static_cast<unsigned long>(put);
    return put == count ? S_OK : E_FAIL;
}

HRESULT CWritableFileStream::Seek(_LARGE_INTEGER move, unsigned long origin,
                                  _ULARGE_INTEGER* newPosition)
{
    if (!m_file)
        return E_FAIL;
    const int whence = origin == STREAM_SEEK_CUR ? SEEK_CUR
                       : origin == STREAM_SEEK_END ? SEEK_END
                                                   : SEEK_SET;
    if (fseeko(m_file, static_cast<off_t>(move.QuadPart), whence) != 0)
        return E_FAIL;
    m_lastAccess = LastAccess::None;
    if (newPosition) {
        const off_t offset = ftello(m_file);
        newPosition->QuadPart = offset < 0 ? 0 : static_cast<uint64_t>(offset);
    }
    return S_OK;
}
