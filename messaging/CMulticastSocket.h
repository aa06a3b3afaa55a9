#pragma once
// A UDP socket joined to a multicast group on the loopback interface. What it sends stays on the
// host: it leaves through 127.0.0.1 with a time-to-live of 0 and is looped back to the host's
// members of the group.

#include "CDatagramSocket.h"

class CMulticastSocket : public CDatagramSocket {
public:
    // Address reuse on; bound to `group` and `port`; joined to `group` on 127.0.0.1; sends
    // through 127.0.0.1 with time-to-live 0 (whatever `ttl` says) and loop-back on; receives
    // only the groups it joined itself. `interfaceAddress` may be null or "127.0.0.1"; any
    // other interface is refused. The first step that fails throws CSocketException.
    CMulticastSocket(const char* group, unsigned short port, const char* interfaceAddress, int ttl);

    // Non-blocking, waited on for close and read only.
    bool SetNonBlockingModeNoWriteEvent();
};
