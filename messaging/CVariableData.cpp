#include "CVariableData.h"

#include <cstdarg>
#include <cstring>

#include "CContentReader.h"
#include "CMessageBuffer.h"
#include "CSerializer.h"

namespace {

// A new argument buffer: the tag, then the `size` bytes that `write` puts after it.
template <class Write>
CSmartPointer<MessageBufferIntf> NewArgument(unsigned char tag, unsigned long size, Write write)
{
    CSmartPointer<MessageBufferIntf> buffer;
    CMessageBuffer::Create(&buffer, 1 + size);
    char* cursor = nullptr;
    buffer->GetInternalBuffer(&cursor, nullptr);
    CSerializer::SerializeUnsignedByte(&cursor, tag);
    write(&cursor);
    return buffer;
}

// The argument of one constructor group, its value taken from `args`; null for a bad tag.
CSmartPointer<MessageBufferIntf> MakeArgument(unsigned char tag, va_list& args)
{
    switch (tag) {
    case CVariableData::DATA_TYPE_BYTE: {
        const auto value = static_cast<unsigned char>(va_arg(args, int));
        return NewArgument(tag, 1, [value](char** c) { CSerializer::SerializeUnsignedByte(c, value); });
    }
    case CVariableData::DATA_TYPE_BOOLEAN: {
        const bool value = va_arg(args, int) != 0;
        return NewArgument(tag, 1, [value](char** c) { CSerializer::SerializeBoolean(c, value); });
    }
    case CVariableData::DATA_TYPE_CHAR_A: {
        const auto value = static_cast<char>(va_arg(args, int));
        return NewArgument(tag, 2, [value](char** c) { CSerializer::SerializeCharA(c, value); });
    }
    case CVariableData::DATA_TYPE_INT16: {
        const auto value = static_cast<unsigned short>(va_arg(args, int));
        return NewArgument(tag, 2, [value](char** c) { CSerializer::SerializeUnsignedShort(c, value); });
    }
    case CVariableData::DATA_TYPE_INT32: {
        const auto value = static_cast<uint32_t>(va_arg(args, unsigned int));
        return NewArgument(tag, 4, [value](char** c) { CSerializer::SerializePrimitive_Int32(c, value); });
    }
    case CVariableData::DATA_TYPE_FLOAT: {
        const auto value = static_cast<float>(va_arg(args, double));
        return NewArgument(tag, 4, [value](char** c) { CSerializer::SerializeFloat(c, value); });
    }
    case CVariableData::DATA_TYPE_DOUBLE: {
        const double value = va_arg(args, double);
        return NewArgument(tag, 8, [value](char** c) { CSerializer::SerializeDouble(c, value); });
    }
    case CVariableData::DATA_TYPE_STRING_A: {
        const char* text = va_arg(args, const char*);
        return NewArgument(tag, CSerializer::GetStringSizeA(text),
                           [text](char** c) { CSerializer::SerializeStringA(c, text); });
    }
    case CVariableData::DATA_TYPE_MEMORYBUFFER: {
        const char* data = va_arg(args, const char*);
        const long count = va_arg(args, long);
        return NewArgument(tag, CSerializer::GetMemoryBufferSize(data, count),
                           [data, count](char** c) { CSerializer::SerializeMemoryBuffer(c, data, count); });
    }
    case CVariableData::DATA_TYPE_STRING_W: {
        const wchar_t* text = va_arg(args, const wchar_t*);
        return NewArgument(tag, CSerializer::GetStringSizeW(text),
                           [text](char** c) { CSerializer::SerializeStringW(c, text); });
    }
    case CVariableData::DATA_TYPE_CHAR_W: {
        const auto value = static_cast<wchar_t>(va_arg(args, int));
        return NewArgument(tag, 2, [value](char** c) { CSerializer::SerializeCharW(c, value); });
    }
    default:
        return nullptr;
    }
}

bool TagsMatch(unsigned char requested, unsigned char stored)
{
    auto pair = [&](unsigned char a, unsigned char b) {
        return (requested == a && stored == b) || (requested == b && stored == a);
    };
    if (requested == stored)
        return requested >= CVariableData::DATA_TYPE_BYTE && requested <= CVariableData::DATA_TYPE_CHAR_W;
    return pair(CVariableData::DATA_TYPE_CHAR_A, CVariableData::DATA_TYPE_CHAR_W) ||
           pair(CVariableData::DATA_TYPE_STRING_A, CVariableData::DATA_TYPE_STRING_W);
}

// Reads a fixed-size value into the next destination of `args` (skipped when null).
template <class T>
bool ReadFixed(char* cursor, const char* end, unsigned long size, T (*decode)(char**), va_list& args)
{
    T* destination = va_arg(args, T*);
    if (!CSerializer::CanRead(cursor, end, size))
        return false;
    const T value = decode(&cursor);
    if (destination)
        *destination = value;
    return true;
}

// Reads a text or buffer into a new array handed to the next destination (freed when null).
template <class T>
bool ReadOwned(T* owned, bool read, va_list& args)
{
    T** destination = va_arg(args, T**);
    if (!read)
        return false;
    if (destination)
        *destination = owned;
    else
        delete[] owned;
    return true;
}

// Reads argument `parameter` as the requested type into the destination(s) of `args`.
bool ReadArgument(MessageBufferIntf* parameter, unsigned char requested, va_list& args)
{
    char* data = nullptr;
    unsigned long size = 0;
    if (parameter)
        parameter->GetInternalBuffer(&data, &size);
    if (!data || size < 1 || !TagsMatch(requested, static_cast<unsigned char>(data[0])))
        return false;
    char* cursor = data + 1;
    const char* end = data + size;
    switch (requested) {
    case CVariableData::DATA_TYPE_BYTE:
        return ReadFixed<unsigned char>(cursor, end, 1, CSerializer::DeserializeUnsignedByte, args);
    case CVariableData::DATA_TYPE_BOOLEAN:
        return ReadFixed<bool>(cursor, end, 1, CSerializer::DeserializeBoolean, args);
    case CVariableData::DATA_TYPE_CHAR_A:
        return ReadFixed<char>(cursor, end, 2, CSerializer::DeserializeCharA, args);
    case CVariableData::DATA_TYPE_INT16:
        return ReadFixed<unsigned short>(cursor, end, 2, CSerializer::DeserializeUnsignedShort, args);
    case CVariableData::DATA_TYPE_INT32:
        return ReadFixed<uint32_t>(cursor, end, 4, CSerializer::DeserializePrimitive_Int32, args);
    case CVariableData::DATA_TYPE_FLOAT:
        return ReadFixed<float>(cursor, end, 4, CSerializer::DeserializeFloat, args);
    case CVariableData::DATA_TYPE_DOUBLE:
        return ReadFixed<double>(cursor, end, 8, CSerializer::DeserializeDouble, args);
    case CVariableData::DATA_TYPE_CHAR_W:
        return ReadFixed<wchar_t>(cursor, end, 2, CSerializer::DeserializeCharW, args);
    case CVariableData::DATA_TYPE_STRING_A: {
        char* text = nullptr;
        const bool read = CSerializer::DeserializeStringA(&cursor, end, &text);
        return ReadOwned(text, read, args);
    }
    case CVariableData::DATA_TYPE_STRING_W: {
        wchar_t* text = nullptr;
        const bool read = CSerializer::DeserializeStringW(&cursor, end, &text);
        return ReadOwned(text, read, args);
    }
    case CVariableData::DATA_TYPE_MEMORYBUFFER: {
        char* bytes = nullptr;
        long count = 0;
        const bool read = CSerializer::DeserializeMemoryBuffer(&cursor, end, &bytes, &count);
        if (!ReadOwned(bytes, read, args))
            return false;
        long* length = va_arg(args, long*);
        if (length)
            *length = count;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

CVariableData::CVariableData(int count, ...)
{
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        const auto tag = static_cast<unsigned char>(va_arg(args, int));
        CSmartPointer<MessageBufferIntf> argument = MakeArgument(tag, args);
        if (!argument) {
            ClearParameterArray();
            break;
        }
        m_parameters.push_back(argument);
    }
    va_end(args);
}

CVariableData::CVariableData(const CVariableData& other)
{
    *this = other;
}

CVariableData& CVariableData::operator=(const CVariableData& other)
{
    if (this == &other)
        return *this;
    CreateParameterArray(other.GetNumberOfArguments());
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        char* data = nullptr;
        unsigned long size = 0;
        if (!other.m_parameters[i])
            continue;
        other.m_parameters[i]->GetInternalBuffer(&data, &size);
        CMessageBuffer::Create(&m_parameters[i], size);
        char* copy = nullptr;
        m_parameters[i]->GetInternalBuffer(&copy, nullptr);
        if (size)
            std::memcpy(copy, data, size);
    }
    return *this;
}

CVariableData::~CVariableData()
{
    ClearParameterArray();
}

int CVariableData::GetNumberOfArguments() const
{
    return static_cast<int>(m_parameters.size());
}

bool CVariableData::GetData(int count, ...)
{
    if (count < 1 || count > GetNumberOfArguments())
        return false;
    va_list args;
    va_start(args, count);
    bool read = true;
    for (int i = 0; read && i < count; ++i) {
        const auto requested = static_cast<unsigned char>(va_arg(args, int));
        read = ReadArgument(m_parameters[i], requested, args);
    }
    va_end(args);
    return read;
}

void CVariableData::ClearParameterArray()
{
    m_parameters.clear();
}

void CVariableData::CreateParameterArray(int count)
{
    ClearParameterArray();
    if (count > 0)
        m_parameters.resize(static_cast<size_t>(count));
}

unsigned long CVariableData::GetSerializedSize() const
{
    unsigned long size = CSerializer::GetIntSize();
    for (const auto& parameter : m_parameters)
        size += CSerializer::GetIntSize() + (parameter ? parameter->GetBufferSize() : 0);
    return size;
}

void CVariableData::Serialize(char** cursor) const
{
    CSerializer::SerializeInt(cursor, GetNumberOfArguments());
    for (const auto& parameter : m_parameters) {
        char* data = nullptr;
        unsigned long size = 0;
        if (parameter)
            parameter->GetInternalBuffer(&data, &size);
        CSerializer::SerializeMemoryBuffer(cursor, data, static_cast<long>(size));
    }
}

bool CVariableData::Deserialize(char** cursor, const char* end)
{
    ClearParameterArray();
    CContentReader reader(cursor, end);
    int count = 0;
    if (!reader.ReadCount(count, CSerializer::GetIntSize()))
        return false;
    CreateParameterArray(count);
    for (auto& parameter : m_parameters) {
        char* bytes = nullptr;
        long size = 0;
        if (!reader.ReadMemoryBuffer(&bytes, &size)) {
            ClearParameterArray();
            return false;
        }
        CMessageBuffer::Create(&parameter, size > 0 ? static_cast<unsigned long>(size) : 0, bytes);
    }
    return true;
}
