#pragma once
// A listening TCP socket on the loopback address.

#include "CSocketBase.h"

class CServerSocket : public CSocketBase {
public:
    CServerSocket(int domain, int type, int protocol, bool noDelay) : CSocketBase(domain, type, protocol, noDelay) {}

    // The event asks for close and accept only.
    bool SetNonBlockingMode() override;
    // Binds to `address` (null: 127.0.0.1; any other address than 127.0.0.1 is refused) and
    // `port` (0: chosen by the system), then listens with the system's largest backlog
    // (SOMAXCONN), so that a burst of clients is not dropped. When the port is
    // taken and `exactPort` is clear, the following ports are tried up to 65535. Throws
    // CSocketException when binding or listening fails.
    void ListenForIncomingConnectionsOnPort(unsigned short port, const char* address, bool exactPort);
    // The descriptor of an accepted connection (closed on exec), or -1 (errno set; EAGAIN once
    // a non-blocking socket has no connection pending).
    int Accept();
    // The port the socket is bound to; 0 without a descriptor.
    unsigned short GetBoundPort();
};
