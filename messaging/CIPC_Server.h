#pragma once
// The messaging server of one window handle: its identity is the handle's handshake, and it
// makes a client stub bound to its sink for every client that connects.

#include "CIPCSinkHolder.h"
#include "CServerBase.h"

class CIPC_Server : public CServerBase {
public:
    CIPC_Server(const unsigned char* handshake, CIPCSinkHolder* sink);

    // Any registration id is served.
    void OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* out) override;

    // Registers the server with IPCConnectionManager() on 127.0.0.1 at a port the system
    // chooses, and publishes that port (taken from its listening socket) for its handshake. When
    // registering fails, the exception's trace is printed, port 0 is published and false returned.
    static bool Register(CServerBase* server);

private:
    CSmartPointer<CIPCSinkHolder> m_sink;
};
