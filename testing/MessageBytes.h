#pragma once
// The bytes of a message as the messaging framework writes them. Header only: for the tests of
// modules that link messaging.

#include <gtest/gtest.h>

#include <string>

#include "CMessageBuffer.h"
#include "CSmartPointer.h"
#include "MessageBufferIntf.h"
#include "MessageIntf.h"

namespace zbtest {

// The whole serialised message (no frame length), checked to be GetMessageSize bytes.
inline std::string MessageBytes(MessageIntf& message)
{
    CSmartPointer<MessageBufferIntf> buffer;
    message.Serialize(&buffer);
    char* data = nullptr;
    unsigned long size = 0;
    buffer->GetInternalBuffer(&data, &size);
    EXPECT_EQ(size, message.GetMessageSize());
    return std::string(data, size);
}

// A message buffer holding `bytes`, as the messaging layer hands a received message over.
inline CSmartPointer<MessageBufferIntf> BufferOfBytes(const std::string& bytes)
{
    CSmartPointer<MessageBufferIntf> buffer;
    CMessageBuffer::Create(&buffer, bytes.size());
    char* data = nullptr;
    buffer->GetInternalBuffer(&data, nullptr);
    bytes.copy(data, bytes.size());
    return buffer;
}

}  // namespace zbtest
