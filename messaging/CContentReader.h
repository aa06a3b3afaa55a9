#pragma once
// Reads a received message content front to back without ever passing its end. Every read
// checks the bytes left first and returns false, reading nothing, when they do not suffice.

#include <cstdint>

class CContentReader {
public:
    // Reads at *cursor, which every successful read advances, up to `end`.
    CContentReader(char** cursor, const char* end) : m_cursor(cursor), m_end(end) {}

    // Bytes left before the end.
    uint64_t Left() const;
    // Whether `count` items of `itemSize` bytes each are left (false for a negative count).
    bool Fits(int64_t count, uint64_t itemSize) const;

    // Reads a count of items of `itemSize` bytes or more each; false when a count above 0
    // promises more items than the bytes left can hold. A count of 0 or less is read as it is.
    bool ReadCount(int& count, uint64_t itemSize);
    bool ReadInt(int& value);
    bool ReadUnsignedInt(unsigned int& value);
    bool ReadLong(long& value);
    bool ReadBoolean(bool& value);
    bool ReadUnsignedByte(unsigned char& value);
    bool ReadFloat(float& value);
    bool ReadDouble(double& value);
    bool ReadRaw32(uint32_t& value);
    // A string into a new wide text (delete[]); null for an empty string.
    bool ReadStringW(wchar_t** text);
    // A memory buffer into a new array (delete[]; null when the count is 0 or less).
    bool ReadMemoryBuffer(char** data, long* count);
    bool Skip(uint64_t bytes);

    char** Cursor() const { return m_cursor; }
    const char* End() const { return m_end; }

private:
    char** m_cursor;
    const char* m_end;
};
