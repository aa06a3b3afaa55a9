#pragma once
// Asynchronous message of two ints, a byte buffer and its count repeated.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C2IBufMessage : public CFieldsMessage<CAsyncMessageBase, int, int, WireBytes> {
public:
    // Copies the bytes when the pointer is given and the count is above 0; keeps the count.
    explicit C2IBufMessage(int id, int first = 0, int second = 0, const unsigned char* data = nullptr, int count = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int first, int second, const unsigned char* data,
                       int count);

    // Writes the ints through the pointers given. Then, when *length is 0 or `buffer` is null,
    // sets *length to the held count; otherwise, when *length is at least that count, copies
    // the bytes (the length stays); when smaller, copies nothing. Nothing for a null length.
    void Get2IBufData(int* first, int* second, unsigned char* buffer, int* length);
};
