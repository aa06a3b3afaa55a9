#pragma once
// Reads one frame into a new message buffer, allocated once at the frame's length after the 4
// length bytes have arrived (a length above MAX_FRAME_LENGTH closes the connection instead).

#include "CMessageBufferProcessorBase.h"

class CMessageBufferReader : public CMessageBufferProcessorBase {
public:
    static void Create(CSmartPointer<MessageBufferProcessorIntf>* out);

    // The reader builds its own buffer: does nothing.
    void SetMessageBuffer(MessageBufferIntf* buffer) override {}
    bool HasMessageBeenProcessed() override;
    int Process(CSocketBase* socket) override;
};
