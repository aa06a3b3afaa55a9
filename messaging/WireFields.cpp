#include "WireFields.h"

#include <algorithm>
#include <cstring>

#include "CSerializer.h"
#include "TextConversion.h"

namespace WireField {
unsigned long Size(int) { return CSerializer::GetIntSize(); }
unsigned long Size(unsigned int) { return CSerializer::GetUnsignedIntSize(); }
unsigned long Size(long) { return CSerializer::GetLongSize(); }
unsigned long Size(bool) { return CSerializer::GetBooleanSize(); }
unsigned long Size(unsigned char) { return CSerializer::GetUnsignedByteSize(); }
unsigned long Size(float) { return CSerializer::GetFloatSize(); }
unsigned long Size(double) { return CSerializer::GetDoubleSize(); }
void Write(char** cursor, int value) { CSerializer::SerializeInt(cursor, value); }
void Write(char** cursor, unsigned int value) { CSerializer::SerializeUnsignedInt(cursor, value); }
void Write(char** cursor, long value) { CSerializer::SerializeLong(cursor, value); }
void Write(char** cursor, bool value) { CSerializer::SerializeBoolean(cursor, value); }
void Write(char** cursor, unsigned char value) { CSerializer::SerializeUnsignedByte(cursor, value); }
void Write(char** cursor, float value) { CSerializer::SerializeFloat(cursor, value); }
void Write(char** cursor, double value) { CSerializer::SerializeDouble(cursor, value); }
bool Read(CContentReader& reader, int& value) { return reader.ReadInt(value); }
bool Read(CContentReader& reader, unsigned int& value) { return reader.ReadUnsignedInt(value); }
bool Read(CContentReader& reader, long& value) { return reader.ReadLong(value); }
bool Read(CContentReader& reader, bool& value) { return reader.ReadBoolean(value); }
bool Read(CContentReader& reader, unsigned char& value) { return reader.ReadUnsignedByte(value); }
bool Read(CContentReader& reader, float& value) { return reader.ReadFloat(value); }
bool Read(CContentReader& reader, double& value) { return reader.ReadDouble(value); }

void PadWithZeros(char** cursor, const char* start, unsigned long size)
{
    const unsigned long written = static_cast<unsigned long>(*cursor - start);
    if (written >= size)
        return;
    std::memset(*cursor, 0, size - written);
    *cursor += size - written;
}

bool ReadInts(CContentReader& reader, int32_t* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!reader.ReadInt(values[i]))
            return false;
    return true;
}

void WriteInts(char** cursor, const int32_t* values, int count)
{
    for (int i = 0; i < count; ++i)
        CSerializer::SerializeInt(cursor, values[i]);
}

bool ReadOrientPoints(CContentReader& reader, tagZBSDK_ORIENT_PTS* points, int count)
{
    for (int i = 0; i < count; ++i) {
        tagZBSDK_ORIENT_PTS& p = points[i];
        if (!reader.ReadInt(p.X) || !reader.ReadInt(p.Y) || !reader.ReadInt(p.RX) || !reader.ReadInt(p.RY))
            return false;
    }
    return true;
}

void WriteOrientPoints(char** cursor, const tagZBSDK_ORIENT_PTS* points, int count)
{
    for (int i = 0; i < count; ++i) {
        CSerializer::SerializeInt(cursor, points[i].X);
        CSerializer::SerializeInt(cursor, points[i].Y);
        CSerializer::SerializeInt(cursor, points[i].RX);
        CSerializer::SerializeInt(cursor, points[i].RY);
    }
}
}  // namespace WireField

void WireText::SetW(const wchar_t* text)
{
    m_narrow.reset();
    m_wide.reset();
    if (!text)
        return;
    const int length = StringLenW(text);
    m_wide.reset(new wchar_t[length + 1]);
    StringCopyW(m_wide.get(), text);
}

void WireText::SetA(const char* text)
{
    wchar_t* wide = nullptr;
    MultiByteToUnicode(text, &wide);
    m_narrow.reset();
    m_wide.reset(wide);
}

const char* WireText::GetA()
{
    if (!m_narrow && m_wide) {
        char* narrow = nullptr;
        UnicodeToMultiByte(m_wide.get(), &narrow);
        m_narrow.reset(narrow);
    }
    return m_narrow.get();
}

unsigned long WireText::GetSerializedSize() const
{
    return CSerializer::GetStringSizeW(m_wide.get());
}

void WireText::Serialize(char** cursor) const
{
    CSerializer::SerializeStringW(cursor, m_wide.get());
}

bool WireText::Deserialize(char** cursor, const char* end)
{
    m_narrow.reset();
    m_wide.reset();
    wchar_t* text = nullptr;
    if (!CSerializer::DeserializeStringW(cursor, end, &text))
        return false;
    m_wide.reset(text);
    return true;
}

template <class T>
void WireArray<T>::Assign(const T* values, int count)
{
    m_values.reset();
    m_count = 0;
    if (!values || count < 1)
        return;
    m_values.reset(new T[count]);
    std::copy_n(values, count, m_values.get());
    m_count = count;
}

template <class T>
bool WireArray<T>::CopyTo(T* out, int capacity) const
{
    if (!out || !m_values || m_count < 1 || m_count > capacity)
        return false;
    std::copy_n(m_values.get(), m_count, out);
    return true;
}

template <class T>
unsigned long WireArray<T>::GetSerializedSize() const
{
    const unsigned long held = m_values ? static_cast<unsigned long>(m_count) : 0;
    return CSerializer::GetIntSize() + held * WireField::Size(T());
}

template <class T>
void WireArray<T>::Serialize(char** cursor) const
{
    WireField::Write(cursor, m_count);
    for (int i = 0; m_values && i < m_count; ++i)
        WireField::Write(cursor, m_values[i]);
}

template <class T>
bool WireArray<T>::Deserialize(char** cursor, const char* end)
{
    CContentReader reader(cursor, end);
    m_values.reset();
    m_count = 0;
    int count = 0;
    if (!reader.ReadCount(count, WireField::Size(T())))
        return false;
    m_count = count;
    if (count < 1)
        return true;
    m_values.reset(new T[count]);
    for (int i = 0; i < count; ++i)
        WireField::Read(reader, m_values[i]);
    return true;
}

template class WireArray<float>;
template class WireArray<int>;

void WireIntList::Assign(int count, va_list values)
{
    m_values.clear();
    for (int i = 0; i < count; ++i)
        m_values.push_back(va_arg(values, int));
}

void WireIntList::CopyTo(int count, va_list pointers) const
{
    if (count < 1 || static_cast<size_t>(count) != m_values.size())
        return;
    for (int value : m_values) {
        int* out = va_arg(pointers, int*);
        if (out)
            *out = value;
    }
}

unsigned long WireIntList::GetSerializedSize() const
{
    return static_cast<unsigned long>(m_values.size()) * CSerializer::GetIntSize();
}

void WireIntList::Serialize(char** cursor) const
{
    for (int value : m_values)
        CSerializer::SerializeInt(cursor, value);
}

bool WireIntList::Deserialize(char** cursor, const char* end)
{
    CContentReader reader(cursor, end);
    if (!reader.Fits(static_cast<int64_t>(m_values.size()), CSerializer::GetIntSize()))
        return false;
    for (int& value : m_values)
        reader.ReadInt(value);
    return true;
}

void WireBytes::Assign(const unsigned char* data, int count)
{
    m_count = count;
    m_bytes.clear();
    if (data && count > 0)
        m_bytes.assign(data, data + count);
}

bool WireBytes::CopyTo(unsigned char* buffer, int* length) const
{
    if (*length == 0 || !buffer) {
        *length = m_count;
        return false;
    }
    if (*length < m_count)
        return false;
    const size_t n = std::min(m_bytes.size(), static_cast<size_t>(std::max(m_count, 0)));
    if (n)
        std::memcpy(buffer, m_bytes.data(), n);
    return true;
}

unsigned long WireBytes::GetSerializedSize() const
{
    return CSerializer::GetMemoryBufferSize(m_bytes.data(), static_cast<long>(m_bytes.size())) +
           CSerializer::GetIntSize();
}

void WireBytes::Serialize(char** cursor) const
{
    CSerializer::SerializeMemoryBuffer(cursor, m_bytes.data(), static_cast<long>(m_bytes.size()));
    CSerializer::SerializeInt(cursor, m_count);
}

bool WireBytes::Deserialize(char** cursor, const char* end)
{
    CContentReader reader(cursor, end);
    char* data = nullptr;
    long count = 0;
    if (!reader.ReadMemoryBuffer(&data, &count))
        return false;
    std::unique_ptr<char[]> owned(data);
    m_bytes.assign(data, data + (count > 0 ? count : 0));
    // A count of 0 or less carries no bytes: only a repeated count of 0 matches it.
    return reader.ReadInt(m_count) && m_count >= 0 && static_cast<size_t>(m_count) == m_bytes.size();
}
