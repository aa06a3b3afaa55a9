#pragma once
// Decoding helpers of the stub's readers.

#include "CIntMessage.h"
#include "CSmartPointer.h"
#include "CVariableIntRequestMessage.h"
#include "MessageBufferIntf.h"

namespace sdkreading {

// The message decoded from the buffer; null when it does not decode.
template <class Message>
CSmartPointer<Message> Read(Message* made, MessageBufferIntf* buffer)
{
    CSmartPointer<Message> message(made);
    return message->Deserialize(buffer) ? message : CSmartPointer<Message>();
}

// The int of a one-int message; false when it does not decode.
inline bool ReadInt(int id, MessageBufferIntf* buffer, int* value)
{
    auto message = Read(new CIntMessage(id), buffer);
    if (!message)
        return false;
    *value = message->GetInt();
    return true;
}

// A blocking request of `count` ints (at most 5) into `values`; false when it does not decode.
inline bool ReadIntRequest(int id, int count, MessageBufferIntf* buffer, unsigned long* blockingId, int values[5])
{
    auto request = Read(new CVariableIntRequestMessage(id, id + 1, count, 0, 0, 0, 0, 0), buffer);
    if (!request)
        return false;
    request->GetVariableIntData(count, &values[0], &values[1], &values[2], &values[3], &values[4]);
    *blockingId = request->GetBlockingID();
    return true;
}

}  // namespace sdkreading
