#include "CStringResponseMessage.h"

CStringResponseMessage::CStringResponseMessage(int id, unsigned long blockingID, const wchar_t* text)
    : CStringMessageT(id, blockingID)
{
    Text().SetW(text);
}

void CStringResponseMessage::CreateW(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID,
                                     const wchar_t* text)
{
    *out = new CStringResponseMessage(id, blockingID, text);
}

void CStringResponseMessage::CreateA(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID,
                                     const char* text)
{
    CStringResponseMessage* message = new CStringResponseMessage(id, blockingID);
    message->Text().SetA(text);
    *out = message;
}
