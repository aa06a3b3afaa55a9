#pragma once
// Blocking request carrying a typed argument list.

#include "CBlockingRequestMessageBase.h"
#include "CFieldsMessage.h"
#include "CVariableData.h"

class CVariableDataRequestMessage : public CFieldsMessage<CBlockingRequestMessageBase, CVariableData> {
public:
    // Copies the list (an empty one for null).
    CVariableDataRequestMessage(int id, int responseID, const CVariableData* data = nullptr);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int responseID, const CVariableData* data);
    // The message's own list, to be read with GetData.
    CVariableData* GetVariableData();
};
