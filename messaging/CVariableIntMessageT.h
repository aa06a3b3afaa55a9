#pragma once
// What the messages of k ints without a count share: sender and receiver agree on k for each
// message id; a receiver builds the message with k zeros and reading fills exactly k ints.

#include <cstdarg>

#include "CFieldsMessage.h"

template <class Base>
class CVariableIntMessageT : public CFieldsMessage<Base, WireIntList> {
public:
    // A count, then that many int pointers: when the count equals k and is at least 1, writes
    // the k ints through them in order; otherwise writes nothing.
    void GetVariableIntData(int count, ...)
    {
        va_list pointers;
        va_start(pointers, count);
        Ints().CopyTo(count, pointers);
        va_end(pointers);
    }

protected:
    using CFieldsMessage<Base, WireIntList>::CFieldsMessage;
    WireIntList& Ints() { return this->template Field<0>(); }
};
