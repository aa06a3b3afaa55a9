// The gesture events a socket-SDK application receives from the gesture hit test.

#include "CGlobals.h"
#include "NewTCPHeedraApp.h"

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
