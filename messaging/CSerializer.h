#pragma once
// Writes and reads the primitive values of a message in network byte order. The fixed-size
// values are written and read inline.
//
// Each writer takes a cursor into a buffer that is already large enough (sized with the size
// functions below), writes at the cursor and advances it. The fixed-size readers do the same
// without a bound: the caller checks the room first (CanRead). The readers of counted values
// (strings and memory buffers) take the end of the data and refuse a count larger than the
// bytes that follow, allocating nothing then.
//
// Strings travel as a 16-bit big-endian byte count and their UTF-8 bytes. A text whose UTF-8
// form is longer than MAX_STRING_BYTES is cut before the first character that would not fit;
// the size functions count the same cut.

#include <cstddef>
#include <cstdint>

class CSerializer {
public:
    static constexpr unsigned long MAX_STRING_BYTES = 0xFFFF;

    static unsigned long GetPrimitiveSize_Int8() { return 1; }
    static unsigned long GetByteSize() { return 1; }
    static unsigned long GetUnsignedByteSize() { return 1; }
    static unsigned long GetBooleanSize() { return 1; }
    static unsigned long GetPrimitiveSize_Int16() { return 2; }
    static unsigned long GetShortSize() { return 2; }
    static unsigned long GetUnsignedShortSize() { return 2; }
    static unsigned long GetCharSize() { return 2; }
    static unsigned long GetPrimitiveSize_Int32() { return 4; }
    static unsigned long GetIntSize() { return 4; }
    static unsigned long GetUnsignedIntSize() { return 4; }
    static unsigned long GetLongSize() { return 4; }
    static unsigned long GetUnsignedLongSize() { return 4; }
    static unsigned long GetFloatSize() { return 4; }
    static unsigned long GetDoubleSize() { return 8; }
    // 4 for a null buffer or a count of 0 or less, else 4 + count.
    static unsigned long GetMemoryBufferSize(const char* data, long count);
    // 2 + the UTF-8 bytes written for the text (2 for null).
    static unsigned long GetStringSizeW(const wchar_t* text);
    static unsigned long GetStringSizeA(const char* text);

    // Whether `size` bytes lie between cursor and end.
    static bool CanRead(const char* cursor, const char* end, unsigned long size);

    static void SerializePrimitive_Int8(char** cursor, uint8_t value) { Put<uint8_t>(cursor, value); }
    static void SerializeByte(char** cursor, char value) { Put<uint8_t>(cursor, static_cast<uint8_t>(value)); }
    static void SerializeUnsignedByte(char** cursor, unsigned char value) { Put<uint8_t>(cursor, value); }
    static void SerializeBoolean(char** cursor, bool value) { Put<uint8_t>(cursor, value ? 1 : 0); }
    // The byte zero-extended to 16 bits.
    static void SerializeCharA(char** cursor, char value) { Put<uint16_t>(cursor, static_cast<unsigned char>(value)); }
    // The low 16 bits of the character.
    static void SerializeCharW(char** cursor, wchar_t value) { Put<uint16_t>(cursor, static_cast<uint16_t>(value)); }
    static void SerializePrimitive_Int16(char** cursor, uint16_t value) { Put<uint16_t>(cursor, value); }
    static void SerializeShort(char** cursor, short value) { Put<uint16_t>(cursor, static_cast<uint16_t>(value)); }
    static void SerializeUnsignedShort(char** cursor, unsigned short value) { Put<uint16_t>(cursor, value); }
    static void SerializePrimitive_Int32(char** cursor, uint32_t value) { Put<uint32_t>(cursor, value); }
    static void SerializeInt(char** cursor, int value) { Put<uint32_t>(cursor, static_cast<uint32_t>(value)); }
    static void SerializeUnsignedInt(char** cursor, unsigned int value) { Put<uint32_t>(cursor, value); }
    // long and unsigned long travel as 32 bits.
    static void SerializeLong(char** cursor, long value) { Put<uint32_t>(cursor, static_cast<uint32_t>(value)); }
    static void SerializeUnsignedLong(char** cursor, unsigned long value)
    {
        Put<uint32_t>(cursor, static_cast<uint32_t>(value));
    }
    static void SerializeFloat(char** cursor, float value);
    static void SerializeDouble(char** cursor, double value);
    // The count (0 for a null buffer or a count of 0 or less) and then the bytes.
    static void SerializeMemoryBuffer(char** cursor, const char* data, long count);
    static void SerializeStringW(char** cursor, const wchar_t* text);
    // The narrow text is converted from the locale's encoding to wide text first.
    static void SerializeStringA(char** cursor, const char* text);

    static uint8_t DeserializePrimitive_Int8(char** cursor) { return Get<uint8_t>(cursor); }
    static char DeserializeByte(char** cursor) { return static_cast<char>(Get<uint8_t>(cursor)); }
    static unsigned char DeserializeUnsignedByte(char** cursor) { return Get<uint8_t>(cursor); }
    static bool DeserializeBoolean(char** cursor) { return Get<uint8_t>(cursor) != 0; }
    static char DeserializeCharA(char** cursor) { return static_cast<char>(Get<uint16_t>(cursor)); }
    static wchar_t DeserializeCharW(char** cursor) { return static_cast<wchar_t>(Get<uint16_t>(cursor)); }
    static uint16_t DeserializePrimitive_Int16(char** cursor) { return Get<uint16_t>(cursor); }
    static short DeserializeShort(char** cursor) { return static_cast<short>(Get<uint16_t>(cursor)); }
    static unsigned short DeserializeUnsignedShort(char** cursor) { return Get<uint16_t>(cursor); }
    static uint32_t DeserializePrimitive_Int32(char** cursor) { return Get<uint32_t>(cursor); }
    static int DeserializeInt(char** cursor) { return static_cast<int32_t>(Get<uint32_t>(cursor)); }
    static unsigned int DeserializeUnsignedInt(char** cursor) { return Get<uint32_t>(cursor); }
    static long DeserializeLong(char** cursor) { return static_cast<int32_t>(Get<uint32_t>(cursor)); }
    static unsigned long DeserializeUnsignedLong(char** cursor) { return Get<uint32_t>(cursor); }
    static float DeserializeFloat(char** cursor);
    static double DeserializeDouble(char** cursor);

    // Reads the count into *count and, when it is above 0, a new array of that many bytes into
    // *out (null otherwise; the caller frees it with delete[]). False, with nothing allocated
    // and the cursor unchanged, when the count or its bytes do not fit before `end`.
    static bool DeserializeMemoryBuffer(char** cursor, const char* end, char** out, long* count);
    // Reads a string into a new wide text (delete[]); a length of 0 gives null. False, with
    // nothing allocated and the cursor unchanged, when the length or its bytes do not fit.
    static bool DeserializeStringW(char** cursor, const char* end, wchar_t** out);
    // The same, converted to the locale's narrow encoding.
    static bool DeserializeStringA(char** cursor, const char* end, char** out);

private:
    // `value`'s bytes, the most significant first, at the cursor, which moves past them.
    template <typename U>
    static void Put(char** cursor, U value)
    {
        unsigned char* out = reinterpret_cast<unsigned char*>(*cursor);
        for (size_t i = 0; i < sizeof(U); ++i)
            out[i] = static_cast<unsigned char>(value >> (8 * (sizeof(U) - 1 - i)));
        *cursor += sizeof(U);
    }
    // The value whose bytes, the most significant first, are at the cursor, which moves past them.
    template <typename U>
    static U Get(char** cursor)
    {
        const unsigned char* in = reinterpret_cast<const unsigned char*>(*cursor);
        U value = 0;
        for (size_t i = 0; i < sizeof(U); ++i)
            value = static_cast<U>((value << 8) | in[i]);
        *cursor += sizeof(U);
        return value;
    }
};
