#pragma once
// Asynchronous message of one string.

#include "CAsyncMessageBase.h"
#include "CStringMessageT.h"

class CStringMessage : public CStringMessageT<CAsyncMessageBase> {
public:
    // Copies the text (null stays absent).
    explicit CStringMessage(int id, const wchar_t* text = nullptr);
    static void CreateW(CSmartPointer<MessageIntf>* out, int id, const wchar_t* text);
    // The text in the locale's narrow encoding.
    static void CreateA(CSmartPointer<MessageIntf>* out, int id, const char* text);
};
