#include "COutgoingFrames.h"

#include "CSerializer.h"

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

char* COutgoingFrames::AppendFrame(unsigned long messageSize)
{
    char* cursor = m_data + m_size;
    CSerializer::SerializePrimitive_Int32(&cursor, static_cast<uint32_t>(messageSize));
    m_size += FrameSize(messageSize);
    ++m_frames;
    return cursor;
}

void COutgoingFrames::SetInternalBuffer(char* data, unsigned long size)
{
    // The recycled storage is the block's own, unlike adopted data.
    if (!m_adopted)
        GiveStorage();
    m_data = data;
    m_size = size;
    m_adopted = true;
}

void COutgoingFrames::GetInternalBuffer(char** data, unsigned long* size)
{
    if (data)
        *data = m_data;
    if (size)
        *size = m_size;
}
