#pragma once
// The registry's remote-annotation layer: input that reaches the service without a device (remote
// contacts, tool changes and annotations) belongs to a remote board and, for a contact, to the
// registered window it started on. This holds the window of the current remote contact.

#include "CZBSDKWnd.h"
#include "ZBrdSDK.h"

class RemoteAnnotSDK : public ZBrdSDK {
public:
    RemoteAnnotSDK() = default;
    ~RemoteAnnotSDK() override = default;

    // The registered window the current remote contact belongs to; empty when it drives the mouse.
    CZBSDKWnd GetContactWindowHandle() const;
    bool IsContactWindowLocated() const;

    // Nothing is done for these requests.
    void OnRemoteRequestAppUpdate() {}
    void OnRemoteRequestRegisteredWndList(CZBSDKWnd) {}

protected:
    // Guarded by the registry lock.
    CZBSDKWnd m_ContactWnd;
};
