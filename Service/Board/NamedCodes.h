#pragma once
// Fixed tables of one-byte codes and their texts.

#include <cstddef>

struct NamedCode {
    unsigned char code;
    const wchar_t* name;
};

// The text of `code` in the table; null when it is not listed.
template <size_t N>
const wchar_t* FindCodeName(const NamedCode (&table)[N], unsigned char code)
{
    for (const NamedCode& entry : table)
        if (entry.code == code)
            return entry.name;
    return nullptr;
}
