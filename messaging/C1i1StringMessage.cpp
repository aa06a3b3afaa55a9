#include "C1i1StringMessage.h"

C1i1StringMessage::C1i1StringMessage(int id, int number, const wchar_t* text) : CFieldsMessage(id)
{
    Field<0>() = number;
    Field<1>().SetW(text);
}

void C1i1StringMessage::CreateW(CSmartPointer<MessageIntf>* out, int id, int number, const wchar_t* text)
{
    *out = new C1i1StringMessage(id, number, text);
}

void C1i1StringMessage::CreateA(CSmartPointer<MessageIntf>* out, int id, int number, const char* text)
{
    C1i1StringMessage* message = new C1i1StringMessage(id, number);
    message->Field<1>().SetA(text);
    *out = message;
}

int C1i1StringMessage::GetInt1()
{
    return Field<0>();
}

const wchar_t* C1i1StringMessage::GetStringW()
{
    return Field<1>().GetW();
}

const char* C1i1StringMessage::GetStringA()
{
    return Field<1>().GetA();
}
