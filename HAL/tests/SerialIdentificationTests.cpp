#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CCOMPort.h"
#include "FakeController.h"
#include "PtyPair.h"
#include "SerialLineEmulator.h"
#include "TestClocks.h"

namespace {

struct IdentificationCase {
    const char* name;
    std::vector<uint8_t> answer;  // sent once the device is woken at 1200 baud; empty: silent
    std::string expected;
};

std::vector<uint8_t> Ascii(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Six-bit form: every byte 0x20 below its ASCII value.
std::vector<uint8_t> SixBit(const std::string& text)
{
    std::vector<uint8_t> bytes;
    for (char c : text)
        bytes.push_back(static_cast<uint8_t>(c - 0x20));
    return bytes;
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const IdentificationCase kCases[] = {
    {"ascii", Ascii("\x01z(ZNT0001\\Board)tail"), "(ZNT0001\\Board)"},
    {"six bit", SixBit("(ZNT0001)"), "(ZNT0001)"},
    {"six bit after M", Join(Ascii("M"), SixBit("(ZNT0001)")), "M(ZNT0001)"},
    {"M bytes before ascii", Ascii("xMM(A)"), "MM(A)"},
    {"no end mark fills the buffer", Join(Ascii("("), std::vector<uint8_t>(300, 'Z')), "(" + std::string(254, 'Z')},
    {"silent", {}, ""},
};

void PrintTo(const IdentificationCase& c, std::ostream* os)
{
    *os << c.name;
}

class SerialIdentification : public testing::TestWithParam<IdentificationCase> {};

}  // namespace

TEST_P(SerialIdentification, WakesTheDeviceAt1200BaudAndCollectsItsAnswer)
{
    const IdentificationCase& c = GetParam();
    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    CScaledClock clock(10);
    CCOMPort port(line, clock);
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    ASSERT_TRUE(port.SetPortBaudRate(19200, 8, 0, 0));

    bool sent = false;
    CFakeController controller(pty, line, [&](const CSerialLineEmulator::LineState& state, const std::vector<uint8_t>&) {
        // A plug-and-play device answers once DTR and RTS are both up at 1200 baud.
        if (sent || state.rate != 1200 || !state.dtr || !state.rts)
            return std::vector<uint8_t>();
        sent = true;
        return c.answer;
    });
    line.ClearEvents();

    char buffer[256];
    std::memset(buffer, 0x55, sizeof buffer);
    const int count = port.PlugNPlayEnumerate(buffer, sizeof buffer);
    EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    EXPECT_EQ(std::string(buffer), c.expected);

    const std::vector<std::string> events = line.Events();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
              (std::vector<std::string>{"RTS-", "DTR+", "FLUSH", "LINE 1200/8/0/0"}));
    // It ends with DTR clear, RTS set and the line as it was.
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"DTR-", "RTS+", "LINE 19200/8/0/0"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, SerialIdentification, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<IdentificationCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(SerialIdentificationLimits, ClosedLineOrNoBufferGivesNothing)
{
    CSerialLineEmulator line;
    CCOMPort port(line, SystemDeviceClock());
    char buffer[8] = "x";
    EXPECT_EQ(port.PlugNPlayEnumerate(buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(port.PlugNPlayEnumerate(nullptr, 8), 0);
}
