#include "CVariableIntRequestMessage.h"

CVariableIntRequestMessage::CVariableIntRequestMessage(int id, int responseID, int count, ...)
    : CVariableIntMessageT(id, responseID)
{
    va_list values;
    va_start(values, count);
    Ints().Assign(count, values);
    va_end(values);
}

void CVariableIntRequestMessage::Create(CSmartPointer<MessageIntf>* out, int id, int responseID, int count, ...)
{
    CVariableIntRequestMessage* message = new CVariableIntRequestMessage(id, responseID, 0);
    va_list values;
    va_start(values, count);
    message->Ints().Assign(count, values);
    va_end(values);
    *out = message;
}
