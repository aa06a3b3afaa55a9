#pragma once
// Asynchronous message of a byte buffer, its count repeated and two unsigned bytes.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class CBuf2UCMessage : public CFieldsMessage<CAsyncMessageBase, WireBytes, unsigned char, unsigned char> {
public:
    // Copies the bytes when the pointer is given and the count is above 0; keeps the count.
    explicit CBuf2UCMessage(int id, const unsigned char* data = nullptr, int count = 0, unsigned char first = 0,
                            unsigned char second = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, const unsigned char* data, int count,
                       unsigned char first, unsigned char second);

    // When *length is 0 or `buffer` is null, sets *length to the held count. Otherwise, when
    // *length is at least that count, copies the bytes and then, when both pointers are given,
    // the two unsigned bytes; when smaller, writes nothing. Nothing for a null length.
    void GetBuf2UCData(unsigned char* buffer, int* length, unsigned char* first, unsigned char* second);
};
