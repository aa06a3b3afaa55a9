#include "CIPC_ClientStub.h"

#include "CIPCACKRequestMessage.h"
#include "CIPCACKResponseMessage.h"
#include "CIPCMessage.h"
#include "CMessageUtils.h"

void CIPC_ClientStub::Create(CSmartPointer<ConnectedObjectIntf>* out, CIPCSinkHolder* sink)
{
    *out = new CIPC_ClientStub(sink);
}

void CIPC_ClientStub::OnMessageReceived(MessageBufferIntf* buffer)
{
    switch (CMessageUtils::DecodeMessageID(buffer)) {
    case CIPCMessage::MESSAGE_ID:
        ProcessMessage(buffer);
        break;
    case CIPCACKRequestMessage::MESSAGE_ID:
        ProcessACKRequestMessage(buffer);
        break;
    default:
        break;
    }
}

void CIPC_ClientStub::ProcessMessage(MessageBufferIntf* buffer)
{
    CSmartPointer<CIPCMessage> message;
    CIPCMessage::Create(&message, 0, nullptr, 0);
    if (message->Deserialize(buffer))
        m_sink->Deliver(message->GetContent());
}

void CIPC_ClientStub::ProcessACKRequestMessage(MessageBufferIntf* buffer)
{
    CSmartPointer<CIPCACKRequestMessage> request;
    CIPCACKRequestMessage::Create(&request, 0, nullptr, 0);
    if (!request->Deserialize(buffer))
        return;
    m_sink->Deliver(request->GetContent());
    CSmartPointer<CIPCACKResponseMessage> response;
    CIPCACKResponseMessage::Create(&response, request->GetBlockingID(), CIPCACKResponseMessage::ACK_CODE);
    TransmitMessage(response);
}
