#pragma once
// A read-only stream over a file. It holds no file open between calls: every Read, Seek and
// CopyTo opens the file, positions it and closes it again.

#include "CStreamBase.h"
#include "CZentaFilePath.h"

class CReadableStreamOnFile : public CStreamBase<IStream> {
public:
    // Opens the file once to check it and take its size; IsValid tells whether that worked.
    CReadableStreamOnFile(const CZentaFilePath& path, uint64_t start);

    bool IsValid() const { return m_valid; }

    // E_FAIL for a null buffer or count, or when the file no longer opens.
    HRESULT Read(void* buffer, unsigned long count, unsigned long* done) override;
    // Origins 0 (start), 1 (current) and 2 (end; the move is added to the size). A target below
    // 0 or past the end puts the position one past the end and answers STG_E_INVALIDFUNCTION.
    HRESULT Seek(_LARGE_INTEGER move, unsigned long origin, _ULARGE_INTEGER* newPosition) override;
    // Copies `count` bytes from the position to the target in blocks of 20000 bytes; E_FAIL when
    // the file ends first. `read` is not set and the position does not move.
    HRESULT CopyTo(IStream* target, _ULARGE_INTEGER count, _ULARGE_INTEGER* read,
                   _ULARGE_INTEGER* written) override;
    // A stream of the file's size; the name is an empty text from CoTaskMemAlloc unless
    // STATFLAG_NONAME is given.
    HRESULT Stat(tagSTATSTG* statstg, unsigned long flags) override;
    // A new stream on the same file at the current position.
    HRESULT Clone(IStream** out) override;

private:
    // The file opened "rb" and positioned at `position`, or null.
    FILE* OpenAt(int64_t position) const;

    CZentaFilePath m_path;
    int64_t m_fileSize = 0;
    int64_t m_position;
    bool m_valid = false;
};
