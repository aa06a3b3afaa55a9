#pragma once
// Helpers of the client library's tests: message buffers as the service would send them, and
// a client core that never finds a service.

#include <memory>
#include <thread>
#include <vector>

#include "CEmptyMessage.h"
#include "CVariableIntMessage.h"
#include "ClientServicePort.h"
#include "CZBSDKInternal.h"

namespace sdkclienttest {

// The framed-less buffer of a message (as the messaging layer hands it over).
inline CSmartPointer<MessageBufferIntf> BufferOf(MessageIntf* message)
{
    CSmartPointer<MessageBufferIntf> buffer;
    message->Serialize(&buffer);
    return buffer;
}

inline CSmartPointer<MessageBufferIntf> EmptyEvent(int id)
{
    CSmartPointer<MessageIntf> message;
    CEmptyMessage::Create(&message, id);
    return BufferOf(message);
}

// A contact event: 5 int32 (x, y, z, pointer, state) and the window for 118.
inline CSmartPointer<MessageBufferIntf> ContactEvent(int id, int x, int y, int z, int pointer, int state,
                                                    unsigned long window = 0)
{
    CSmartPointer<MessageIntf> message;
    if (window)
        CVariableIntMessage::Create(&message, id, 6, x, y, z, pointer, state, static_cast<int>(window));
    else
        CVariableIntMessage::Create(&message, id, 5, x, y, z, pointer, state);
    return BufferOf(message);
}

// A core that looks for the service at a fixed port that refuses it: constructed at once, never
// connected.
inline std::unique_ptr<CZBSDKInternal> UnconnectedCore()
{
    const zbtest::ClientServicePort noService;
    return std::make_unique<CZBSDKInternal>(2);
}

}  // namespace sdkclienttest
