#pragma once
// A manual-reset event on an eventfd, so that one poll can wait on it together with sockets
// and device files. The event is set exactly while the eventfd's counter is not 0: Set adds
// one, Reset (and TryTake) reads the counter back to 0.
//
// Set, Reset, TryTake, IsSet and Wait may be called from any thread at once: each is one
// system call on the descriptor, so the kernel orders them and a Set wakes every poll on the
// descriptor directly. Open and Close must not overlap any other call.

#include <cstdint>

class PollableEvent {
public:
    PollableEvent() = default;
    // Closes the descriptor.
    ~PollableEvent();
    PollableEvent(const PollableEvent&) = delete;
    PollableEvent& operator=(const PollableEvent&) = delete;

    // Creates the descriptor, reset, non-blocking and closed on exec. Returns 0, or the system
    // error number when it cannot be made (the event then has no descriptor).
    int Open();
    // Closes the descriptor; the event has none afterwards.
    void Close();
    bool IsOpen() const { return m_fd != -1; }

    // Sets the event; setting a set event leaves it set. False without a descriptor.
    bool Set();
    // Resets the event.
    void Reset();
    // Resets the event and tells whether it was set: of several threads that try to take one
    // setting, exactly one succeeds (the wait of an auto-reset event).
    bool TryTake();
    // Whether the event is set (false without a descriptor).
    bool IsSet() const;

    // The descriptor, to be polled for input (-1 without one).
    int ReadDescriptor() const { return m_fd; }

    // Waits until the event is set or `timeoutMs` passes (kPollForever: no limit). True when set.
    bool Wait(uint64_t timeoutMs) const;

private:
    int m_fd = -1;
};
