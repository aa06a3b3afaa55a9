#pragma once
// Building blocks of the SDK server's event writers (CZBSDKServerWriters.cpp,
// CZBSDKServerTextWriters.cpp): a new message owned as a smart pointer, a typed value list, an
// int as a list word. Internal to those sources.

#include "CSmartPointer.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "MessageIntf.h"

namespace ZBSDKServerMessages {

template <class Message>
CSmartPointer<MessageIntf> Made(Message* message)
{
    return CSmartPointer<MessageIntf>(message);
}

inline CSmartPointer<MessageIntf> TypedList(int id, const CVariableData& list)
{
    return Made(new CVariableDataAsyncMessage(id, &list));
}

inline unsigned int Word(int value)
{
    return static_cast<unsigned int>(value);
}

}  // namespace ZBSDKServerMessages
