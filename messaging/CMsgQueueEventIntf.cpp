#include "CMsgQueueEventIntf.h"

#include "CConnectionManager.h"

void CIncomingDataEvent::Process()
{
    m_object->OnMessageReceived(m_buffer);
}

void CConnectionClosedEvent::Process()
{
    m_manager->RemoveConnection(m_object);
}
