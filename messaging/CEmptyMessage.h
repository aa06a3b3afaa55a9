#pragma once
// Asynchronous message without content.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class CEmptyMessage : public CFieldsMessage<CAsyncMessageBase> {
public:
    explicit CEmptyMessage(int id);
    static void Create(CSmartPointer<MessageIntf>* out, int id);
};
