#pragma once
// What a posted inter-program message and a blocking request carry: the window-message number
// and its arguments. Wire (all 4 bytes, big-endian): number, count, then count arguments (none
// when the count is below 1). CIPCContentMessage gives a message of any kind that content.

#include <vector>

#include "WinDefs.h"

class CIPCMessageContent {
public:
    CIPCMessageContent() = default;
    // Copies `count` integers from `arguments`; a count below 1 keeps no array, and a null array
    // counts as no arguments.
    CIPCMessageContent(UINT message, const int* arguments, int count);

    UINT GetMessageNumber() const { return m_message; }
    // The count as sent or read; it may be below 0.
    int GetArgumentCount() const { return m_count; }
    // The arguments, GetArgumentCount() of them; null when the count is below 1.
    const int* GetArguments() const { return m_arguments.empty() ? nullptr : m_arguments.data(); }

    unsigned long GetSize() const;
    void Serialize(char** cursor) const;
    // False, with nothing allocated, when the count or its arguments do not fit before `end`.
    bool Deserialize(char** cursor, const char* end);

private:
    UINT m_message = 0;
    int m_count = 0;
    std::vector<int> m_arguments;
};

// A message of the kind of `Base` whose content is a CIPCMessageContent.
template <class Base>
class CIPCContentMessage : public Base {
public:
    const CIPCMessageContent& GetContent() const { return m_content; }

    unsigned long GetContentSize() override { return m_content.GetSize(); }
    void SerializeContent(char** cursor) override { m_content.Serialize(cursor); }
    bool DeserializeContent(char** cursor) override { return m_content.Deserialize(cursor, this->GetContentEnd()); }

protected:
    // The base is made from `base` (its id, and what its kind adds).
    template <class... BaseArguments>
    CIPCContentMessage(const CIPCMessageContent& content, BaseArguments... base) : Base(base...), m_content(content)
    {
    }

private:
    CIPCMessageContent m_content;
};
