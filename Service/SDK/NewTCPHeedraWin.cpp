#include "NewTCPHeedraWin.h"

#include "CGlobals.h"
#include "NewTCPHeedraApp.h"

namespace {
// The client protocol whose projected contacts carry the window.
constexpr int kWindowedClientProtocol = 2;
}  // namespace

NewTCPHeedraWin::NewTCPHeedraWin(ZBHeedraApp* app, CZBSDKWnd window, bool acceptXmlAnnotations)
    : ZBHeedraWindow(app, window, acceptXmlAnnotations)
{
}

int NewTCPHeedraWin::GetSendGestures(int board) const
{
    auto found = m_sendGestures.find(board);
    return found == m_sendGestures.end() ? 0 : found->second;
}

void NewTCPHeedraWin::SetSendGestures(int board, int flags)
{
    m_sendGestures[board] = flags;
}

void NewTCPHeedraWin::SendProjXY(unsigned short /*pointer*/, ZBSDK_CONTACT_STATE state, int contact, tagPOINT point,
                                 long value)
{
    auto* app = dynamic_cast<NewTCPHeedraApp*>(GetZBHeedraApp());
    CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer;
    if (!app || !server)
        return;
    if (app->GetIsMarker() || app->GetClientID() == kWindowedClientProtocol) {
        CZBSDKWnd window = GetRegWindow();
        server->SendXYWithWindow(app->GetID(), window, point.x, point.y, value, contact, state);
    } else {
        server->SendXY(app->GetID(), point.x, point.y, value, contact, state);
    }
}
