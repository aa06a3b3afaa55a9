#pragma once
// A growing block of memory written and read like a file. The block comes from malloc, so that
// Detach can hand it to a caller who releases it with free.

#include <cstddef>

class CZipMemFile {
public:
    // The block grows in multiples of growBy bytes (at least doubling when it must move).
    explicit CZipMemFile(size_t growBy = 1024);
    ~CZipMemFile();
    CZipMemFile(const CZipMemFile&) = delete;
    CZipMemFile& operator=(const CZipMemFile&) = delete;

    // Writes at the position and moves it on; false (nothing written) when memory runs out.
    bool Write(const void* data, size_t n);
    // Reads from the position and moves it on; returns the bytes read.
    size_t Read(void* out, size_t n);
    void SeekToBegin() { m_position = 0; }
    size_t GetLength() const { return m_length; }
    // Hands the block over (null when nothing was written); the file is empty afterwards.
    unsigned char* Detach();

private:
    // Makes room for n bytes in all; false when memory runs out.
    bool Reserve(size_t n);

    unsigned char* m_data = nullptr;
    size_t m_capacity = 0;
    size_t m_length = 0;
    size_t m_position = 0;
    size_t m_growBy;
};
