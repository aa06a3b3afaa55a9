#include "CSocketEvent.h"

#include <fcntl.h>
#include <poll.h>

#include <cerrno>

#include "CSocketBase.h"

namespace {

uint32_t PollBitsOf(unsigned char flags)
{
    uint32_t bits = 0;
    if (flags & CSocketEvent::CLOSE_EVENT)
        bits |= POLLERR | POLLHUP;
    if (flags & (CSocketEvent::READ_EVENT | CSocketEvent::ACCEPT_EVENT))
        bits |= POLLIN | POLLPRI;
    if (flags & CSocketEvent::WRITE_EVENT)
        bits |= POLLOUT;
    return bits;
}

}  // namespace

CSocketEvent::CSocketEvent(CSocketBase* socket, unsigned char flags)
    : m_descriptor(socket ? socket->GetDescriptor() : -1)
{
    if (m_descriptor == -1)
        return;
    m_handle.descriptor = m_descriptor;
    SetNativeEvent(&m_handle);
    fcntl(m_descriptor, F_SETFL, O_NONBLOCK);
    EnableEvents(flags);
}

CSocketEvent::~CSocketEvent()
{
    SetNativeEvent(nullptr);
}

void CSocketEvent::EnableEvents(unsigned char flags)
{
    if (!GetNativeEvent())
        return;
    m_handle.eventMask = PollBitsOf(flags);
    m_followsWrites = (flags & WRITE_EVENT) != 0;
    m_handle.reportedEvents = 0;
    m_handle.pendingEvents = 0;
}

unsigned char CSocketEvent::GetEventMask()
{
    const uint16_t reported = m_handle.reportedEvents;
    m_handle.reportedEvents = 0;
    if (reported & POLLERR)
        return ERROR_EVENT;
    unsigned char flags = 0;
    if (reported & POLLHUP)
        flags |= CLOSE_EVENT;
    if (reported & POLLOUT)
        flags |= WRITE_EVENT;
    if (reported & (POLLIN | POLLPRI))
        flags |= READ_EVENT | ACCEPT_EVENT;
    return flags;
}

void CSocketEvent::StopWaiting()
{
    m_handle.descriptor = -1;
    m_handle.reportedEvents = 0;
    m_handle.pendingEvents = 0;
}

void CSocketEvent::SetWriteInterest(bool wanted)
{
    if (!m_followsWrites)
        return;
    if (wanted)
        m_handle.eventMask |= POLLOUT;
    else
        m_handle.eventMask &= ~static_cast<uint32_t>(POLLOUT);
}

void CSocketEvent::SetReadInterest(bool wanted)
{
    if (wanted)
        m_handle.eventMask |= POLLIN | POLLPRI;
    else
        m_handle.eventMask &= ~static_cast<uint32_t>(POLLIN | POLLPRI);
}

void ResetLinuxSocketWriteEvent(int result, CSocketEvent* event)
{
    if (event)
        event->SetWriteInterest(result == -1 && (errno == EAGAIN || errno == EWOULDBLOCK));
}
