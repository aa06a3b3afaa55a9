#pragma once
// Base of asynchronous messages: sent and forgotten. Wire: id (4), kind 1 (1), content.

#include "CMessageCommonBase.h"
#include "CMessageConstants.h"

class CAsyncMessageBase : public CMessageCommonBase {
public:
    explicit CAsyncMessageBase(int id) : CMessageCommonBase(id) {}
    unsigned char GetMessageType() override { return CMessageConstants::MESSAGE_TYPE_ASYNC; }
};
