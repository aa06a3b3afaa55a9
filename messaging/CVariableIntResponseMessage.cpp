#include "CVariableIntResponseMessage.h"

CVariableIntResponseMessage::CVariableIntResponseMessage(int id, unsigned long blockingID, int count, ...)
    : CVariableIntMessageT(id, blockingID)
{
    va_list values;
    va_start(values, count);
    Ints().Assign(count, values);
    va_end(values);
}

void CVariableIntResponseMessage::Create(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID,
                                         int count, ...)
{
    CVariableIntResponseMessage* message = new CVariableIntResponseMessage(id, blockingID, 0);
    va_list values;
    va_start(values, count);
    message->Ints().Assign(count, values);
    va_end(values);
    *out = message;
}
