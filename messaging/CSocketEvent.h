#pragma once
// The pollable event of a socket: which readiness a wait asks for, and what it reported.

#include "CSEventBase.h"

class CSocketBase;

class CSocketEvent : public CSEventBase {
public:
    // Event flags, combined as a bit set.
    static constexpr unsigned char CLOSE_EVENT = 1;   // the peer has hung up
    static constexpr unsigned char READ_EVENT = 2;    // data (or the end of the stream) can be read
    static constexpr unsigned char WRITE_EVENT = 4;   // the socket takes more output
    static constexpr unsigned char ACCEPT_EVENT = 8;  // a connection waits on a listening socket
    static constexpr unsigned char ERROR_EVENT = 16;  // the socket has a pending error

    // With a socket that has a descriptor: makes the descriptor non-blocking and asks for
    // `flags`. With none, the event has no native handle.
    CSocketEvent(CSocketBase* socket, unsigned char flags);
    ~CSocketEvent() override;

    // Replaces the asked-for events and forgets reported and pending ones. Only an event asked
    // for WRITE_EVENT here lets its write interest follow the socket's writes later.
    void EnableEvents(unsigned char flags);
    // Takes the events the last wait reported (clearing them) as flags: ERROR_EVENT alone when
    // an error was reported, else CLOSE_EVENT, WRITE_EVENT and READ_EVENT | ACCEPT_EVENT as they
    // apply. Only for an event with a native handle.
    unsigned char GetEventMask();
    // Makes waits pass over this socket from now on (a connection reported closed).
    void StopWaiting();

    // Asks for output while a write would block, and not otherwise. Does nothing for an event
    // that was not asked for WRITE_EVENT (a socket waited on for close and read only), so that
    // a send from another thread never touches a handle that a wait is using.
    void SetWriteInterest(bool wanted);
    // Asks for input (and the end of the stream) or stops asking; errors and hang-ups are still
    // reported. The thread that waits on the event only.
    void SetReadInterest(bool wanted);

private:
    int m_descriptor;
    bool m_followsWrites = false;  // asked for WRITE_EVENT at the last EnableEvents
    tagLINUX_EVENT_HANDLE m_handle;
};

// After a write that returned `result`: asks for output when it failed because it would have
// blocked, and stops asking otherwise. Does nothing for a null event.
void ResetLinuxSocketWriteEvent(int result, CSocketEvent* event);
