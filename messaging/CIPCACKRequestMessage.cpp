#include "CIPCACKRequestMessage.h"

#include "CIPCACKResponseMessage.h"

CIPCACKRequestMessage::CIPCACKRequestMessage(UINT message, const int* arguments, int count)
    : CIPCContentMessage(CIPCMessageContent(message, arguments, count), MESSAGE_ID, CIPCACKResponseMessage::MESSAGE_ID)
{
}

void CIPCACKRequestMessage::Create(CSmartPointer<CIPCACKRequestMessage>* out, UINT message, const int* arguments,
                                   int count)
{
    *out = new CIPCACKRequestMessage(message, arguments, count);
}
