#include "CListenSocket.h"

#include "CSocketHandler.h"

void CListenSocket::OnAccept(int)
{
    m_handler->AcceptClient(this);
}
