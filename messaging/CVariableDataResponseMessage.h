#pragma once
// Blocking response carrying a typed argument list.

#include "CBlockingResponseMessageBase.h"
#include "CFieldsMessage.h"
#include "CVariableData.h"

class CVariableDataResponseMessage : public CFieldsMessage<CBlockingResponseMessageBase, CVariableData> {
public:
    // Copies the list (an empty one for null).
    CVariableDataResponseMessage(int id, unsigned long blockingID, const CVariableData* data = nullptr);
    static void Create(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID, const CVariableData* data);
    // The message's own list, to be read with GetData.
    CVariableData* GetVariableData();
};
