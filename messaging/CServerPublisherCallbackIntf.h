#pragma once
// What a discovery publisher asks of its owner: the port of the server with a handshake.

class CServerPublisherCallbackIntf {
public:
    virtual ~CServerPublisherCallbackIntf() = default;
    // The TCP port of the server registered with these 16 bytes; 0 when there is none.
    virtual unsigned short GetServicePort(const unsigned char* handshake) = 0;
};
