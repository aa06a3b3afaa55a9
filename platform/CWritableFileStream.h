#pragma once
// A stream that writes (and reads back) a file it keeps open for its whole life.

#include <cstdio>

#include "CStreamBase.h"
#include "CZentaFilePath.h"

class CWritableFileStream : public CStreamBase<IStream> {
public:
    // Start 0 creates or truncates the file. A later start keeps the file (creating it when
    // missing) and positions it there, so writing begins at that offset.
    CWritableFileStream(const CZentaFilePath& path, uint64_t start);
    // Takes over a file already open for reading and writing, positioned at `start`.
    CWritableFileStream(const CZentaFilePath& path, FILE* file, uint64_t start);
    ~CWritableFileStream() override;

    bool IsValid() const { return m_file != nullptr; }

    // Reads at the current position; E_FAIL for a null buffer or count; S_FALSE at the end.
    HRESULT Read(void* buffer, unsigned long count, unsigned long* done) override;
    // Writes at the current position; E_FAIL unless every byte was written.
    HRESULT Write(const void* data, unsigned long count, unsigned long* done) override;
    // Origins 0, 1, 2 are the start, the current position and the end (any other counts as the
    // start); E_FAIL when the file cannot be positioned.
    HRESULT Seek(_LARGE_INTEGER move, unsigned long origin, _ULARGE_INTEGER* newPosition) override;

private:
    enum class LastAccess { None, Read, Write };

    // The C library needs a positioning call between a write and a following read (and back).
    void SwitchTo(LastAccess access);

    FILE* m_file = nullptr;
    CZentaFilePath m_path;
    uint64_t m_readCounter;
    LastAccess m_lastAccess = LastAccess::None;
};
