#include "CMessageBufferProcessorBase.h"

#include <cerrno>

#include "CErrorLoggerIntf.h"
#include "CSocketLibException.h"
#include "CSystemException.h"

void CMessageBufferProcessorBase::Reset()
{
    m_buffer = nullptr;
    m_processed = 0;
    for (unsigned char& byte : m_lengthField)
        byte = 0;
}

void CMessageBufferProcessorBase::GetMessageBuffer(CSmartPointer<MessageBufferIntf>* out)
{
    *out = m_buffer;
}

int CMessageBufferProcessorBase::AccountTransfer(int result)
{
    if (result < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return PROCESS_WOULD_BLOCK;
        throw CSystemException();
    }
    if (result == 0)
        throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE);
    m_processed += static_cast<uint32_t>(result);
    return PROCESS_PROGRESS;
}

void CMessageBufferProcessorBase::RefuseFrame(const char* who, uint64_t length)
{
    LogError("%s: Frame of %llu bytes exceeds the limit of %u bytes; closing the connection.", who,
             static_cast<unsigned long long>(length), MAX_FRAME_LENGTH);
    throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE);
}
