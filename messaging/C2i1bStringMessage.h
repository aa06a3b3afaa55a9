#pragma once
// Asynchronous message of three ints, a boolean and a string.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C2i1bStringMessage : public CFieldsMessage<CAsyncMessageBase, int, int, int, bool, WireText> {
public:
    // Copies the text (null stays absent).
    explicit C2i1bStringMessage(int id, int first = 0, int second = 0, int third = 0, bool flag = false,
                                const wchar_t* text = nullptr);
    static void CreateW(CSmartPointer<MessageIntf>* out, int id, int first, int second, int third, bool flag,
                        const wchar_t* text);
    // The text in the locale's narrow encoding.
    static void CreateA(CSmartPointer<MessageIntf>* out, int id, int first, int second, int third, bool flag,
                        const char* text);

    // The three ints, the flag and at most length - 1 characters of the text, terminated (empty
    // for an absent text). Nothing at all unless every pointer is given and length >= 1.
    void Get2i1bStringDataW(int* first, int* second, int* third, bool* flag, wchar_t* text, int length);
    // The same with the text in the locale's narrow encoding: at most length - 1 bytes (empty
    // when absent or not convertible).
    void Get2i1bStringDataA(int* first, int* second, int* third, bool* flag, char* text, int length);

private:
    bool CopyNumbers(int* first, int* second, int* third, bool* flag, const void* text, int length);
};
