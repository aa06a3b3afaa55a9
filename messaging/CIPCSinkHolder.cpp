#include "CIPCSinkHolder.h"

#include <vector>

void CIPCSinkHolder::Create(CSmartPointer<CIPCSinkHolder>* out, IIPCEventInterface* sink)
{
    *out = new CIPCSinkHolder(sink);
}

void CIPCSinkHolder::Deliver(const CIPCMessageContent& content)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_sink)
        return;
    const int count = content.GetArgumentCount();
    if (count < 1) {
        m_sink->OnIPCMessageReceived(content.GetMessageNumber());
        return;
    }
    std::vector<int> arguments(content.GetArguments(), content.GetArguments() + count);
    m_sink->OnIPCMessageReceived(content.GetMessageNumber(), arguments.data(), count);
}

void CIPCSinkHolder::Detach()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_sink = nullptr;
}
