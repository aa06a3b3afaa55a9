#include "C2IBufMessage.h"

C2IBufMessage::C2IBufMessage(int id, int first, int second, const unsigned char* data, int count)
    : CFieldsMessage(id)
{
    Field<0>() = first;
    Field<1>() = second;
    Field<2>().Assign(data, count);
}

void C2IBufMessage::Create(CSmartPointer<MessageIntf>* out, int id, int first, int second, const unsigned char* data,
                           int count)
{
    *out = new C2IBufMessage(id, first, second, data, count);
}

void C2IBufMessage::Get2IBufData(int* first, int* second, unsigned char* buffer, int* length)
{
    if (!length)
        return;
    if (first)
        *first = Field<0>();
    if (second)
        *second = Field<1>();
    Field<2>().CopyTo(buffer, length);
}
