#pragma once
// The byte serializer of the legacy socket SDK. Every multi-byte value is big-endian; a dword is
// two words, the high word first.

#include <cstdint>
#include <string>

#include "WinGeometry.h"

class CArchive;

namespace LumetaSerializer {

class CSerializer {
public:
    // Text lengths travel as one word.
    static constexpr size_t MAX_STRING_LENGTH = 0xFFFF;

    virtual ~CSerializer() = default;

    void PutByte(uint8_t value);
    void PutWord(uint16_t value);
    void PutDWord(uint32_t value);
    // Left, top, right, bottom as four words.
    void PutRect(const tagRECT& rect);
    void PutPoint(const tagPOINT& point);
    // The integer part as a word, then the fraction times 32000 as a word.
    void PutFloat(float value);
    // The length as a word, then the bytes without terminator. The length is `length` for message
    // ids 1145 and 1198 (never more than the text holds), else the text's; at most 65535.
    void PutString(const std::string& text, uint32_t messageId, uint32_t length);

    uint8_t GetByte();
    uint16_t GetWord();
    uint32_t GetDWord();
    // Words read back as signed 16-bit values.
    tagRECT GetRect();
    tagPOINT GetPoint();
    float GetFloat();
    // A length word, then that many bytes; a length beyond the data left gives what is left and
    // counts a short read.
    std::string GetString();
    // The same within `room` bytes (the length word included): a longer text gives the bytes that
    // fit and counts a short read; exactly `room` bytes are read.
    std::string GetString(size_t room);
    // Reads and drops `count` bytes.
    void Skip(uint32_t count);

    // Short reads in a row: a read that returns fewer bytes than asked adds one, a complete read
    // sets it back to 0.
    int GetErrorCount() const { return m_errorCount; }
    void SetErrorCount(int count) { m_errorCount = count; }

protected:
    virtual void WriteBytes(const void* buffer, size_t count) = 0;
    // The number of bytes read.
    virtual size_t ReadBytes(void* buffer, size_t count) = 0;
    // Bytes that can still be read.
    virtual size_t BytesLeft() const = 0;

private:
    // Reads exactly `count` bytes or counts a short read; missing bytes read as 0.
    void ReadCounted(void* buffer, size_t count);

    int m_errorCount = 0;
};

// The serializer over an archive.
class CArchiveSerializer : public CSerializer {
public:
    explicit CArchiveSerializer(CArchive& archive) : m_archive(archive) {}

protected:
    void WriteBytes(const void* buffer, size_t count) override;
    size_t ReadBytes(void* buffer, size_t count) override;
    size_t BytesLeft() const override;

private:
    CArchive& m_archive;
};

}  // namespace LumetaSerializer
