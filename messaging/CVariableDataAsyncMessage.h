#pragma once
// Asynchronous message carrying a typed argument list.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"
#include "CVariableData.h"

class CVariableDataAsyncMessage : public CFieldsMessage<CAsyncMessageBase, CVariableData> {
public:
    // Copies the list (an empty one for null).
    explicit CVariableDataAsyncMessage(int id, const CVariableData* data = nullptr);
    static void Create(CSmartPointer<MessageIntf>* out, int id, const CVariableData* data);
    // The message's own list, to be read with GetData.
    CVariableData* GetVariableData();
};
