#include "IIPCServerInterface.h"

#include "CConnectionManager.h"
#include "CIPC_ClientStub.h"
#include "CIPC_Server.h"
#include "WindowMessages.h"

IIPCServerInterface::IIPCServerInterface(HWND window) : CServerBase(HandshakeOfWindow(window).data())
{
    CIPCSinkHolder::Create(&m_sinkHolder, this);
    m_registered = CIPC_Server::Register(this);
}

IIPCServerInterface::~IIPCServerInterface()
{
    StopServer();
}

void IIPCServerInterface::OnCreateClientStub(int, CSmartPointer<ConnectedObjectIntf>* out)
{
    CIPC_ClientStub::Create(out, m_sinkHolder);
    m_lastClientStub = *out;
}

void IIPCServerInterface::StopServer()
{
    if (m_registered)
        IPCConnectionManager().UnregisterServer(this);
    m_registered = false;
    m_sinkHolder->Detach();
}
