#include "CVariableDataRequestMessage.h"

CVariableDataRequestMessage::CVariableDataRequestMessage(int id, int responseID, const CVariableData* data)
    : CFieldsMessage(id, responseID)
{
    if (data)
        Field<0>() = *data;
}

void CVariableDataRequestMessage::Create(CSmartPointer<MessageIntf>* out, int id, int responseID,
                                         const CVariableData* data)
{
    *out = new CVariableDataRequestMessage(id, responseID, data);
}

CVariableData* CVariableDataRequestMessage::GetVariableData()
{
    return &Field<0>();
}
