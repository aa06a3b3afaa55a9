#include "COutgoingFrames.h"

#include <algorithm>
#include <cstring>

#include "CSerializer.h"

namespace {

// A block starts this large and doubles as it fills, up to CAPACITY.
constexpr unsigned long kFirstCapacity = 2048;

}  // namespace

char* COutgoingFrames::AppendFrame(unsigned long messageSize)
{
    const unsigned long needed = m_size + FrameSize(messageSize);
    if (needed > m_capacity) {
        unsigned long capacity = std::max(m_capacity, kFirstCapacity);
        while (capacity < needed)
            capacity *= 2;
        capacity = std::min(capacity, std::max(CAPACITY, needed));
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (m_size)
            std::memcpy(grown.get(), m_data.get(), m_size);
        m_data = std::move(grown);
        m_capacity = capacity;
    }
    char* cursor = m_data.get() + m_size;
    CSerializer::SerializePrimitive_Int32(&cursor, static_cast<uint32_t>(messageSize));
    m_size = needed;
    ++m_frames;
    return cursor;
}

void COutgoingFrames::SetInternalBuffer(char* data, unsigned long size)
{
    m_data.release();  // as every buffer: the old data is not freed
    m_data.reset(data);
    m_size = m_capacity = size;
}

void COutgoingFrames::GetInternalBuffer(char** data, unsigned long* size)
{
    if (data)
        *data = m_data.get();
    if (size)
        *size = m_size;
}
