// The typed argument list: building, copying, reading by type and reading peers' lists.
#include <gtest/gtest.h>

#include <memory>

#include "CVariableData.h"
#include "CVariableDataAsyncMessage.h"
#include "MessagingTestDoubles.h"
#include "SdkTestSupport.h"

namespace {

using VD = CVariableData;

std::string Serialised(const CVariableData& data)
{
    std::string bytes(data.GetSerializedSize(), '\0');
    char* cursor = &bytes[0];
    data.Serialize(&cursor);
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    return bytes;
}

CVariableData Parsed(const std::string& hex)
{
    const std::string bytes = FromHex(hex);
    CVariableData data;
    char* cursor = const_cast<char*>(bytes.data());
    EXPECT_TRUE(data.Deserialize(&cursor, bytes.data() + bytes.size())) << hex;
    return data;
}

}  // namespace

TEST(SdkVariableData, ListSerialisesAsCountAndTaggedBuffers)
{
    const VD data(3, VD::DATA_TYPE_INT32, 7, VD::DATA_TYPE_STRING_A, "abc", VD::DATA_TYPE_BOOLEAN, 1);
    EXPECT_EQ(data.GetSerializedSize(), 29u);
    EXPECT_EQ(ToHex(Serialised(data)), "00000003" "00000005" "0500000007" "00000006" "080003616263" "00000002" "0201");

    const VD empty;
    EXPECT_EQ(ToHex(Serialised(empty)), "00000000");
    int value = 0;
    EXPECT_FALSE(VD(empty).GetData(1, VD::DATA_TYPE_INT32, &value));
}

TEST(SdkVariableData, BadTagOrNoCountGivesAnEmptyList)
{
    EXPECT_EQ(VD(2, VD::DATA_TYPE_INT32, 7, 12, 5).GetNumberOfArguments(), 0);
    EXPECT_EQ(VD(0).GetNumberOfArguments(), 0);
    EXPECT_EQ(VD(-3).GetNumberOfArguments(), 0);
}

TEST(SdkVariableData, ReadingStopsAtTheCountOrTheFirstMismatch)
{
    VD data(3, VD::DATA_TYPE_INT32, 7, VD::DATA_TYPE_DOUBLE, 2.5, VD::DATA_TYPE_BYTE, 9);
    uint32_t number = 0;
    double real = 0;
    unsigned char byte = 0;
    EXPECT_TRUE(data.GetData(2, VD::DATA_TYPE_INT32, &number, VD::DATA_TYPE_DOUBLE, &real));
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(real, 2.5);

    number = 0;
    EXPECT_FALSE(data.GetData(4, VD::DATA_TYPE_INT32, &number, VD::DATA_TYPE_DOUBLE, &real, VD::DATA_TYPE_BYTE, &byte,
                              VD::DATA_TYPE_BYTE, &byte));
    EXPECT_EQ(number, 0u) << "a count above the arguments writes nothing";

    float wrong = 0;
    EXPECT_FALSE(data.GetData(2, VD::DATA_TYPE_INT32, &number, VD::DATA_TYPE_FLOAT, &wrong));
    EXPECT_EQ(number, 7u) << "arguments before the mismatch stay written";
}

TEST(SdkVariableData, CharactersAndStringsReadAsTheirOtherForm)
{
    VD data(4, VD::DATA_TYPE_STRING_A, "abc", VD::DATA_TYPE_CHAR_W, L'\u20ac', VD::DATA_TYPE_CHAR_A, 'q',
            VD::DATA_TYPE_STRING_W, nullptr);
    wchar_t* wide = nullptr;
    char low = 0;
    wchar_t fromNarrow = 0;
    char* absent = reinterpret_cast<char*>(1);
    ASSERT_TRUE(data.GetData(4, VD::DATA_TYPE_STRING_W, &wide, VD::DATA_TYPE_CHAR_A, &low, VD::DATA_TYPE_CHAR_W,
                             &fromNarrow, VD::DATA_TYPE_STRING_A, &absent));
    std::unique_ptr<wchar_t[]> owned(wide);
    EXPECT_STREQ(wide, L"abc");
    EXPECT_EQ(static_cast<unsigned char>(low), 0xAC) << "the low 8 bits of the wide character";
    EXPECT_EQ(fromNarrow, L'q');
    EXPECT_EQ(absent, nullptr) << "a null string is stored empty and read back as null";
}

TEST(SdkVariableData, EmptyMemoryBufferReadsAsNullWithLengthZero)
{
    VD data(1, VD::DATA_TYPE_MEMORYBUFFER, "xyz", 0L);
    EXPECT_EQ(ToHex(Serialised(data)), "00000001" "00000005" "0900000000");
    char* bytes = reinterpret_cast<char*>(1);
    long length = -1;
    ASSERT_TRUE(data.GetData(1, VD::DATA_TYPE_MEMORYBUFFER, &bytes, &length));
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(length, 0);
}

TEST(SdkVariableData, CopiesAreDeepAndMessagesHoldTheirOwn)
{
    VD original(1, VD::DATA_TYPE_INT16, 0x1234);
    VD copy(original);
    VD assigned;
    assigned = original;
    assigned = *&assigned;  // self-assignment
    CVariableDataAsyncMessage message(6, &original);
    original.ClearParameterArray();

    unsigned short value = 0;
    EXPECT_TRUE(copy.GetData(1, VD::DATA_TYPE_INT16, &value));
    EXPECT_EQ(value, 0x1234);
    EXPECT_EQ(Serialised(assigned), Serialised(copy));
    EXPECT_EQ(message.GetVariableData()->GetNumberOfArguments(), 1);
}

TEST(SdkVariableData, PeerArgumentsTooShortForTheirValueAreNotRead)
{
    struct Case {
        const char* name;
        const char* hex;
        unsigned char tag;
    };
    const Case cases[] = {
        {"empty argument", "00000001" "00000000", VD::DATA_TYPE_BYTE},
        {"tag only", "00000001" "00000001" "05", VD::DATA_TYPE_INT32},
        {"half a double", "00000001" "00000005" "0700000000", VD::DATA_TYPE_DOUBLE},
        {"string longer than its argument", "00000001" "00000004" "08000561", VD::DATA_TYPE_STRING_A},
        {"unknown tag", "00000001" "00000002" "0c00", 12},
    };
    for (const Case& c : cases) {
        VD data = Parsed(c.hex);
        EXPECT_EQ(data.GetNumberOfArguments(), 1) << c.name;
        char* text = nullptr;
        double value = 0;
        EXPECT_FALSE(data.GetData(1, c.tag, c.tag == VD::DATA_TYPE_STRING_A ? static_cast<void*>(&text) : &value))
            << c.name;
        EXPECT_EQ(text, nullptr) << c.name;
    }
}

TEST(SdkVariableData, ReadingReplacesTheListAndRefusesCountsBeyondTheBytes)
{
    VD data(2, VD::DATA_TYPE_BYTE, 1, VD::DATA_TYPE_BYTE, 2);
    const std::string bytes = FromHex("00000003" "00000001" "01");
    char* cursor = const_cast<char*>(bytes.data());
    EXPECT_FALSE(data.Deserialize(&cursor, bytes.data() + bytes.size()));
    EXPECT_EQ(data.GetNumberOfArguments(), 0);
    EXPECT_EQ(Parsed("00000001" "00000002" "0107").GetNumberOfArguments(), 1);
}
