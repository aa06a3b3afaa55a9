#include "CLongMessage.h"

CLongMessage::CLongMessage(int id, long value) : CFieldsMessage(id)
{
    Field<0>() = value;
}

void CLongMessage::Create(CSmartPointer<MessageIntf>* out, int id, long value)
{
    *out = new CLongMessage(id, value);
}

long CLongMessage::GetLong()
{
    return Field<0>();
}
