#pragma once
// Asynchronous message of k ints without a count.

#include "CAsyncMessageBase.h"
#include "CVariableIntMessageT.h"

class CVariableIntMessage : public CVariableIntMessageT<CAsyncMessageBase> {
public:
    // The count k, then k int arguments.
    CVariableIntMessage(int id, int count, ...);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int count, ...);
};
