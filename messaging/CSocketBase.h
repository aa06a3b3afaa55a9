#pragma once
// Base of the framework's IPv4 sockets: a descriptor and, once non-blocking, its pollable event.
// Servers and peers are reached on the loopback address only.

#include <netinet/in.h>
#include <sys/uio.h>

#include <memory>

#include "CSocketEvent.h"

class CSocketBase {
public:
    static const char* const LOCALHOST_ADDRESS;  // "127.0.0.1"

    // socket(domain, type, protocol), closed on exec; Nagle's algorithm off when `noDelay`.
    // Throws CSocketException when either step fails.
    CSocketBase(int domain, int type, int protocol, bool noDelay);
    // Wraps an existing descriptor (an accepted connection); -1 for none.
    explicit CSocketBase(int descriptor);
    // Destroys the event, then closes the descriptor.
    virtual ~CSocketBase();
    CSocketBase(const CSocketBase&) = delete;
    CSocketBase& operator=(const CSocketBase&) = delete;

    // -1 when there is no descriptor; otherwise the result of close (the descriptor is gone).
    virtual int Close();
    // Creates the event once, asking for close, read and write (which makes the descriptor
    // non-blocking). Whether the event has a native handle.
    virtual bool SetNonBlockingMode();
    // One recv: the byte count, 0 when the peer has closed, -1 with errno set (also without a
    // descriptor).
    virtual int Read(char* data, int length);
    // One send (never raising SIGPIPE), then the write interest follows the result (see
    // ResetLinuxSocketWriteEvent). As Read otherwise.
    virtual int Write(const char* data, int length);
    // As Write, for several parts sent in order by one call.
    virtual int WriteParts(const iovec* parts, int count);
    // Whether writes set the write interest (the default). A thread that writes while another
    // one may be waiting on the socket turns it off for its write, so that it never touches the
    // handle that wait uses. Changed only by the one thread allowed to write at the time.
    void SetWritesFollowInterest(bool follow) { m_writesFollowInterest = follow; }

    int GetDescriptor() const { return m_descriptor; }
    // Null until the socket is non-blocking.
    CSocketEvent* GetSocketEvent() const { return m_event.get(); }

    // The IPv4 address of `host` (dotted text or a name) in network byte order; INADDR_NONE
    // (all bits set) when it cannot be resolved.
    static in_addr_t GetClientIPAddress(const char* host);
    // Whether `address` (network byte order) is the loopback address 127.0.0.1.
    static bool IsLoopbackAddress(in_addr_t address);
    // Ends a connection refused further service: shuts both directions down at once (a wait on
    // the descriptor reports the end), and its close resets the connection, so that a peer
    // still sending learns of the end at once rather than waiting on a window that never opens
    // again. Nothing for -1.
    static void CutOff(int descriptor);

protected:
    // Creates the event with `flags` unless it exists; whether it has a native handle.
    bool CreateSocketEvent(unsigned char flags);

private:
    int m_descriptor = -1;
    std::unique_ptr<CSocketEvent> m_event;
    bool m_writesFollowInterest = true;
};
