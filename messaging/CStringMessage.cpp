#include "CStringMessage.h"

CStringMessage::CStringMessage(int id, const wchar_t* text) : CStringMessageT(id)
{
    Text().SetW(text);
}

void CStringMessage::CreateW(CSmartPointer<MessageIntf>* out, int id, const wchar_t* text)
{
    *out = new CStringMessage(id, text);
}

void CStringMessage::CreateA(CSmartPointer<MessageIntf>* out, int id, const char* text)
{
    CStringMessage* message = new CStringMessage(id);
    message->Text().SetA(text);
    *out = message;
}
