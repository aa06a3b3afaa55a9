#pragma once
// Blocking response of one string.

#include "CBlockingResponseMessageBase.h"
#include "CStringMessageT.h"

class CStringResponseMessage : public CStringMessageT<CBlockingResponseMessageBase> {
public:
    // Copies the text (null stays absent).
    CStringResponseMessage(int id, unsigned long blockingID, const wchar_t* text = nullptr);
    static void CreateW(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID, const wchar_t* text);
    // The text in the locale's narrow encoding.
    static void CreateA(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID, const char* text);
};
