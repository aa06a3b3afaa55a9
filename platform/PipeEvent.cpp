#include "PipeEvent.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>

#include "PollWait.h"

PipeEvent::~PipeEvent()
{
    Close();
}

int PipeEvent::Open()
{
    if (m_read != -1)
        return 0;
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return errno;
    m_read = ends[0];
    m_write = ends[1];
    m_state = RESET;
    return 0;
}

void PipeEvent::Close()
{
    if (m_read != -1)
        close(m_read);
    if (m_write != -1)
        close(m_write);
    m_read = m_write = -1;
    m_state = RESET;
}

int PipeEvent::SettledState() const
{
    int state;
    while ((state = m_state.load(std::memory_order_acquire)) == SETTING || state == RESETTING)
        sched_yield();  // another thread is inside its one system call
    return state;
}

bool PipeEvent::Claim(int from, int to)
{
    for (;;) {
        int state = SettledState();
        if (state != from)
            return false;
        if (m_state.compare_exchange_weak(state, to, std::memory_order_acq_rel))
            return true;
    }
}

void PipeEvent::Set()
{
    if (m_write == -1 || !Claim(RESET, SETTING))
        return;
    const char byte = '1';
    ssize_t written;
    do
        written = write(m_write, &byte, 1);
    while (written < 0 && errno == EINTR);
    m_state.store(written == 1 ? SET : RESET, std::memory_order_release);
}

void PipeEvent::Reset()
{
    if (!Claim(SET, RESETTING))
        return;
    char byte;
    ssize_t got;
    do
        got = read(m_read, &byte, 1);
    while (got < 0 && errno == EINTR);
    m_state.store(RESET, std::memory_order_release);
}

bool PipeEvent::IsSet() const
{
    return SettledState() == SET;
}

bool PipeEvent::Wait(uint64_t timeoutMs) const
{
    pollfd entry{m_read, POLLIN, 0};
    if (entry.fd == -1)
        return false;
    return PollFds(&entry, 1, timeoutMs) > 0 && (entry.revents & POLLIN) != 0;
}
