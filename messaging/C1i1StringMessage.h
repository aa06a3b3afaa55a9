#pragma once
// Asynchronous message of an int and a string.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C1i1StringMessage : public CFieldsMessage<CAsyncMessageBase, int, WireText> {
public:
    // Copies the text (null stays absent).
    explicit C1i1StringMessage(int id, int number = 0, const wchar_t* text = nullptr);
    static void CreateW(CSmartPointer<MessageIntf>* out, int id, int number, const wchar_t* text);
    // The text in the locale's narrow encoding.
    static void CreateA(CSmartPointer<MessageIntf>* out, int id, int number, const char* text);

    int GetInt1();
    // The wide text (null when empty or absent) and its narrow form (owned by the message).
    const wchar_t* GetStringW();
    const char* GetStringA();
};
