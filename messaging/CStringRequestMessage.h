#pragma once
// Blocking request of one string.

#include "CBlockingRequestMessageBase.h"
#include "CStringMessageT.h"

class CStringRequestMessage : public CStringMessageT<CBlockingRequestMessageBase> {
public:
    // Copies the text (null stays absent).
    CStringRequestMessage(int id, int responseID, const wchar_t* text = nullptr);
    static void CreateW(CSmartPointer<MessageIntf>* out, int id, int responseID, const wchar_t* text);
    // The text in the locale's narrow encoding.
    static void CreateA(CSmartPointer<MessageIntf>* out, int id, int responseID, const char* text);
};
