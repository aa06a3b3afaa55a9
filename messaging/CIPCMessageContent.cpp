#include "CIPCMessageContent.h"

#include <cstddef>
#include <cstdint>

#include "CSerializer.h"

CIPCMessageContent::CIPCMessageContent(UINT message, const int* arguments, int count)
    : m_message(message), m_count(arguments ? count : 0)
{
    if (arguments && count > 0)
        m_arguments.assign(arguments, arguments + count);
}

unsigned long CIPCMessageContent::GetSize() const
{
    return CSerializer::GetUnsignedIntSize() + CSerializer::GetIntSize() * (1 + m_arguments.size());
}

void CIPCMessageContent::Serialize(char** cursor) const
{
    CSerializer::SerializeUnsignedInt(cursor, m_message);
    CSerializer::SerializeInt(cursor, m_count);
    for (int argument : m_arguments)
        CSerializer::SerializeInt(cursor, argument);
}

bool CIPCMessageContent::Deserialize(char** cursor, const char* end)
{
    const unsigned long header = CSerializer::GetUnsignedIntSize() + CSerializer::GetIntSize();
    if (!CSerializer::CanRead(*cursor, end, header))
        return false;
    char* read = *cursor;
    const UINT message = CSerializer::DeserializeUnsignedInt(&read);
    const int count = CSerializer::DeserializeInt(&read);
    const uint64_t bytes = count > 0 ? uint64_t(count) * CSerializer::GetIntSize() : 0;
    if (!CSerializer::CanRead(read, end, bytes))
        return false;
    m_message = message;
    m_count = count;
    m_arguments.clear();
    m_arguments.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        m_arguments.push_back(CSerializer::DeserializeInt(&read));
    *cursor = read;
    return true;
}
