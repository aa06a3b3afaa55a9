#include "CZBSDKEventQueue.h"

void CZBSDKEventQueue::Append(MessageBufferIntf* buffer)
{
    CCriticalSectionProtectScope guard(&m_lock);
    if (m_messages.size() > OVERFLOW_COUNT)
        m_messages.clear();
    m_messages.emplace_back(buffer);
}

bool CZBSDKEventQueue::TakeOldest(CSmartPointer<MessageBufferIntf>* out, std::size_t* remaining)
{
    CCriticalSectionProtectScope guard(&m_lock);
    if (m_messages.empty())
        return false;
    *out = std::move(m_messages.front());
    m_messages.pop_front();
    *remaining = m_messages.size();
    return true;
}

std::size_t CZBSDKEventQueue::Count()
{
    CCriticalSectionProtectScope guard(&m_lock);
    return m_messages.size();
}

void CZBSDKEventQueue::Clear()
{
    CCriticalSectionProtectScope guard(&m_lock);
    m_messages.clear();
}
