#include "OldSocketHeedraApp.h"

#include "OldSocketHeedraWnd.h"
#include "DesktopWindows.h"

namespace {
constexpr unsigned int kTypeMask = 0xFFFF;
}

OldSocketHeedraApp::OldSocketHeedraApp(HWND window, uint64_t clientId)
    : Brd50HeedraApp(window), m_msg(std::make_unique<OldSocketMsg>(clientId, window))
{
}

long OldSocketHeedraApp::PostClientMessage(bool projected, unsigned int wParam, long lParam)
{
    const unsigned int message = ClientMessageOf(projected);
    const bool interested = projected ? ProjectedHeedra() : NonProjHeedra();
    if (message == 0 || !interested)
        return 0;
    return SendSocketMsg(OldSocketMsg::MSG_CLIENT, message, wParam, lParam);
}

ZBHeedraWindow* OldSocketHeedraApp::RegisterWindow(HWND window, unsigned int down, unsigned int move,
                                                   unsigned int up, bool needsClipping, HWND proxy,
                                                   unsigned int proxyMessage, bool flag)
{
    auto* registered = new OldSocketHeedraWnd(this, window, down, move, up, needsClipping, flag);
    registered->SetProxyWindow(proxy, proxyMessage);
    AddHeedraWindow(registered);
    return registered;
}

long OldSocketHeedraApp::SendSocketMsg(unsigned int type, unsigned int message, unsigned int wParam, long lParam)
{
    if (!m_msg)
        return 0;
    return m_msg->SendMsg(static_cast<unsigned short>(type & kTypeMask), message, wParam, lParam);
}
