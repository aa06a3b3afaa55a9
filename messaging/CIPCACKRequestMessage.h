#pragma once
// A blocking inter-program message (id 1025): a window-message number and its arguments; the
// receiver answers with a CIPCACKResponseMessage (id 1026) once its callback has returned.

#include "CBlockingRequestMessageBase.h"
#include "CIPCMessageContent.h"

class CIPCACKRequestMessage : public CIPCContentMessage<CBlockingRequestMessageBase> {
public:
    static constexpr int MESSAGE_ID = 1025;

    // Copies the arguments (see CIPCMessageContent); an empty request is read from a buffer.
    CIPCACKRequestMessage(UINT message, const int* arguments, int count);
    static void Create(CSmartPointer<CIPCACKRequestMessage>* out, UINT message, const int* arguments, int count);
};
