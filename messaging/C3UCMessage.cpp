#include "C3UCMessage.h"

C3UCMessage::C3UCMessage(int id, unsigned char first, unsigned char second, unsigned char third) : CFieldsMessage(id)
{
    AllFields() = std::make_tuple(first, second, third);
}

void C3UCMessage::Create(CSmartPointer<MessageIntf>* out, int id, unsigned char first, unsigned char second, unsigned char third)
{
    *out = new C3UCMessage(id, first, second, third);
}

void C3UCMessage::Get3UCData(unsigned char* first, unsigned char* second, unsigned char* third)
{
    CopyFieldsTo(first, second, third);
}
