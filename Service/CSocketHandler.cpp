#include "CSocketHandler.h"

#include "CBoardClient.h"
#include "CListenSocket.h"

CSocketHandler::CSocketHandler(unsigned short port, CPeerUserLookup peers) : m_port(port), m_peers(std::move(peers)) {}

CSocketHandler::~CSocketHandler()
{
    CloseSocket();
}

bool CSocketHandler::CreateSocket()
{
    return false;
}

void CSocketHandler::CloseSocket()
{
    m_listenSocket.reset();
    m_clients.clear();
}

unsigned short CSocketHandler::GetPort() const
{
    return 0;
}

bool CSocketHandler::IsListening() const
{
    return m_listenSocket != nullptr;
}

bool CSocketHandler::BroadcastMsg(unsigned int, unsigned int, long)
{
    return true;
}

bool CSocketHandler::PostMsg(CBoardClient*, HWND, unsigned int, unsigned int, long, int)
{
    return false;
}

void CSocketHandler::OnSocketNotify(unsigned int, long) {}
void CSocketHandler::AcceptClient(CListenSocket*) {}
void CSocketHandler::ReceiveMsg(CBoardClient*) {}
void CSocketHandler::CloseClient(CBoardClient*, bool) {}
