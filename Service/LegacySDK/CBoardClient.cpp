#include "CBoardClient.h"

#include "CSocketHandler.h"

void CBoardClient::OnReceive(int)
{
    m_handler->ReceiveMsg(this);
}

void CBoardClient::OnClose(int)
{
    m_handler->CloseClient(this, true);
}
