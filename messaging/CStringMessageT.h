#pragma once
// What the messages whose whole content is one string share: the text and its two readers.

#include "CFieldsMessage.h"

template <class Base>
class CStringMessageT : public CFieldsMessage<Base, WireText> {
public:
    // The held wide text; null when the string was empty or absent.
    const wchar_t* GetStringW() { return this->template Field<0>().GetW(); }
    // The narrow form, made on the first call after the text changed; owned by the message.
    const char* GetStringA() { return this->template Field<0>().GetA(); }

protected:
    using CFieldsMessage<Base, WireText>::CFieldsMessage;
    WireText& Text() { return this->template Field<0>(); }
};
