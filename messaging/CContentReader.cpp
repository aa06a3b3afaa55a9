#include "CContentReader.h"

#include "CSerializer.h"

namespace {

template <typename T>
bool ReadFixed(char** cursor, const char* end, unsigned long size, T (*decode)(char**), T& value)
{
    if (!CSerializer::CanRead(*cursor, end, size))
        return false;
    value = decode(cursor);
    return true;
}

}  // namespace

uint64_t CContentReader::Left() const
{
    if (!*m_cursor || !m_end || *m_cursor > m_end)
        return 0;
    return static_cast<uint64_t>(m_end - *m_cursor);
}

bool CContentReader::Fits(int64_t count, uint64_t itemSize) const
{
    if (count < 0)
        return false;
    if (itemSize == 0 || count == 0)
        return true;
    return static_cast<uint64_t>(count) <= Left() / itemSize;
}

bool CContentReader::ReadCount(int& count, uint64_t itemSize)
{
    return ReadInt(count) && (count < 1 || Fits(count, itemSize));
}

bool CContentReader::ReadInt(int& value)
{
    return ReadFixed(m_cursor, m_end, CSerializer::GetIntSize(), CSerializer::DeserializeInt, value);
}

bool CContentReader::ReadUnsignedInt(unsigned int& value)
{
    return ReadFixed(m_cursor, m_end, CSerializer::GetUnsignedIntSize(), CSerializer::DeserializeUnsignedInt, value);
}

bool CContentReader::ReadLong(long& value)
{
    return ReadFixed(m_cursor, m_end, CSerializer::GetLongSize(), CSerializer::DeserializeLong, value);
}

bool CContentReader::ReadBoolean(bool& value)
{
    return ReadFixed(m_cursor, m_end, CSerializer::GetBooleanSize(), CSerializer::DeserializeBoolean, value);
}

bool CContentReader::ReadUnsignedByte(unsigned char& value)
{
    return ReadFixed(m_cursor, m_end, CSerializer::GetUnsignedByteSize(), CSerializer::DeserializeUnsignedByte,
                     value);
}

bool CContentReader::ReadFloat(float& value)
{
    return ReadFixed(m_cursor, m_end, CSerializer::GetFloatSize(), CSerializer::DeserializeFloat, value);
}

bool CContentReader::ReadDouble(double& value)
{
    return ReadFixed(m_cursor, m_end, CSerializer::GetDoubleSize(), CSerializer::DeserializeDouble, value);
}

bool CContentReader::ReadRaw32(uint32_t& value)
{
    return ReadFixed(m_cursor, m_end, CSerializer::GetPrimitiveSize_Int32(), CSerializer::DeserializePrimitive_Int32,
                     value);
}

bool CContentReader::ReadStringW(wchar_t** text)
{
    return CSerializer::DeserializeStringW(m_cursor, m_end, text);
}

bool CContentReader::ReadMemoryBuffer(char** data, long* count)
{
    return CSerializer::DeserializeMemoryBuffer(m_cursor, m_end, data, count);
}

bool CContentReader::Skip(uint64_t bytes)
{
    if (bytes > Left())
        return false;
    *m_cursor += bytes;
    return true;
}
