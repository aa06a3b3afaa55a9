#include "NewTCPHeedraApp.h"

#include "CGlobals.h"

NewTCPHeedraApp::NewTCPHeedraApp(CZBSDKWnd clientWindow, int clientId, int clientVersion)
    : ZBHeedraApp(clientWindow), m_clientVersion(clientVersion)
{
    SetID(clientId);
}

void NewTCPHeedraApp::SendNonProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, tagPOINT point)
{
    if (!NonProjHeedra() || !theApp_G.m_pZBSDKServer)
        return;
    theApp_G.m_pZBSDKServer->SendXYNonProjected(GetID(), point.x, point.y, 0, pointer, state);
}

void NewTCPHeedraApp::SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags,
                                      int value)
{
    if (GetSendWindowEvents() && theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendWindowState(GetID(), state, window, flags, value);
}

void NewTCPHeedraApp::SendErrorLogChange()
{
    if (theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendErrorLogChange(GetID());
}
