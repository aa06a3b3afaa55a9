#include "PipeEvent.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "PollWait.h"

PipeEvent::~PipeEvent()
{
    Close();
}

int PipeEvent::Open()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_read != -1)
        return 0;
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return errno;
    m_read = ends[0];
    m_write = ends[1];
    m_set = false;
    return 0;
}

void PipeEvent::Close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_read != -1)
        close(m_read);
    if (m_write != -1)
        close(m_write);
    m_read = m_write = -1;
    m_set = false;
}

bool PipeEvent::IsOpen() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_read != -1;
}

void PipeEvent::Set()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_set || m_write == -1)
        return;
    const char byte = '1';
    ssize_t written;
    do
        written = write(m_write, &byte, 1);
    while (written < 0 && errno == EINTR);
    m_set = written == 1;
}

void PipeEvent::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_set)
        return;  // the pipe is empty already
    char byte;
    ssize_t got;
    do
        got = read(m_read, &byte, 1);
    while (got < 0 && errno == EINTR);
    m_set = false;
}

bool PipeEvent::IsSet() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_set;
}

int PipeEvent::ReadDescriptor() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_read;
}

bool PipeEvent::Wait(uint64_t timeoutMs) const
{
    pollfd entry{ReadDescriptor(), POLLIN, 0};
    if (entry.fd == -1)
        return false;
    return PollFds(&entry, 1, timeoutMs) > 0 && (entry.revents & POLLIN) != 0;
}
