#pragma once
// The values a message content is made of. Numbers are written with CSerializer's encodings
// (int, long and unsigned int 4 bytes, bool and unsigned byte 1, float 4, double 8); the holder
// types below own texts, arrays and buffers. Each holder offers GetSerializedSize, Serialize
// (exactly that many bytes) and Deserialize, which stays within the content and returns false
// when what it needs is not there.

#include <cstdarg>
#include <memory>
#include <vector>

#include "CContentReader.h"
#include "ZBSDKTypes.h"

namespace WireField {
unsigned long Size(int);
unsigned long Size(unsigned int);
unsigned long Size(long);
unsigned long Size(bool);
unsigned long Size(unsigned char);
unsigned long Size(float);
unsigned long Size(double);
void Write(char** cursor, int value);
void Write(char** cursor, unsigned int value);
void Write(char** cursor, long value);
void Write(char** cursor, bool value);
void Write(char** cursor, unsigned char value);
void Write(char** cursor, float value);
void Write(char** cursor, double value);
bool Read(CContentReader& reader, int& value);
bool Read(CContentReader& reader, unsigned int& value);
bool Read(CContentReader& reader, long& value);
bool Read(CContentReader& reader, bool& value);
bool Read(CContentReader& reader, unsigned char& value);
bool Read(CContentReader& reader, float& value);
bool Read(CContentReader& reader, double& value);
// Zeros from *cursor up to `size` bytes after `start`, so that a content declared larger than
// what it writes sends no stray bytes; advances the cursor to that point.
void PadWithZeros(char** cursor, const char* start, unsigned long size);
// Reads `count` ints into `values`; false at the first that does not fit.
bool ReadInts(CContentReader& reader, int32_t* values, int count);
void WriteInts(char** cursor, const int32_t* values, int count);
// Orientation points, each X, Y, RX and RY as ints.
bool ReadOrientPoints(CContentReader& reader, tagZBSDK_ORIENT_PTS* points, int count);
void WriteOrientPoints(char** cursor, const tagZBSDK_ORIENT_PTS* points, int count);
}  // namespace WireField

// A string: held as wide text (null when absent), sent as UTF-8; its narrow form is made on
// first request and kept until the text changes.
class WireText {
public:
    // Copies the text (null stays absent).
    void SetW(const wchar_t* text);
    // Converts the locale's narrow text to wide text (null, or unconvertible: absent).
    void SetA(const char* text);
    const wchar_t* GetW() const { return m_wide.get(); }
    // The narrow form (null when absent or not convertible); owned by the holder.
    const char* GetA();

    unsigned long GetSerializedSize() const;
    void Serialize(char** cursor) const;
    // Drops the held text and its narrow form, then reads the new text.
    bool Deserialize(char** cursor, const char* end);

private:
    std::unique_ptr<wchar_t[]> m_wide;
    std::unique_ptr<char[]> m_narrow;
};

// A counted array: the count as int, then that many values. The count is kept as read, also
// when it is 0 or negative; values are held only for a count of 1 or more.
template <class T>
class WireArray {
public:
    // Copies the values when there are any (count >= 1 and a pointer); otherwise holds none
    // and the count is 0.
    void Assign(const T* values, int count);
    int GetSize() const { return m_count; }
    // Copies all values when `out` is given, values are held and count <= capacity.
    bool CopyTo(T* out, int capacity) const;

    unsigned long GetSerializedSize() const;
    void Serialize(char** cursor) const;
    bool Deserialize(char** cursor, const char* end);

private:
    int m_count = 0;
    std::unique_ptr<T[]> m_values;
};

// k ints without a count; sender and receiver agree on k, and reading fills exactly k ints.
class WireIntList {
public:
    // Takes `count` int arguments (none for a count of 0 or less).
    void Assign(int count, va_list values);
    // When `count` equals the number held and is at least 1, writes the ints through `count`
    // int pointers; otherwise writes nothing.
    void CopyTo(int count, va_list pointers) const;

    unsigned long GetSerializedSize() const;
    void Serialize(char** cursor) const;
    bool Deserialize(char** cursor, const char* end);

private:
    std::vector<int> m_values;
};

// A byte buffer followed by its count b again as an int. The count is kept even when no bytes
// are held; reading refuses a buffer whose bytes are not b in number (the values read stay),
// so a negative b is always refused.
class WireBytes {
public:
    // Copies the bytes when the pointer is given and the count is above 0.
    void Assign(const unsigned char* data, int count);
    // A query when *length is 0 or `buffer` is null: sets *length to the held count. Otherwise,
    // when *length is at least the held count, copies the held bytes and returns true; when it
    // is smaller, copies nothing.
    bool CopyTo(unsigned char* buffer, int* length) const;

    unsigned long GetSerializedSize() const;
    void Serialize(char** cursor) const;
    bool Deserialize(char** cursor, const char* end);

private:
    std::vector<char> m_bytes;
    int m_count = 0;
};
