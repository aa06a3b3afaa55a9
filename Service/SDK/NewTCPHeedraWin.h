#pragma once
// A window that a socket-SDK application registered: the gesture-event flags it asked for per
// board, and projected contacts sent to its application's client. Guarded by the registry lock
// like every window.

#include <map>

#include "ZBHeedraWindow.h"

class NewTCPHeedraWin : public ZBHeedraWindow {
public:
    NewTCPHeedraWin(ZBHeedraApp* app, CZBSDKWnd window, bool acceptXmlAnnotations);

    // The gesture-event flags asked for on the board: 0 none, 1 gestures, 3 also the additional
    // ones (pan, two-finger tap and dwell); 2 the desktop.
    int GetSendGestures(int board) const;
    void SetSendGestures(int board, int flags);

    // One projected contact to the application's client: with the window when the application is
    // the marker application or uses client protocol 2, else without it. Nothing without an SDK
    // server or a socket-SDK application.
    void SendProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, int contact, tagPOINT point,
                    long value) override;

private:
    std::map<int, int> m_sendGestures;
};
