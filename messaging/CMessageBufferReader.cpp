#include "CMessageBufferReader.h"

#include <cerrno>
#include <new>

#include "CMessageBuffer.h"
#include "CSocketBase.h"
#include "CSystemException.h"

void CMessageBufferReader::Create(CSmartPointer<MessageBufferProcessorIntf>* out)
{
    *out = new CMessageBufferReader;
}

bool CMessageBufferReader::HasMessageBeenProcessed()
{
    if (m_buffer)
        return m_processed == m_buffer->GetBufferSize() + LENGTH_FIELD_SIZE;
    return m_processed == LENGTH_FIELD_SIZE;
}

int CMessageBufferReader::Process(CSocketBase* socket)
{
    if (HasMessageBeenProcessed())
        return PROCESS_PROGRESS;
    int result;
    if (m_processed < LENGTH_FIELD_SIZE) {
        result = socket->Read(reinterpret_cast<char*>(m_lengthField) + m_processed,
                              static_cast<int>(LENGTH_FIELD_SIZE - m_processed));
    } else {
        char* data = nullptr;
        unsigned long size = 0;
        m_buffer->GetInternalBuffer(&data, &size);
        unsigned long offset = m_processed - LENGTH_FIELD_SIZE;
        result = socket->Read(data + offset, static_cast<int>(size - offset));
    }
    int progress = AccountTransfer(result);
    if (progress == PROCESS_PROGRESS && m_processed == LENGTH_FIELD_SIZE) {
        uint32_t length = (uint32_t(m_lengthField[0]) << 24) | (uint32_t(m_lengthField[1]) << 16) |
                          (uint32_t(m_lengthField[2]) << 8) | uint32_t(m_lengthField[3]);
        if (length > MAX_FRAME_LENGTH)
            RefuseFrame("CMessageBufferReader::Process", length);
        try {
            CMessageBuffer::Create(&m_buffer, length);
        } catch (const std::bad_alloc&) {
            errno = ENOMEM;
            throw CSystemException();
        }
    }
    return progress;
}
