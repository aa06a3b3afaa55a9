#pragma once
// Asynchronous message of an int and a boolean.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C1i1bMessage : public CFieldsMessage<CAsyncMessageBase, int, bool> {
public:
    explicit C1i1bMessage(int id, int number = 0, bool flag = false);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int number, bool flag);
    // All values, or nothing unless every pointer is given.
    void Get1i1bData(int* number, bool* flag);
};
