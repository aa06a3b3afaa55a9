#pragma once
// A posted inter-program message (id 1024): a window-message number and its arguments, sent
// without an answer.

#include "CAsyncMessageBase.h"
#include "CIPCMessageContent.h"

class CIPCMessage : public CIPCContentMessage<CAsyncMessageBase> {
public:
    static constexpr int MESSAGE_ID = 1024;

    // Copies the arguments (see CIPCMessageContent); an empty message is read from a buffer.
    CIPCMessage(UINT message, const int* arguments, int count);
    static void Create(CSmartPointer<CIPCMessage>* out, UINT message, const int* arguments, int count);
};
