#include "CIntArrayResponseMessage.h"

CIntArrayResponseMessage::CIntArrayResponseMessage(int id, int blockingID, const int* values, int count)
    : CFieldsMessage(id, static_cast<unsigned long>(static_cast<unsigned int>(blockingID)))
{
    Field<0>().Assign(values, count);
}

void CIntArrayResponseMessage::Create(CSmartPointer<MessageIntf>* out, int id, int blockingID, const int* values,
                                      int count)
{
    *out = new CIntArrayResponseMessage(id, blockingID, values, count);
}

int CIntArrayResponseMessage::GetSize()
{
    return Field<0>().GetSize();
}

void CIntArrayResponseMessage::GetIntArray(int* out, int capacity)
{
    Field<0>().CopyTo(out, capacity);
}
