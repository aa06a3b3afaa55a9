#pragma once
// A connecting TCP socket. It connects to the loopback address only.

#include "CSocketBase.h"

class CClientSockets : public CSocketBase {
public:
    CClientSockets(int domain, int type, int protocol, bool noDelay) : CSocketBase(domain, type, protocol, noDelay) {}

    // Blocking connect to `host` and `port`. Returns -1 without connecting when the host cannot
    // be resolved or is not 127.0.0.1; 0 when connected. Throws CSocketException when the
    // connect fails.
    int Connect(const char* host, unsigned short port);
};
