#pragma once
// Asynchronous message of three ints.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C3IntMessage : public CFieldsMessage<CAsyncMessageBase, int, int, int> {
public:
    explicit C3IntMessage(int id, int first = 0, int second = 0, int third = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int first, int second, int third);
    // All values, or nothing unless every pointer is given.
    void Get3IntData(int* first, int* second, int* third);
};
