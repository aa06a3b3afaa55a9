#pragma once
// The client core's end of its connection to the service: registers as soon as it is attached,
// and hands received messages and the loss of the connection to its core until the core
// disconnects from it.
//
// It registers only with a service of this process's user (or root): the public handshake alone
// would let any local program pose as the service. A service of another user is refused: no
// registration is sent and the core drops the connection (WasRefused).
//
// Threads: OnConnected on the connecting thread, the others on the messaging layer's delivery
// thread; DisconnectFromZBSDKInternal on any.

#include <atomic>

#include "CConnectedObjectBase.h"
#include "CPeerUserLookup.h"
#include "CSCriticalSection.h"
#include "CSmartPointer.h"

class CZBSDKInternal;

class CZBSDKClientObject : public CConnectedObjectBase {
public:
    // A new object serving `core`, registering as `clientVersion`, checking the service's user
    // with `peerUsers`.
    static void Create(CSmartPointer<CZBSDKClientObject>* out, CZBSDKInternal* core, int clientVersion,
                       const CPeerUserLookup& peerUsers);

    // Sends the registration message, once the service's user is allowed.
    void OnConnected() override;
    void OnMessageReceived(MessageBufferIntf* buffer) override;
    void OnDisconnected() override;
    // Forgets the core: later messages and disconnections are ignored.
    void DisconnectFromZBSDKInternal();
    // The last connection's service ran as another user and was not registered with.
    bool WasRefused() const { return m_refused; }

private:
    CZBSDKClientObject(CZBSDKInternal* core, int clientVersion, const CPeerUserLookup& peerUsers);

    CSCriticalSection m_coreLock;  // guards m_core
    CZBSDKInternal* m_core;
    const int m_registrationId;
    const CPeerUserLookup m_peerUsers;
    std::atomic<bool> m_refused{false};
};
