#pragma once
// One message's bytes (without the frame's length field).

#include "ObjectIntf.h"

class MessageBufferIntf : public virtual ObjectIntf {
public:
    virtual unsigned long GetBufferSize() = 0;
    // Replaces data and size; the buffer owns the new data (an array). The old data is not freed.
    virtual void SetInternalBuffer(char* data, unsigned long size) = 0;
    // Reports data and size; either out pointer may be null. The bytes are used in place.
    virtual void GetInternalBuffer(char** data, unsigned long* size) = 0;
    // Whether the bytes are whole frames, length fields included (a COutgoingFrames).
    virtual bool IsFrameBlock() const { return false; }
    ~MessageBufferIntf() override = default;
};
