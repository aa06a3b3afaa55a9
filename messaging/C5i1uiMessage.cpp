#include "C5i1uiMessage.h"

C5i1uiMessage::C5i1uiMessage(int id, int first, int second, int third, int fourth, int fifth, unsigned long window)
    : CFieldsMessage(id)
{
    AllFields() = std::make_tuple(first, second, third, fourth, fifth, static_cast<unsigned int>(window));
}

void C5i1uiMessage::Create(CSmartPointer<MessageIntf>* out, int id, int first, int second, int third, int fourth,
                           int fifth, unsigned long window)
{
    *out = new C5i1uiMessage(id, first, second, third, fourth, fifth, window);
}

void C5i1uiMessage::Get5iHwndMessageData(int* first, int* second, int* third, int* fourth, int* fifth,
                                         unsigned long* window)
{
    CopyFieldsTo(first, second, third, fourth, fifth, window);
}
