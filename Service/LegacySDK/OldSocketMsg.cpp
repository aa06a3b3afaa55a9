#include "OldSocketMsg.h"

#include "CLegacyPostQueue.h"
#include "CSocketHandler.h"

namespace {
int KindOf(unsigned int type)
{
    return type == OldSocketMsg::MSG_CONTACT ? CSocketHandler::KIND_CONTACT : CSocketHandler::KIND_CLIENT;
}
}  // namespace

long OldSocketMsg::SendMsg(unsigned short type, unsigned int message, unsigned int wParam, long lParam)
{
    m_wParam = wParam;
    m_lParam = lParam;
    // The values travel by copy: the application may be gone when the main thread sends them.
    return CLegacyPostQueue::Instance().PostSocketMessage(m_clientId, m_window, message, wParam, lParam, KindOf(type))
               ? 1
               : 0;
}

bool OldSocketMsg::SendFromMainTread(unsigned int type, unsigned int message)
{
    return CSocketHandler::PostMsgToClient(m_clientId, m_window, message, m_wParam, m_lParam, KindOf(type));
}
