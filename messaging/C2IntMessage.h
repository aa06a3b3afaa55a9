#pragma once
// Asynchronous message of two ints.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C2IntMessage : public CFieldsMessage<CAsyncMessageBase, int, int> {
public:
    explicit C2IntMessage(int id, int first = 0, int second = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int first, int second);
    // All values, or nothing unless every pointer is given.
    void Get2IntData(int* first, int* second);
};
