#pragma once
// A UDP socket. It sends to the loopback address, or to a multicast group when the socket keeps
// multicast on the host (loopback interface, time-to-live 0), and it takes datagrams only from
// 127.0.0.1.

#include "CSocketBase.h"

class CDatagramSocket : public CSocketBase {
public:
    CDatagramSocket(int domain, int type, int protocol) : CSocketBase(domain, type, protocol, false) {}

    // One datagram to `host` and `port`; the write interest follows the result as for Write.
    // -1 when the host cannot be resolved or is refused (errno EADDRNOTAVAIL), or there is no
    // descriptor.
    int SendTo(const char* host, unsigned short port, const char* data, int length);
    // One datagram; datagrams from any other sender than 127.0.0.1 are dropped unread.
    int Read(char* data, int length) override;

private:
    // Whether multicast sent from this socket stays on the host.
    bool KeepsMulticastLocal() const;
};
