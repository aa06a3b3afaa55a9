#pragma once
// Asynchronous message of one long (32 bits on the wire).

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class CLongMessage : public CFieldsMessage<CAsyncMessageBase, long> {
public:
    explicit CLongMessage(int id, long value = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, long value);
    long GetLong();
};
