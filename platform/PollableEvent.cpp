#include "PollableEvent.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include "PollWait.h"

PollableEvent::~PollableEvent()
{
    Close();
}

int PollableEvent::Open()
{
    if (m_fd != -1)
        return 0;
    m_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return m_fd == -1 ? errno : 0;
}

void PollableEvent::Close()
{
    if (m_fd != -1)
        close(m_fd);
    m_fd = -1;
}

bool PollableEvent::Set()
{
    if (m_fd == -1)
        return false;
    const eventfd_t one = 1;
    ssize_t written;
    do
        written = write(m_fd, &one, sizeof one);
    while (written < 0 && errno == EINTR);
    // EAGAIN only when the counter is at its maximum: the event is set all the same.
    return written == sizeof one || (written < 0 && errno == EAGAIN);
}

void PollableEvent::Reset()
{
    TryTake();
}

bool PollableEvent::TryTake()
{
    if (m_fd == -1)
        return false;
    eventfd_t count;
    ssize_t got;
    do
        got = read(m_fd, &count, sizeof count);
    while (got < 0 && errno == EINTR);
    return got == sizeof count;
}

bool PollableEvent::IsSet() const
{
    return Wait(0);
}

bool PollableEvent::Wait(uint64_t timeoutMs) const
{
    pollfd entry{m_fd, POLLIN, 0};
    if (entry.fd == -1)
        return false;
    return PollFds(&entry, 1, timeoutMs) > 0 && (entry.revents & POLLIN) != 0;
}
