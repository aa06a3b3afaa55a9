#pragma once
// Asynchronous message of three unsigned bytes.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C3UCMessage : public CFieldsMessage<CAsyncMessageBase, unsigned char, unsigned char, unsigned char> {
public:
    explicit C3UCMessage(int id, unsigned char first = 0, unsigned char second = 0, unsigned char third = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, unsigned char first, unsigned char second, unsigned char third);
    // All values, or nothing unless every pointer is given.
    void Get3UCData(unsigned char* first, unsigned char* second, unsigned char* third);
};
