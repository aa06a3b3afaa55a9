#include "C5DMessage.h"

C5DMessage::C5DMessage(int id, double first, double second, double third, double fourth, double fifth) : CFieldsMessage(id)
{
    AllFields() = std::make_tuple(first, second, third, fourth, fifth);
}

void C5DMessage::Create(CSmartPointer<MessageIntf>* out, int id, double first, double second, double third, double fourth, double fifth)
{
    *out = new C5DMessage(id, first, second, third, fourth, fifth);
}

void C5DMessage::Get5DData(double* first, double* second, double* third, double* fourth, double* fifth)
{
    CopyFieldsTo(first, second, third, fourth, fifth);
}
