#pragma once
// Base of every server of the framework: a 16-byte handshake that identifies the kind of
// server, and a factory of one connected object (client stub) per client.

#include <memory>

#include "CSmartPointer.h"
#include "ConnectedObjectIntf.h"

class CServerBase {
public:
    static constexpr unsigned long HANDSHAKE_SIZE = 16;

    // Keeps a private copy of the 16 bytes at `handshake`; none when it is null.
    explicit CServerBase(const unsigned char* handshake);
    virtual ~CServerBase();
    CServerBase(const CServerBase&) = delete;
    CServerBase& operator=(const CServerBase&) = delete;

    // The 16 bytes sent to every client on connection, or null for none. A derived server may
    // return its own value.
    virtual const unsigned char* GetHandshakeString();
    // Called on the listening thread for each client once its registration message is in, with
    // the id the client put there. Stores the client's new stub in *stub, or leaves it null to
    // refuse the client.
    virtual void OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* stub) = 0;

private:
    std::unique_ptr<unsigned char[]> m_handshake;
};
