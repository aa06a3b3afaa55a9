#include "CBuf2UCMessage.h"

CBuf2UCMessage::CBuf2UCMessage(int id, const unsigned char* data, int count, unsigned char first,
                               unsigned char second)
    : CFieldsMessage(id)
{
    Field<0>().Assign(data, count);
    Field<1>() = first;
    Field<2>() = second;
}

void CBuf2UCMessage::Create(CSmartPointer<MessageIntf>* out, int id, const unsigned char* data, int count,
                            unsigned char first, unsigned char second)
{
    *out = new CBuf2UCMessage(id, data, count, first, second);
}

void CBuf2UCMessage::GetBuf2UCData(unsigned char* buffer, int* length, unsigned char* first, unsigned char* second)
{
    if (!length || !Field<0>().CopyTo(buffer, length))
        return;
    if (first && second) {
        *first = Field<1>();
        *second = Field<2>();
    }
}
