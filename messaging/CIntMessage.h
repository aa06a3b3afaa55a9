#pragma once
// Asynchronous message of one int.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class CIntMessage : public CFieldsMessage<CAsyncMessageBase, int> {
public:
    explicit CIntMessage(int id, int value = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int value);
    int GetInt();
};
