#include "CStringRequestMessage.h"

CStringRequestMessage::CStringRequestMessage(int id, int responseID, const wchar_t* text)
    : CStringMessageT(id, responseID)
{
    Text().SetW(text);
}

void CStringRequestMessage::CreateW(CSmartPointer<MessageIntf>* out, int id, int responseID, const wchar_t* text)
{
    *out = new CStringRequestMessage(id, responseID, text);
}

void CStringRequestMessage::CreateA(CSmartPointer<MessageIntf>* out, int id, int responseID, const char* text)
{
    CStringRequestMessage* message = new CStringRequestMessage(id, responseID);
    message->Text().SetA(text);
    *out = message;
}
