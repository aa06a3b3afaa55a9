#include "C1i1bMessage.h"

C1i1bMessage::C1i1bMessage(int id, int number, bool flag) : CFieldsMessage(id)
{
    AllFields() = std::make_tuple(number, flag);
}

void C1i1bMessage::Create(CSmartPointer<MessageIntf>* out, int id, int number, bool flag)
{
    *out = new C1i1bMessage(id, number, flag);
}

void C1i1bMessage::Get1i1bData(int* number, bool* flag)
{
    CopyFieldsTo(number, flag);
}
