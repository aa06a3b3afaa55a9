#pragma once
// The bytes of a message as the messaging framework writes them. Header only: for the tests of
// modules that link messaging.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace zbtest
