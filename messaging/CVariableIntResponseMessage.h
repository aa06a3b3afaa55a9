#pragma once
// Blocking response of k ints without a count.

#include "CBlockingResponseMessageBase.h"
#include "CVariableIntMessageT.h"

class CVariableIntResponseMessage : public CVariableIntMessageT<CBlockingResponseMessageBase> {
public:
    // The count k, then k int arguments.
    CVariableIntResponseMessage(int id, unsigned long blockingID, int count, ...);
    static void Create(CSmartPointer<MessageIntf>* out, int id, unsigned long blockingID, int count, ...);
};
