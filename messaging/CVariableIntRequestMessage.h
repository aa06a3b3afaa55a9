#pragma once
// Blocking request of k ints without a count.

#include "CBlockingRequestMessageBase.h"
#include "CVariableIntMessageT.h"

class CVariableIntRequestMessage : public CVariableIntMessageT<CBlockingRequestMessageBase> {
public:
    // The count k, then k int arguments.
    CVariableIntRequestMessage(int id, int responseID, int count, ...);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int responseID, int count, ...);
};
