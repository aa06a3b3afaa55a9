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

void NewTCPHeedraApp::SendGestureEvent(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                                       ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale)
{
    if (theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendGestureEvent(GetID(), state, board, window, type, x, y, angle, scale);
}

void NewTCPHeedraApp::SendGestureEventEx(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                                         ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale, int x1,
                                         int y1, int x2, int y2)
{
    if (theApp_G.m_pZBSDKServer)
        theApp_G.m_pZBSDKServer->SendGestureEventEx(GetID(), state, board, window, type, x, y, angle, scale, x1, y1,
                                                    x2, y2);
}
