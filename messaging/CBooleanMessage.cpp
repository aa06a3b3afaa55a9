#include "CBooleanMessage.h"

CBooleanMessage::CBooleanMessage(int id, bool value) : CFieldsMessage(id)
{
    Field<0>() = value;
}

void CBooleanMessage::Create(CSmartPointer<MessageIntf>* out, int id, bool value)
{
    *out = new CBooleanMessage(id, value);
}

bool CBooleanMessage::GetBoolean()
{
    return Field<0>();
}
