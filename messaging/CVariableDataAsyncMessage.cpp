#include "CVariableDataAsyncMessage.h"

CVariableDataAsyncMessage::CVariableDataAsyncMessage(int id, const CVariableData* data) : CFieldsMessage(id)
{
    if (data)
        Field<0>() = *data;
}

void CVariableDataAsyncMessage::Create(CSmartPointer<MessageIntf>* out, int id, const CVariableData* data)
{
    *out = new CVariableDataAsyncMessage(id, data);
}

CVariableData* CVariableDataAsyncMessage::GetVariableData()
{
    return &Field<0>();
}
