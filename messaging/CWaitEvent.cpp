#include "CWaitEvent.h"

#include <poll.h>

#include <cerrno>

#include "CSystemException.h"

CWaitEvent::CWaitEvent(bool initiallySet)
{
    if (int error = m_event.Open()) {
        errno = error;
        throw CSystemException();
    }
    m_handle.descriptor = m_event.ReadDescriptor();
    m_handle.eventMask = POLLIN | POLLPRI | POLLERR | POLLHUP;
    SetNativeEvent(&m_handle);
    if (initiallySet)
        Set();
}

CWaitEvent::~CWaitEvent()
{
    SetNativeEvent(nullptr);
}

void CWaitEvent::Set()
{
    m_event.Set();
}

void CWaitEvent::Reset()
{
    m_event.Reset();
}

bool CWaitEvent::IsSet()
{
    return m_event.IsSet();
}
