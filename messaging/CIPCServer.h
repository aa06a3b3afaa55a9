#pragma once
// What a program keeps to receive inter-program messages for one window handle: a server on
// 127.0.0.1, registered and published from construction on, whose messages go to the sink on
// the queue thread of IPCConnectionManager().

#include <memory>

#include "CIPCSinkHolder.h"
#include "IIPCEventInterface.h"
#include "WinDefs.h"

class CIPC_Server;

class CIPCServer {
public:
    // The server of the handle's handshake.
    CIPCServer(HWND window, IIPCEventInterface* sink);
    // The server of a given 16-byte handshake.
    CIPCServer(const unsigned char* handshake, IIPCEventInterface* sink);
    // Unregisters the server; from then on no callback reaches the sink, and one that is running
    // on another thread is waited for. The published port stays in the table.
    ~CIPCServer();
    CIPCServer(const CIPCServer&) = delete;
    CIPCServer& operator=(const CIPCServer&) = delete;

    // Nothing: the server runs from construction on.
    void Start() {}

private:
    CSmartPointer<CIPCSinkHolder> m_sinkHolder;  // holds the sink, which is not owned
    std::unique_ptr<CIPC_Server> m_server;
    bool m_registered;
};
