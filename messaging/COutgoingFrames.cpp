#include "COutgoingFrames.h"

#include "CSerializer.h"
#include "PrefetchForWrite.h"

COutgoingFrames::COutgoingFrames(bool small)
    : m_capacity(small ? SMALL_CAPACITY : CAPACITY),
      m_data(static_cast<char*>(small ? SmallStorage::Take() : Storage::Take()))
{
}

COutgoingFrames::~COutgoingFrames()
{
    if (m_adopted)
        delete[] m_data;
    else
        GiveStorage();
}

void COutgoingFrames::GiveStorage()
{
    if (m_capacity == SMALL_CAPACITY)
        SmallStorage::Give(m_data);
    else
        Storage::Give(m_data);
}

char* COutgoingFrames::NextFrame(unsigned long messageSize)
{
    char* cursor = m_data + m_size;
    // The lines the next frames go to, owned before they are written: the block's memory was
    // last read on the writing thread.
    if (m_size + PREFETCH_AHEAD < m_capacity)
        PrefetchForWrite(cursor + PREFETCH_AHEAD);
    CSerializer::SerializePrimitive_Int32(&cursor, static_cast<uint32_t>(messageSize));
    return cursor;
}

bool COutgoingFrames::Commit(unsigned long messageSize)
{
    uint64_t expected = Pack(m_size, m_frames);
    const unsigned long size = m_size + FrameSize(messageSize);
    if (!m_state.compare_exchange_strong(expected, Pack(size, m_frames + 1), std::memory_order_release,
                                         std::memory_order_relaxed))
        return false;
    m_size = size;
    ++m_frames;
    return true;
}

void COutgoingFrames::SetInternalBuffer(char* data, unsigned long size)
{
    // The recycled storage is the block's own, unlike adopted data.
    if (!m_adopted)
        GiveStorage();
    m_data = data;
    m_size = size;
    m_adopted = true;
    m_state.store(Pack(size, m_frames) | (State() & CLOSED), std::memory_order_release);
}

void COutgoingFrames::GetInternalBuffer(char** data, unsigned long* size)
{
    if (data)
        *data = m_data;
    if (size)
        *size = GetBufferSize();
}
