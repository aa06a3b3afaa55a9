#include "CBlockingRequestMessageBase.h"

#include <atomic>

#include "CThreadBase.h"

CBlockingRequestMessageBase::CBlockingRequestMessageBase(int id, int responseID)
    : CBlockingMessageCommonBase(id), m_responseID(responseID)
{
    SetBlockingID(NextBlockingID());
}

unsigned long CBlockingRequestMessageBase::NextBlockingID()
{
    static std::atomic<uint32_t> counter{0};
    uint32_t id;
    do
        id = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    while (id == 0);
    return id;
}

void CBlockingRequestMessageBase::SetResponse(MessageBufferIntf* buffer)
{
    {
        std::lock_guard<std::mutex> guard(m_responseLock);
        m_response = buffer;
    }
    m_responseEvent.Set();
}

void CBlockingRequestMessageBase::GetResponse(CSmartPointer<MessageBufferIntf>* out, unsigned long timeoutMs)
{
    *out = nullptr;
    tagLINUX_EVENT_HANDLE* handle = m_responseEvent.GetNativeEvent();
    if (CThreadBase::WaitForEvents(&handle, 1, timeoutMs) != 0)
        return;
    std::lock_guard<std::mutex> guard(m_responseLock);
    *out = m_response;
}

void CBlockingRequestMessageBase::SetConnectionClosed()
{
    {
        std::lock_guard<std::mutex> guard(m_responseLock);
        m_connectionClosed = true;
    }
    m_responseEvent.Set();
}

bool CBlockingRequestMessageBase::IsConnectionClosed()
{
    std::lock_guard<std::mutex> guard(m_responseLock);
    return m_connectionClosed;
}
