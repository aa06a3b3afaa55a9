#include "CReadableStreamOnFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "CFileManipulator.h"
#include "WinFile.h"

namespace {

constexpr size_t kCopyBlock = 20000;

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

}  // namespace

CReadableStreamOnFile::CReadableStreamOnFile(const CZentaFilePath& path, uint64_t start)
    : m_path(path), m_position(static_cast<int64_t>(start))
{
    FilePtr file(OpenAt(m_position));
    if (file) {
        m_valid = true;
        m_fileSize = m_path.GetFileSize();
    }
}

FILE* CReadableStreamOnFile::OpenAt(int64_t position) const
{
    if (position < 0)
        return nullptr;
    FILE* file = CFileManipulator::OpenFile(m_path, "rb");
    if (file && fseeko(file, position, SEEK_SET) != 0) {
        fclose(file);
        return nullptr;
    }
    return file;
}

HRESULT CReadableStreamOnFile::Read(void* buffer, unsigned long count, unsigned long* done)
{
    if (!buffer || !done)
        return E_FAIL;
    FilePtr file(OpenAt(m_position));
    if (!file)
        return E_FAIL;
    const size_t got = fread(buffer, 1, count, file.get());
    *done = static_cast<unsigned long>(got);
    m_position += static_cast<int64_t>(got);
    return got > 0 ? S_OK : S_FALSE;
}

HRESULT CReadableStreamOnFile::Seek(_LARGE_INTEGER move, unsigned long origin,
                                    _ULARGE_INTEGER* newPosition)
{
    int64_t base;
    switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = m_position; break;
    case STREAM_SEEK_END: base = m_fileSize; break;
    default: return STG_E_INVALIDFUNCTION;
    }
    int64_t target;
    if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0 ||
        target > m_fileSize) {
        m_position = m_fileSize + 1;
        return STG_E_INVALIDFUNCTION;
    }
    m_position = target;
    if (newPosition)
        newPosition->QuadPart = static_cast<uint64_t>(target);
    FilePtr file(CFileManipulator::OpenFile(m_path, "rb"));
    if (!file)
        return E_UNEXPECTED;
    if (fseeko(file.get(), target, SEEK_SET) != 0)
        return E_INVALIDARG;
    const off_t reported = ftello(file.get());
    if (reported >= 0) {
        m_position = reported;
        if (newPosition)
            newPosition->QuadPart = static_cast<uint64_t>(reported);
    }
    return S_OK;
}

HRESULT CReadableStreamOnFile::CopyTo(IStream* target, _ULARGE_INTEGER count,
                                      _ULARGE_INTEGER* /*read*/, _ULARGE_INTEGER* written)
{
    if (!target)
        return E_INVALIDARG;
    FilePtr file(OpenAt(m_position));
    if (!file)
        return E_FAIL;
    std::vector<char> block(kCopyBlock);
    uint64_t remaining = count.QuadPart;
    uint64_t total = 0;
    while (remaining > 0) {
        const size_t want = remaining < kCopyBlock ? static_cast<size_t>(remaining) : kCopyBlock;
        const size_t got = fread(block.data(), 1, want, file.get());
        if (got == 0)
            return E_FAIL;
        unsigned long out = 0;
        target->Write(block.data(), static_cast<unsigned long>(got), &out);
        total += out;
        remaining -= got;
    }
    if (written)
        written->QuadPart = total;
    return S_OK;
}

HRESULT CReadableStreamOnFile::Stat(tagSTATSTG* statstg, unsigned long flags)
{
    if (!statstg)
        return E_POINTER;
    memset(statstg, 0, sizeof *statstg);
    statstg->type = STGTY_STREAM;
    statstg->cbSize.QuadPart = static_cast<uint64_t>(m_fileSize);
    if (!(flags & STATFLAG_NONAME)) {
        auto* name = static_cast<wchar_t*>(CoTaskMemAlloc(sizeof(wchar_t)));
        if (!name)
            return E_FAIL;
        name[0] = L'\0';
        statstg->pwcsName = name;
    }
    return S_OK;
}

HRESULT CReadableStreamOnFile::Clone(IStream** out)
{
    if (!out)
        return E_POINTER;
    *out = new CReadableStreamOnFile(m_path, static_cast<uint64_t>(m_position));
    return S_OK;
}
