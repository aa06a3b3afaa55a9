#pragma once
// Asynchronous message of one boolean (any byte but 0 reads as true).

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class CBooleanMessage : public CFieldsMessage<CAsyncMessageBase, bool> {
public:
    explicit CBooleanMessage(int id, bool value = false);
    static void Create(CSmartPointer<MessageIntf>* out, int id, bool value);
    bool GetBoolean();
};
