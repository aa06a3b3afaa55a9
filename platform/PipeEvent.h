#pragma once
// A manual-reset event on a non-blocking pipe, so that one poll can wait on it together with
// sockets and device files. The event is set exactly while the pipe holds its one byte.

#include <cstdint>
#include <mutex>

class PipeEvent {
public:
    PipeEvent() = default;
    // Closes the pipe.
    ~PipeEvent();
    PipeEvent(const PipeEvent&) = delete;
    PipeEvent& operator=(const PipeEvent&) = delete;

    // Creates the pipe, reset; both ends non-blocking and closed on exec. Returns 0, or the
    // system error number when the pipe cannot be made (the event then has no pipe).
    int Open();
    // Closes both ends; the event has no pipe afterwards.
    void Close();
    bool IsOpen() const;

    // Sets the event; setting a set event writes nothing more. Does nothing without a pipe.
    void Set();
    // Resets the event by draining the pipe.
    void Reset();
    // Whether the event is set (false without a pipe).
    bool IsSet() const;

    // The read end, to be polled for input (-1 without a pipe).
    int ReadDescriptor() const;

    // Waits until the event is set or `timeoutMs` passes (kPollForever: no limit). True when set.
    bool Wait(uint64_t timeoutMs) const;

private:
    mutable std::mutex m_lock;  // guards m_set and the pipe's contents and descriptors
    int m_read = -1;
    int m_write = -1;
    bool m_set = false;  // the pipe holds its byte
};
