#pragma once
// Asynchronous message of a counted array of floats.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class CFloatArrayMessage : public CFieldsMessage<CAsyncMessageBase, WireArray<float>> {
public:
    // Copies the values when count >= 1 and a pointer is given; otherwise holds none, count 0.
    explicit CFloatArrayMessage(int id, const float* values = nullptr, int count = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, const float* values, int count);

    // The count as built or read (also 0 or negative).
    int GetSize();
    // Copies all values when `out` is given, values are held and count <= capacity.
    void GetFloatArray(float* out, int capacity);
};
