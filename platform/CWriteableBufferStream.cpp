#include "CWriteableBufferStream.h"

#include <cstring>
#include <limits>
#include <new>

HRESULT CWriteableBufferStream::Write(const void* data, unsigned long count, unsigned long* done)
{
    if (!m_buffer)
        m_size = m_capacity = 0;
    const uint64_t needed = uint64_t{m_size} + count;
    if (needed > m_capacity) {
        const uint64_t capacity = needed + kGrowthSlack;
        if (capacity > std::numeric_limits<uint32_t>::max())
            return E_FAIL;
        boost::shared_array<BYTE> grown(new (std::nothrow) BYTE[capacity]);
        if (!grown)
            return E_FAIL;
        if (m_size)
            memcpy(grown.get(), m_buffer.get(), m_size);
        m_buffer = grown;
        m_capacity = static_cast<uint32_t>(capacity);
    }
    if (count)
        memcpy(m_buffer.get() + m_size, data, count);
    m_size = static_cast<uint32_t>(needed);
    if (done)
        *done = count;
    return S_OK;
}

boost::shared_array<BYTE> CWriteableBufferStream::DetachBufferPointer()
{
    boost::shared_array<BYTE> buffer;
    buffer.swap(m_buffer);
    return buffer;
}

CAtlStringA CWriteableBufferStream::DetachBufferAsString()
{
    const BYTE nul = 0;
    if (FAILED(Write(&nul, 1, nullptr)))
        return CAtlStringA();
    return CAtlStringA(reinterpret_cast<const char*>(DetachBufferPointer().get()));
}
