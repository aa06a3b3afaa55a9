#include "CFloatArrayMessage.h"

CFloatArrayMessage::CFloatArrayMessage(int id, const float* values, int count) : CFieldsMessage(id)
{
    Field<0>().Assign(values, count);
}

void CFloatArrayMessage::Create(CSmartPointer<MessageIntf>* out, int id, const float* values, int count)
{
    *out = new CFloatArrayMessage(id, values, count);
}

int CFloatArrayMessage::GetSize()
{
    return Field<0>().GetSize();
}

void CFloatArrayMessage::GetFloatArray(float* out, int capacity)
{
    Field<0>().CopyTo(out, capacity);
}
