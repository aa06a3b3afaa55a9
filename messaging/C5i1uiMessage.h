#pragma once
// Asynchronous message of five ints and an unsigned int (a window id).

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C5i1uiMessage : public CFieldsMessage<CAsyncMessageBase, int, int, int, int, int, unsigned int> {
public:
    explicit C5i1uiMessage(int id, int first = 0, int second = 0, int third = 0, int fourth = 0, int fifth = 0,
                           unsigned long window = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int first, int second, int third, int fourth,
                       int fifth, unsigned long window);
    // All values, or nothing unless every pointer is given.
    void Get5iHwndMessageData(int* first, int* second, int* third, int* fourth, int* fifth, unsigned long* window);
};
