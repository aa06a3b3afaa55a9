#include "C3IntMessage.h"

C3IntMessage::C3IntMessage(int id, int first, int second, int third) : CFieldsMessage(id)
{
    AllFields() = std::make_tuple(first, second, third);
}

void C3IntMessage::Create(CSmartPointer<MessageIntf>* out, int id, int first, int second, int third)
{
    *out = new C3IntMessage(id, first, second, third);
}

void C3IntMessage::Get3IntData(int* first, int* second, int* third)
{
    CopyFieldsTo(first, second, third);
}
