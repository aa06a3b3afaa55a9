#pragma once
// Asynchronous message of five doubles.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class C5DMessage : public CFieldsMessage<CAsyncMessageBase, double, double, double, double, double> {
public:
    explicit C5DMessage(int id, double first = 0, double second = 0, double third = 0, double fourth = 0, double fifth = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, double first, double second, double third, double fourth, double fifth);
    // All values, or nothing unless every pointer is given.
    void Get5DData(double* first, double* second, double* third, double* fourth, double* fifth);
};
