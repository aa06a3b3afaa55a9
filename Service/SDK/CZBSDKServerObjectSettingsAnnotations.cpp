// Reader of the annotation request.
#include "CVariableData.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDKServerObject.h"
#include "SdkRequestReading.h"

void CZBSDKServerObject::ProcessSendXMLAnno(int id, MessageBufferIntf* buffer)
{
    if (id != SEND_XML_ANNOTATION_ID)
        return;
    auto request = sdkreading::Read(new CVariableDataRequestMessage(id, id + 1), buffer);
    if (!request)
        return;
    uint32_t remoteId = 0;
    wchar_t* xml = nullptr;
    request->GetVariableData()->GetData(2, CVariableData::DATA_TYPE_INT32, &remoteId, CVariableData::DATA_TYPE_STRING_W,
                                        &xml);
    int result = 0;
    m_link->With([&](CZBSDKServer& server) { result = server.OnSendXMLAnnoW(remoteId, xml ? xml : L""); });
    delete[] xml;
    CSmartPointer<MessageIntf> reply;
    CVariableIntResponseMessage::Create(&reply, id + 1, request->GetBlockingID(), 1, result);
    TransmitMessage(reply);
}
