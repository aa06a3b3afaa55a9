#pragma once
// The registry as the service holds it: the remote-annotation registry plus the legacy window
// "DIDAV50" through which older client programs reach the service by window messages.
// One exists, in the application object. Main thread only, apart from the registry's own calls.

#include <cstdint>

#include "CDidav50SDKWnd.h"
#include "RemoteAnnotSDK.h"
#include "WinDefs.h"

class Brd50HeedraApp;
class CBoardClient;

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

    // --- legacy registrations (OldWndSDKRegistration.cpp); main thread, each locks the registry ---
    // The application of the window (a socket application of the socket client), made when there
    // is none yet, with the message as projected or non-projected client message, told the current
    // tool at once; null when the window does not exist. Logged at level 32.
    Brd50HeedraApp* RegBrd50App(HWND window, unsigned int message, bool projected, CBoardClient* client);
    // RegBrd50App, not projected, with the contact messages; whether an application was made.
    bool RegBrd50NonprojApp(HWND window, unsigned int message, unsigned int down, unsigned int move,
                            unsigned int up, CBoardClient* client);
    // Windows of window-message applications are not looked up in this system: logged, false.
    bool RegBrd50Wnd(HWND application, unsigned int message, HWND window, unsigned int down, unsigned int move,
                     unsigned int up, bool needsClipping, bool acceptXml, HWND proxy, unsigned int proxyMessage);
    // A new socket application for the client with a socket window; false without a client or
    // for a window that does not exist. The first flag is not used; the second is the window's
    // needs-clipping flag, the third its wants-mouse-events flag.
    bool RegOldSocketWnd(HWND window, unsigned int message, unsigned int down, unsigned int move, unsigned int up,
                         bool unused, bool needsClipping, bool wantsMouseEvents, HWND proxy,
                         unsigned int proxyMessage, CBoardClient* client);
    // The orientation application, which alone hears button presses: a null window unregisters
    // it (true); a second one, or one for a window that does not exist, is refused (false).
    bool RegBrd50OrientApp(HWND window, unsigned int down, unsigned int move, unsigned int up, unsigned int message);
    // Unregisters the application of the window (the socket client's one with a client).
    void DeregBrd50App(HWND window, CBoardClient* client = nullptr);
    // Takes the window out of the applications (of the socket client with a client).
    void DeregBrd50Wnd(HWND window, CBoardClient* client = nullptr);
    void SetWantsMouseEvents(HWND, bool) {}
    // Unregisters the socket applications of a closed socket client.
    void DeregOldSocketClient(uint64_t clientId);

private:
    // The registered application of the window and client (none: a window-message application);
    // null when there is none. Registry lock held.
    Brd50HeedraApp* FindBrd50App(HWND window, const CBoardClient* client);

    CDidav50SDKWnd m_didav50Wnd;
};
