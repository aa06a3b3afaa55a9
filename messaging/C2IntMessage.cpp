#include "C2IntMessage.h"

C2IntMessage::C2IntMessage(int id, int first, int second) : CFieldsMessage(id)
{
    AllFields() = std::make_tuple(first, second);
}

void C2IntMessage::Create(CSmartPointer<MessageIntf>* out, int id, int first, int second)
{
    *out = new C2IntMessage(id, first, second);
}

void C2IntMessage::Get2IntData(int* first, int* second)
{
    CopyFieldsTo(first, second);
}
