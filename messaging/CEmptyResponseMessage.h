#pragma once
// Blocking response without content.

#include "CBlockingResponseMessageBase.h"
#include "CFieldsMessage.h"

class CEmptyResponseMessage : public CFieldsMessage<CBlockingResponseMessageBase> {
public:
    CEmptyResponseMessage(int id, unsigned long blockingID);
    static void Create(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID);
};
