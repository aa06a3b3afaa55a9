#include "CMessageBufferProcessorBase.h"

#include <cerrno>

#include "CErrorLoggerIntf.h"
#include "CSocketLibException.h"
#include "CSystemException.h"

void CMessageBufferProcessorBase::SetLengthField(uint32_t length)
{
    m_lengthField[0] = static_cast<unsigned char>(length >> 24);
    m_lengthField[1] = static_cast<unsigned char>(length >> 16);
    m_lengthField[2] = static_cast<unsigned char>(length >> 8);
    m_lengthField[3] = static_cast<unsigned char>(length);
}

uint32_t CMessageBufferProcessorBase::GetLengthField() const
{
    return (uint32_t(m_lengthField[0]) << 24) | (uint32_t(m_lengthField[1]) << 16) |
           (uint32_t(m_lengthField[2]) << 8) | uint32_t(m_lengthField[3]);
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
