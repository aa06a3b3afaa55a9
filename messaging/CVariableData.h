#pragma once
// A typed argument list: a count and a sequence of values, each stored in its own buffer as a
// one-byte type tag followed by the value in the serializer's encoding.
//
// Serialised: the count (int), then for each argument its buffer as a memory buffer (length,
// then the tag and the value).

#include <cstdint>
#include <vector>

#include "CSmartPointer.h"
#include "MessageBufferIntf.h"

class CVariableData {
public:
    // Type tags. The argument groups given to the constructor and to GetData:
    //   tag                      constructor takes        stored value            GetData writes to
    //   DATA_TYPE_BYTE           int (the byte)           1 byte                  unsigned char*
    //   DATA_TYPE_BOOLEAN        int (non-zero: true)     1 byte                  bool*
    //   DATA_TYPE_CHAR_A         int (the char)           16 bits                 char*
    //   DATA_TYPE_INT16          int                      16 bits                 unsigned short*
    //   DATA_TYPE_INT32          int or unsigned int      32 bits                 uint32_t* (or int*)
    //   DATA_TYPE_FLOAT          double                   float                   float*
    //   DATA_TYPE_DOUBLE         double                   double                  double*
    //   DATA_TYPE_STRING_A       const char* (or null)    string (UTF-8)          char** (new[], null if empty)
    //   DATA_TYPE_MEMORYBUFFER   const char*, long        memory buffer           char** (new[] or null), long*
    //   DATA_TYPE_STRING_W       const wchar_t* (or null) string (UTF-8)          wchar_t** (new[], null if empty)
    //   DATA_TYPE_CHAR_W         int (the character)      its low 16 bits         wchar_t*
    // CHAR_A and CHAR_W, and STRING_A and STRING_W, are stored alike and read as each other.
    static constexpr unsigned char DATA_TYPE_BYTE = 1;
    static constexpr unsigned char DATA_TYPE_BOOLEAN = 2;
    static constexpr unsigned char DATA_TYPE_CHAR_A = 3;
    static constexpr unsigned char DATA_TYPE_INT16 = 4;
    static constexpr unsigned char DATA_TYPE_INT32 = 5;
    static constexpr unsigned char DATA_TYPE_FLOAT = 6;
    static constexpr unsigned char DATA_TYPE_DOUBLE = 7;
    static constexpr unsigned char DATA_TYPE_STRING_A = 8;
    static constexpr unsigned char DATA_TYPE_MEMORYBUFFER = 9;
    static constexpr unsigned char DATA_TYPE_STRING_W = 10;
    static constexpr unsigned char DATA_TYPE_CHAR_W = 11;

    CVariableData() = default;
    // `count` groups of a tag (an int whose low byte is the tag) and the value(s) of the table.
    // A tag outside 1 to 11 empties the whole list; a count of 0 or less gives an empty list.
    CVariableData(int count, ...);
    CVariableData(const CVariableData& other);
    // A deep copy of the other list's buffers.
    CVariableData& operator=(const CVariableData& other);
    virtual ~CVariableData();

    int GetNumberOfArguments() const;
    // `count` groups of a requested tag and the destination pointer(s) of the table, read from
    // the first `count` arguments. False when count < 1 or above the number of arguments
    // (nothing written), or at the first argument whose stored tag does not match the request
    // or whose buffer is too short for its value (earlier destinations stay written).
    bool GetData(int count, ...);

    void ClearParameterArray();
    // Clears the list; for a count above 0, makes that many empty argument slots.
    void CreateParameterArray(int count);

    // 4, plus 4 and its buffer's size for each argument.
    unsigned long GetSerializedSize() const;
    void Serialize(char** cursor) const;
    // Replaces the list with the one at *cursor, reading no further than `end`. False, with an
    // empty list, when the count or a buffer does not fit.
    bool Deserialize(char** cursor, const char* end);

private:
    std::vector<CSmartPointer<MessageBufferIntf>> m_parameters;
};
