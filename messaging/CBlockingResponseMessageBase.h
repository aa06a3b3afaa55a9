#pragma once
// Base of blocking responses: carries the blocking id of the request it answers.

#include "CBlockingMessageCommonBase.h"
#include "CMessageConstants.h"

class CBlockingResponseMessageBase : public CBlockingMessageCommonBase {
public:
    CBlockingResponseMessageBase(int id, unsigned long blockingID) : CBlockingMessageCommonBase(id)
    {
        SetBlockingID(blockingID);
    }
    unsigned char GetMessageType() override { return CMessageConstants::MESSAGE_TYPE_BLOCKING_RESPONSE; }
};
