#include "CVariableIntMessage.h"

CVariableIntMessage::CVariableIntMessage(int id, int count, ...) : CVariableIntMessageT(id)
{
    va_list values;
    va_start(values, count);
    Ints().Assign(count, values);
    va_end(values);
}

void CVariableIntMessage::Create(CSmartPointer<MessageIntf>* out, int id, int count, ...)
{
    CVariableIntMessage* message = new CVariableIntMessage(id, 0);
    va_list values;
    va_start(values, count);
    message->Ints().Assign(count, values);
    va_end(values);
    *out = message;
}
