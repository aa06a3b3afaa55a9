#pragma once
// Moves one frame between a message buffer and a non-blocking socket, in as many steps as the
// socket allows.

#include "CSmartPointer.h"
#include "MessageBufferIntf.h"
#include "ObjectIntf.h"

class CSocketBase;

class MessageBufferProcessorIntf : public virtual ObjectIntf {
public:
    // Results of Process.
    enum {
        PROCESS_WOULD_BLOCK = 1,  // the socket takes or gives nothing more now
        PROCESS_PROGRESS = 2,     // bytes were moved, or the frame was already complete
    };

    // Forgets the buffer and the progress; the next frame starts from its first byte.
    virtual void Reset() = 0;
    virtual void GetMessageBuffer(CSmartPointer<MessageBufferIntf>* out) = 0;
    virtual void SetMessageBuffer(MessageBufferIntf* buffer) = 0;
    virtual bool HasMessageBeenProcessed() = 0;
    // One system call's worth of progress. Throws CSystemException when the call fails and
    // CSocketLibException (DEFAULT_ERROR_CODE) when the peer has closed or the frame breaks
    // the size cap.
    virtual int Process(CSocketBase* socket) = 0;
    ~MessageBufferProcessorIntf() override = default;
};
