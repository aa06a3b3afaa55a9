#pragma once
// A message of the framework: sized, written into a buffer and read back from one.

#include "CSmartPointer.h"
#include "MessageBufferIntf.h"
#include "ObjectIntf.h"

class MessageIntf : public virtual ObjectIntf {
public:
    virtual int GetMessageID() = 0;
    // One of CMessageConstants::MESSAGE_TYPE_*.
    virtual unsigned char GetMessageType() = 0;
    // Bytes of the whole message (header and content; the frame's length field not counted).
    virtual unsigned long GetMessageSize() = 0;
    // Builds a new buffer of exactly GetMessageSize bytes holding the message.
    virtual void Serialize(CSmartPointer<MessageBufferIntf>* out) = 0;
    // Writes the GetMessageSize bytes of the message at `data`, as Serialize would build them.
    virtual void SerializeInto(char* data);
    // Reads the message from a received buffer; false when it is not this message.
    virtual bool Deserialize(MessageBufferIntf* buffer) = 0;
    virtual void PrintDebugTrace() = 0;
    ~MessageIntf() override = default;
};
