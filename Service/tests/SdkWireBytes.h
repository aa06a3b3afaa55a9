#pragma once
// The wire bytes of a request or event a test makes with new.

#include <string>

#include "CSmartPointer.h"
#include "MessageBytes.h"
#include "MessageIntf.h"

// Takes the message over and frees it once written.
inline std::string SdkWireBytes(MessageIntf* message)
{
    CSmartPointer<MessageIntf> held(message);
    return zbtest::MessageBytes(*held);
}
