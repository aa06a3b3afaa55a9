#pragma once
// Readers of the client core's event decoders: an event's payload, decoded with the message
// class its sender writes. Each returns false, having read nothing, when the buffer does not
// hold such a message. Any thread; no state.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "CBooleanMessage.h"
#include "CEmptyMessage.h"
#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableIntMessage.h"
#include "MessageBufferIntf.h"

namespace zbsdkevents {

namespace detail {
template <std::size_t N, std::size_t... I>
bool ReadInts(int id, MessageBufferIntf* buffer, std::array<int, N>& values, std::index_sequence<I...>)
{
    CSmartPointer<CVariableIntMessage> message(new CVariableIntMessage(id, static_cast<int>(N), ((void)I, 0)...));
    if (!message->Deserialize(buffer))
        return false;
    message->GetVariableIntData(static_cast<int>(N), &values[I]...);
    return true;
}
}  // namespace detail

// N int32 in a row: the layout of the one-, two- and three-int messages and of the
// variable-int message of N values alike.
template <std::size_t N>
bool ReadInts(int id, MessageBufferIntf* buffer, std::array<int, N>& values)
{
    static_assert(N >= 1, "at least one value");
    return detail::ReadInts(id, buffer, values, std::make_index_sequence<N>());
}

inline bool ReadBoolean(int id, MessageBufferIntf* buffer, bool& value)
{
    CSmartPointer<CBooleanMessage> message(new CBooleanMessage(id));
    if (!message->Deserialize(buffer))
        return false;
    value = message->GetBoolean();
    return true;
}

inline bool ReadEmpty(int id, MessageBufferIntf* buffer)
{
    CSmartPointer<CEmptyMessage> message(new CEmptyMessage(id));
    return message->Deserialize(buffer);
}

// A typed list, handed to `read` (which takes the CVariableData and answers whether its items
// were the expected ones).
template <class Read>
bool ReadList(int id, MessageBufferIntf* buffer, Read&& read)
{
    CSmartPointer<CVariableDataAsyncMessage> message(new CVariableDataAsyncMessage(id));
    return message->Deserialize(buffer) && read(*message->GetVariableData());
}

// A terminated copy of `text` that handlers may be given as a writable pointer; an empty text
// for null.
template <class Char>
std::vector<Char> Writable(const Char* text)
{
    std::vector<Char> copy;
    for (const Char* c = text; c && *c; ++c)
        copy.push_back(*c);
    copy.push_back(Char());
    return copy;
}

}  // namespace zbsdkevents
