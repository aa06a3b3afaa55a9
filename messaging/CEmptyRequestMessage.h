#pragma once
// Blocking request without content.

#include "CBlockingRequestMessageBase.h"
#include "CFieldsMessage.h"

class CEmptyRequestMessage : public CFieldsMessage<CBlockingRequestMessageBase> {
public:
    CEmptyRequestMessage(int id, int responseID);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int responseID);
};
