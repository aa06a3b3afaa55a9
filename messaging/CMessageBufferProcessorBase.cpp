#include "CMessageBufferProcessorBase.h"

#include <cerrno>

#include "CErrorLoggerIntf.h"
#include "CSerializer.h"
#include "CSocketLibException.h"
#include "CSystemException.h"

void CMessageBufferProcessorBase::EncodeLength(uint32_t length, unsigned char* field)
{
    char* cursor = reinterpret_cast<char*>(field);
    CSerializer::SerializePrimitive_Int32(&cursor, length);
}

void CMessageBufferProcessorBase::SetLengthField(uint32_t length)
{
    EncodeLength(length, m_lengthField);
}

uint32_t CMessageBufferProcessorBase::GetLengthField() const
{
    char* cursor = const_cast<char*>(reinterpret_cast<const char*>(m_lengthField));
    return CSerializer::DeserializePrimitive_Int32(&cursor);
}

void CMessageBufferProcessorBase::Reset()
{
    m_buffer = nullptr;
    m_processed = 0;
    SetLengthField(0);
}

void CMessageBufferProcessorBase::GetMessageBuffer(CSmartPointer<MessageBufferIntf>* out)
{
    *out = m_buffer;
}

int CMessageBufferProcessorBase::CheckTransfer(int result)
{
    if (result < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return PROCESS_WOULD_BLOCK;
        throw CSystemException();
    }
    if (result == 0)
        throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE);
    return PROCESS_PROGRESS;
}

void CMessageBufferProcessorBase::RefuseFrame(const char* who, uint64_t length)
{
    LogError("%s: Frame of %llu bytes exceeds the limit of %u bytes; closing the connection.", who,
             static_cast<unsigned long long>(length), MAX_FRAME_LENGTH);
    throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE);
}
