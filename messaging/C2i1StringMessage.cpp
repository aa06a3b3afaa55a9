#include "C2i1StringMessage.h"

C2i1StringMessage::C2i1StringMessage(int id, int first, int second, const wchar_t* text) : CFieldsMessage(id)
{
    Field<0>() = first;
    Field<1>() = second;
    Field<2>().SetW(text);
}

void C2i1StringMessage::CreateW(CSmartPointer<MessageIntf>* out, int id, int first, int second, const wchar_t* text)
{
    *out = new C2i1StringMessage(id, first, second, text);
}

void C2i1StringMessage::CreateA(CSmartPointer<MessageIntf>* out, int id, int first, int second, const char* text)
{
    C2i1StringMessage* message = new C2i1StringMessage(id, first, second);
    message->Field<2>().SetA(text);
    *out = message;
}

int C2i1StringMessage::GetInt1()
{
    return Field<0>();
}

int C2i1StringMessage::GetInt2()
{
    return Field<1>();
}

const wchar_t* C2i1StringMessage::GetStringW()
{
    return Field<2>().GetW();
}

const char* C2i1StringMessage::GetStringA()
{
    return Field<2>().GetA();
}
