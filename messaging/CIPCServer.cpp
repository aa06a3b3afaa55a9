#include "CIPCServer.h"

#include "CConnectionManager.h"
#include "CIPC_Server.h"
#include "WindowMessages.h"

CIPCServer::CIPCServer(HWND window, IIPCEventInterface* sink) : CIPCServer(HandshakeOfWindow(window).data(), sink)
{
}

CIPCServer::CIPCServer(const unsigned char* handshake, IIPCEventInterface* sink)
{
    CIPCSinkHolder::Create(&m_sinkHolder, sink);
    m_server = std::make_unique<CIPC_Server>(handshake, m_sinkHolder);
    m_registered = CIPC_Server::Register(m_server.get());
}

CIPCServer::~CIPCServer()
{
    if (m_registered)
        IPCConnectionManager().UnregisterServer(m_server.get());
    m_sinkHolder->Detach();
}
