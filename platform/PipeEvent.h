#pragma once
// A manual-reset event on a non-blocking pipe, so that one poll can wait on it together with
// sockets and device files. The event is set exactly while the pipe holds its one byte: setting
// a set event writes nothing more, and resetting reads the byte back.
//
// Set, Reset, IsSet and Wait may be called from any thread at once. The state moves by atomic
// steps; a call that meets another one inside its single system call yields until it is done,
// so a thread woken by Set never sleeps on a lock the setter still holds. Open and Close must
// not overlap any other call.

#include <atomic>
#include <cstdint>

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
    bool IsOpen() const { return m_read != -1; }

    // Sets the event. Does nothing without a pipe.
    void Set();
    // Resets the event.
    void Reset();
    // Whether the event is set (false without a pipe).
    bool IsSet() const;

    // The read end, to be polled for input (-1 without a pipe).
    int ReadDescriptor() const { return m_read; }

    // Waits until the event is set or `timeoutMs` passes (kPollForever: no limit). True when set.
    bool Wait(uint64_t timeoutMs) const;

private:
    enum State { RESET, SETTING, SET, RESETTING };

    // The state once no other thread is between its step and its system call.
    int SettledState() const;
    // Moves the settled state from `from` to `to`; false when it is not `from`.
    bool Claim(int from, int to);

    int m_read = -1;
    int m_write = -1;
    // Only the thread that moves RESET to SETTING writes the byte, and only the one that moves
    // SET to RESETTING reads it: the pipe never holds more than one byte, and a byte seen by a
    // wait is always taken by the next Reset.
    std::atomic<int> m_state{RESET};
};
