#pragma once
// A registered application that stands for one client of the SDK socket protocol: its
// identifier is the client's connection id, and what the registry fans out to it reaches that
// client as an SDK event through the service's SDK server (nothing while there is none).
// Guarded by the registry lock like every application.

#include "ZBHeedraApp.h"

// Their values travel as int32 with the gesture events.
enum ZBSDK_GESTURE_CONTACT_STATE : int32_t;
enum ZBSDK_GESTURE_TYPE : int32_t;

class NewTCPHeedraApp : public ZBHeedraApp {
public:
    // For client `clientId` of SDK version `clientVersion`; no window of its own as a rule.
    NewTCPHeedraApp(CZBSDKWnd clientWindow, int clientId, int clientVersion);

    // The SDK version the client announced when it connected.
    int GetClientID() const { return m_clientVersion; }

    // A non-projected contact as event 13 when the application takes them.
    void SendNonProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, tagPOINT point) override;
    // The error-log change as event 79 to this client.
    void SendErrorLogChange() override;
    // A window's state as event 332 to this client when it asked for window events.
    void SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags, int value) override;

    // --- gesture events of the gesture hit test ---
    // One gesture event to this client; nothing without an SDK server.
    virtual void SendGestureEvent(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                                  ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale);
    // The same with the two contacts' positions.
    virtual void SendGestureEventEx(ZBSDK_GESTURE_CONTACT_STATE state, int board, CZBSDKWnd& window,
                                    ZBSDK_GESTURE_TYPE type, int x, int y, float angle, float scale, int x1, int y1,
                                    int x2, int y2);

private:
    const int m_clientVersion;
};
