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

void NewTCPHeedraApp::SendErrorLogChange()
{
    if (theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendErrorLogChange(GetID());
}
