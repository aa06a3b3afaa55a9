#include "CIPCMessage.h"

CIPCMessage::CIPCMessage(UINT message, const int* arguments, int count)
    : CIPCContentMessage(CIPCMessageContent(message, arguments, count), MESSAGE_ID)
{
}

void CIPCMessage::Create(CSmartPointer<CIPCMessage>* out, UINT message, const int* arguments, int count)
{
    *out = new CIPCMessage(message, arguments, count);
}
