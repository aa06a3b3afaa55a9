#include "CVariableDataResponseMessage.h"

CVariableDataResponseMessage::CVariableDataResponseMessage(int id, unsigned long blockingID,
                                                           const CVariableData* data)
    : CFieldsMessage(id, blockingID)
{
    if (data)
        Field<0>() = *data;
}

void CVariableDataResponseMessage::Create(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID,
                                          const CVariableData* data)
{
    *out = new CVariableDataResponseMessage(id, blockingID, data);
}

CVariableData* CVariableDataResponseMessage::GetVariableData()
{
    return &Field<0>();
}
