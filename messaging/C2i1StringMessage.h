#pragma once
// Asynchronous message of two ints and a string.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C2i1StringMessage : public CFieldsMessage<CAsyncMessageBase, int, int, WireText> {
public:
    // Copies the text (null stays absent).
    explicit C2i1StringMessage(int id, int first = 0, int second = 0, const wchar_t* text = nullptr);
    static void CreateW(CSmartPointer<MessageIntf>* out, int id, int first, int second, const wchar_t* text);
    // The text in the locale's narrow encoding.
    static void CreateA(CSmartPointer<MessageIntf>* out, int id, int first, int second, const char* text);

    int GetInt1();
    int GetInt2();
    // The wide text (null when empty or absent) and its narrow form (owned by the message).
    const wchar_t* GetStringW();
    const char* GetStringA();
};
