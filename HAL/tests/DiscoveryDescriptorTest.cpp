// The HID report descriptor parse and the raw-data log line.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "HidReportDescriptor.h"
#include "TraceBuffer.h"
#include "UsbTestDevices.h"

using devtest::CLogRecorder;

namespace {

typedef std::vector<unsigned char> Bytes;

TEST(HidReportDescriptor, TheProtocol2ReportGivesInputAndOutputSizesWithItsLogLines)
{
    CLogRecorder log;
    const Bytes descriptor = devtest::Protocol2ReportDescriptor();
    int input = 0;
    int output = 0;
    ParseHidReportDescriptor(descriptor.data(), static_cast<int>(descriptor.size()), input, output);

    EXPECT_EQ(input, 64);
    EXPECT_EQ(output, 64);
    EXPECT_EQ(log.Texts(1), (std::vector<std::wstring>{
                                L"Found SSP HID report Descriptor at location:8.",
                                L"Found packet count = 64  at location:18.",
                                L"Assign input packet count = 64 at location:20.",
                                L"Found packet count = 64  at location:25.",
                                L"Assign output packet count = 64 at location:27.",
                                L"Found SSP HID report Descriptor end at location:31.",
                            }));
    const std::vector<std::wstring> trace = log.Texts(16);
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], L"06 00 ff 09 01 a1 01 85 02 09 01 15 00 26 ff 00");
    EXPECT_EQ(trace[1], L"75 08 95 3f 82 02 01 09 01 95 3f 92 02 01 c0");
    EXPECT_TRUE(log.Contains(L"--short item: 0x85, bsize: 1 "));
    EXPECT_TRUE(log.Contains(L"--item's size = 2"));
}

TEST(HidReportDescriptor, CountsOutsideTheProtocol2ReportKeepTheirValues)
{
    // Report ID 1 with Report Count and Input: not the protocol-2 report.
    const Bytes descriptor = {0x85, 0x01, 0x95, 0x07, 0x82, 0x02, 0x01, 0xC0};
    int input = 7;
    int output = 9;
    ParseHidReportDescriptor(descriptor.data(), static_cast<int>(descriptor.size()), input, output);
    EXPECT_EQ(input, 7);
    EXPECT_EQ(output, 9);
    ParseHidReportDescriptor(nullptr, 10, input, output);
    ParseHidReportDescriptor(descriptor.data(), 0, input, output);
    EXPECT_EQ(input, 7);
}

TEST(HidReportDescriptor, ItemsCutOffByTheEndAreNeverReadPastIt)
{
    const Bytes full = devtest::Protocol2ReportDescriptor();
    for (size_t length = 1; length <= full.size(); ++length) {
        SCOPED_TRACE(length);
        // An exact-size copy, so that reading past the end is caught.
        std::unique_ptr<unsigned char[]> exact(new unsigned char[length]);
        std::copy(full.begin(), full.begin() + static_cast<long>(length), exact.get());
        int input = -1;
        int output = -1;
        ParseHidReportDescriptor(exact.get(), static_cast<int>(length), input, output);
        EXPECT_EQ(input, length >= 23 ? 64 : -1);
        EXPECT_EQ(output, length >= 30 ? 64 : -1);
    }
}

TEST(HidReportDescriptor, AnItemIsItsPrefixAndOneTwoOrFourDataBytes)
{
    const unsigned char prefixes[] = {0xC0, 0x85, 0x26, 0x27};
    const int lengths[] = {1, 2, 3, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(MoveToNextItem(prefixes, i), lengths[i]);
}

struct TraceCase {
    const char* name;
    bool incoming;
    int productId;
    Bytes data;
    unsigned char level;
};

void PrintTo(const TraceCase& c, std::ostream* os)
{
    *os << c.name;
}


class RawDataTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(RawDataTrace, RoutineProtocol2PacketsAreVerboseAndOthersRawData)
{
    CLogRecorder log;
    const TraceCase& c = GetParam();
    std::unique_ptr<unsigned char[]> exact(new unsigned char[c.data.size()]);
    std::copy(c.data.begin(), c.data.end(), exact.get());
    TraceBuffer(exact.get(), static_cast<int>(c.data.size()), c.incoming, c.productId, L"Board 1");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Discovery, RawDataTrace,
    testing::Values(TraceCase{"StatusIn", true, 0x0001, {0x02, 0xC3, 0x00, 0x10}, 2},
                    TraceCase{"AcknowledgeIn", true, 0x0001, {0x02, 0xD2, 0x00}, 2},
                    TraceCase{"Status04FBIn", true, 0x0001, {0x02, 0xC3, 0x04, 0xFB}, 2},
                    TraceCase{"OtherStatusIn", true, 0x0001, {0x02, 0xC3, 0x01, 0x00}, 8},
                    TraceCase{"ShortIn", true, 0x0001, {0x02, 0xC3}, 8},
                    TraceCase{"OneByteIn", true, 0x0001, {0x02}, 8},
                    TraceCase{"QueryOut", false, 0x0001, {0xE1, 0x00}, 2},
                    TraceCase{"AcknowledgeOut", false, 0x0001, {0xD2, 0x00, 0x05}, 2},
                    TraceCase{"OtherOut", false, 0x0001, {0xE1, 0x01}, 8},
                    TraceCase{"OneByteOut", false, 0x0001, {0xE1}, 8},
                    TraceCase{"NotProtocol2", true, 0x2303, {0x02, 0xC3, 0x00}, 8}),
    [](const testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

TEST(RawDataTrace, TheLineNamesThePortTheDirectionAndEachByte)
{
    CLogRecorder log;
    const unsigned char data[] = {0x02, 0xAB, 0x0F};
    TraceBuffer(data, 3, true, 0x0001, L"Board 1");
    TraceBuffer(data, 2, false, 0x0001, L"");
    TraceBuffer(data, 0, true, 0x0001, L"Board 1");
    TraceBuffer(nullptr, 3, true, 0x0001, L"Board 1");

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, L"Board 1: RAW DATA IN  < [0x02,0xab,0x0f] ");
    EXPECT_EQ(lines[1].text, L"ZENTA Board (0x1) - on USB (?): RAW DATA OUT\t\t> [0x02,0xab] ");
}

}  // namespace
