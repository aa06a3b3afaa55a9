#pragma once
// A write-only stream that collects its bytes in a growing memory buffer.

#include "CStreamBase.h"

class CWriteableBufferStream : public CStreamBase<IStreamOnBuffer> {
public:
    // Appends the bytes, growing the buffer by what is needed plus 4000 bytes. S_OK; E_FAIL only
    // when the buffer would pass 4 GiB or memory runs out.
    HRESULT Write(const void* data, unsigned long count, unsigned long* done) override;

    uint32_t GetSize() override { return m_size; }
    // The buffer, shared with the caller; the stream keeps its size figures but no buffer, and
    // a later write starts a new one.
    boost::shared_array<BYTE> DetachBufferPointer() override;
    // Writes a NUL byte, then detaches the buffer as text.
    CAtlStringA DetachBufferAsString() override;

    uint32_t GetCapacity() const { return m_capacity; }

private:
    static constexpr uint32_t kGrowthSlack = 4000;

    boost::shared_array<BYTE> m_buffer;
    uint32_t m_capacity = 0;
    uint32_t m_size = 0;
};
