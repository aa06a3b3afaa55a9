#pragma once
// Blocking response of a counted array of ints.

#include "CBlockingResponseMessageBase.h"
#include "CFieldsMessage.h"

class CIntArrayResponseMessage : public CFieldsMessage<CBlockingResponseMessageBase, WireArray<int>> {
public:
    // Copies the values when count >= 1 and a pointer is given; otherwise holds none, count 0.
    explicit CIntArrayResponseMessage(int id, int blockingID = 0, const int* values = nullptr, int count = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int blockingID, const int* values, int count);

    // The count as built or read (also 0 or negative).
    int GetSize();
    // Copies all values when `out` is given, values are held and count <= capacity.
    void GetIntArray(int* out, int capacity);
};
