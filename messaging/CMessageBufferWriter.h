#pragma once
// Writes one message buffer as a frame: its length, then its bytes, at most 65,536 bytes per
// system call. A message of 0 bytes is never put on the wire.

#include "CMessageBufferProcessorBase.h"

class CMessageBufferWriter : public CMessageBufferProcessorBase {
public:
    static constexpr uint32_t MAX_WRITE_SLICE = 0x10000;

    static void Create(CSmartPointer<MessageBufferProcessorIntf>* out);

    // Resets, then holds `buffer` and prepares its length field (0 for null).
    void SetMessageBuffer(MessageBufferIntf* buffer) override;
    bool HasMessageBeenProcessed() override;
    // One send of the rest of the frame (length field and bytes together), capped at
    // MAX_WRITE_SLICE.
    int Process(CSocketBase* socket) override;
};
