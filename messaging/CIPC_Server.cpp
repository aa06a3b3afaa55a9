#include "CIPC_Server.h"

#include "CConnectionManager.h"
#include "CExceptionBase.h"
#include "CIPC_ClientStub.h"
#include "CSocketBase.h"
#include "WindowMessages.h"

CIPC_Server::CIPC_Server(const unsigned char* handshake, CIPCSinkHolder* sink)
    : CServerBase(handshake), m_sink(sink)
{
}

void CIPC_Server::OnCreateClientStub(int, CSmartPointer<ConnectedObjectIntf>* out)
{
    CIPC_ClientStub::Create(out, m_sink);
}

bool CIPC_Server::Register(CServerBase* server)
{
    const unsigned char* handshake = server->GetHandshakeString();
    try {
        IPCConnectionManager().RegisterServer(server, true, 0, CSocketBase::LOCALHOST_ADDRESS, true, true);
    } catch (CExceptionBase& error) {
        error.PrintDebugTrace();
        WriteServerPortToPreference(handshake, 0);
        return false;
    }
    WriteServerPortToPreference(handshake, IPCConnectionManager().GetServerPort(handshake));
    return true;
}
