#include "CIntMessage.h"

CIntMessage::CIntMessage(int id, int value) : CFieldsMessage(id)
{
    Field<0>() = value;
}

void CIntMessage::Create(CSmartPointer<MessageIntf>* out, int id, int value)
{
    *out = new CIntMessage(id, value);
}

int CIntMessage::GetInt()
{
    return Field<0>();
}
