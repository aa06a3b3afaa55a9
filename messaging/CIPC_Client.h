#pragma once
// The sending end of one inter-program connection, made for one message. It registers with id 1
// as soon as it is connected and handles nothing it receives (answers to its blocking request
// go to the request).

#include "CConnectedObjectBase.h"

class CIPC_Client : public CConnectedObjectBase {
public:
    // The registration id the inter-program server is given.
    static constexpr int REGISTRATION_ID = 1;

    static void Create(CSmartPointer<ConnectedObjectIntf>* out);

    void OnMessageReceived(MessageBufferIntf*) override {}

protected:
    void OnConnected() override;

private:
    CIPC_Client() = default;
};
