#pragma once
// The receiving end of one inter-program connection. A posted message (1024) goes to the sink;
// a blocking request (1025) goes to the sink and is then acknowledged on the same connection.
// Undecodable messages and other ids are dropped without an answer.

#include "CConnectedObjectBase.h"
#include "CIPCSinkHolder.h"

class CIPC_ClientStub : public CConnectedObjectBase {
public:
    static void Create(CSmartPointer<ConnectedObjectIntf>* out, CIPCSinkHolder* sink);

    // Runs on the receiving process's incoming-message queue thread.
    void OnMessageReceived(MessageBufferIntf* buffer) override;

private:
    explicit CIPC_ClientStub(CIPCSinkHolder* sink) : m_sink(sink) {}

    void ProcessMessage(MessageBufferIntf* buffer);
    void ProcessACKRequestMessage(MessageBufferIntf* buffer);

    CSmartPointer<CIPCSinkHolder> m_sink;
};
