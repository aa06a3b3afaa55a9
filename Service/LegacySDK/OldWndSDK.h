#pragma once
// The registry as the service holds it: the remote-annotation registry plus the legacy window
// "DIDAV50" through which older client programs reach the service by window messages.
// One exists, in the application object. Main thread only, apart from the registry's own calls.

#include "CDidav50SDKWnd.h"
#include "RemoteAnnotSDK.h"
#include "WinDefs.h"

class OldWndSDK : public RemoteAnnotSDK {
public:
    // The registered message "BOARDALIVE", with which the service announces itself.
    static const unsigned int m_uiBoardAlive;

    OldWndSDK() = default;
    ~OldWndSDK() override = default;

    // Creates the legacy window with its inter-program listener and its timer; its handle.
    HWND CreateDIDAV50Wnd();
    // The legacy window object.
    CDidav50SDKWnd* GetDidav50SDK();
    // The legacy window's handle; 0 before it was created.
    HWND GetDIDAV50Wnd();
    // Posts "BOARDALIVE" (wParam 0, lParam the legacy window's handle) to every top-level window,
    // that is to every program of the suite whose window answers on its inter-program server.
    void AnnounceToTheWorld();

private:
    CDidav50SDKWnd m_didav50Wnd;
};
