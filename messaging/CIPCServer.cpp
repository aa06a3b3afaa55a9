#include "CIPCServer.h"

#include <cstring>

#include "CConnectionManager.h"
#include "CIPC_Server.h"

CIPCServer::CIPCServer(HWND window, IIPCEventInterface* sink) : CIPCServer(HandshakeOfWindow(window).data(), sink)
{
}

CIPCServer::CIPCServer(const unsigned char* handshake, IIPCEventInterface* sink) : m_handshake{}, m_sink(sink)
{
    if (handshake)
        std::memcpy(m_handshake, handshake, kHandshakeSize);
    CIPCSinkHolder::Create(&m_sinkHolder, m_sink);
    m_server = new CIPC_Server(m_handshake, m_sinkHolder);
    m_registered = CIPC_Server::Register(m_server, m_handshake);
}

CIPCServer::~CIPCServer()
{
    if (m_registered)
        connManager_G.UnregisterServer(m_server);
    m_sinkHolder->Detach();
    delete m_server;
}
