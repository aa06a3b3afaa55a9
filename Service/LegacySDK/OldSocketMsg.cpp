#include "OldSocketMsg.h"

#include "CGlobals.h"
#include "CSocketHandler.h"
#include "WindowMessages.h"

long OldSocketMsg::SendMsg(unsigned short type, unsigned int message, unsigned int wParam, long lParam)
{
    m_wParam = wParam;
    m_lParam = lParam;
    // No object of this process travels with an emulated window message.
    return SendMessage(theApp_G.m_oldWndSDK.GetDIDAV50Wnd(), type, message, 0);
}

bool OldSocketMsg::SendFromMainTread(unsigned int type, unsigned int message)
{
    const int kind = type == MSG_CONTACT ? CSocketHandler::KIND_CONTACT : CSocketHandler::KIND_CLIENT;
    return theApp_G.m_socketHandler.PostMsgToClient(m_clientId, m_window, message, m_wParam, m_lParam, kind);
}
