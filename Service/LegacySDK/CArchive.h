#pragma once
// The byte stream one legacy socket message is stored into or loaded from. A storing archive
// appends to a byte vector; a loading archive reads one received frame and never beyond it.

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive {
public:
    // Storing: every Write appends to `output`.
    explicit CArchive(std::vector<uint8_t>& output);
    // Loading: reads the `size` bytes at `data`, which must outlive the archive.
    CArchive(const uint8_t* data, size_t size);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_output != nullptr; }
    bool IsLoading() const { return m_output == nullptr; }

    // Copies up to `count` bytes; the number copied, fewer at the end of the data.
    size_t Read(void* buffer, size_t count);
    void Write(const void* buffer, size_t count);
    // Bytes moved by the last Read or Write.
    size_t GetTransferCount() const { return m_lastTransfer; }
    // Bytes a loading archive has not read yet.
    size_t GetBytesLeft() const { return m_size - m_position; }

private:
    std::vector<uint8_t>* m_output = nullptr;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    size_t m_lastTransfer = 0;
};
