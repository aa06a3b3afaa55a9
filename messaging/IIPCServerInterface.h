#pragma once
// A server of one window handle that is its own sink: a program's main object derives from it
// and overrides the callbacks. It is registered and its port published from construction on:
// a client may reach it while a derived constructor still runs (its callbacks come on the queue
// thread), so a derived class must have what its callbacks use ready before this base is built.

#include "CIPCSinkHolder.h"
#include "CServerBase.h"
#include "IIPCEventInterface.h"
#include "WinDefs.h"

class IIPCServerInterface : public IIPCEventInterface, public CServerBase {
public:
    explicit IIPCServerInterface(HWND window);
    ~IIPCServerInterface() override;

    void OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* out) override;

protected:
    // Unregisters the server and stops the callbacks, waiting for one that runs on another
    // thread; later calls do nothing. A derived class calls it first in its destructor, so no
    // callback reaches it while it is being taken apart.
    void StopServer();

private:
    CSmartPointer<CIPCSinkHolder> m_sinkHolder;
    // The stub made most recently (its connection owns it); set on the listening thread.
    ConnectedObjectIntf* m_lastClientStub = nullptr;
    bool m_registered;
};
