#pragma once
// The registry's remote-annotation layer: input that reaches the service without a device (remote
// contacts, tool changes and annotations) belongs to a remote board and, for a contact, to the
// registered window it started on. This holds the window of the current remote contact.

#include "CZBSDKWnd.h"
#include "WinGeometry.h"
#include "ZBSDKTypes.h"
#include "ZBrdSDK.h"

class CZENTABoard;

class RemoteAnnotSDK : public ZBrdSDK {
public:
    RemoteAnnotSDK() = default;
    ~RemoteAnnotSDK() override = default;

    // The registered window the current remote contact belongs to; empty when it drives the mouse.
    CZBSDKWnd GetContactWindowHandle() const;
    bool IsContactWindowLocated() const;

    // --- contacts of remote boards (RemoteAnnotSDKContacts.cpp) ---
    // Locks. At a remote contact's down: the registered window under the point becomes the
    // contact window (true). Without one the contact window is empty; then, unless the board's
    // current tool is an eraser (1 or 15, true), the router is sent the board's tool again and
    // the answer is false.
    bool FindRemoteContactWindow(CZENTABoard* board, tagPOINT point);
    // Locks. Hands the contact to the contact window while it is still registered; a window
    // gone since the down drops it. False without a contact window: the board drives the mouse.
    bool SendRemoteXY(CZENTABoard* board, int contact, tagPOINT point, ZBSDK_CONTACT_STATE state);

    // Nothing is done for these requests.
    void OnRemoteRequestAppUpdate() {}
    void OnRemoteRequestRegisteredWndList(CZBSDKWnd) {}

protected:
    // Guarded by the registry lock.
    CZBSDKWnd m_ContactWnd;
};
