#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "CCOMPort.h"
#include "CWaitEvent.h"
#include "FakeController.h"
#include "PtyPair.h"
#include "SerialLineEmulator.h"
#include "MonotonicClock.h"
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

// Told to end before it begins, the identification waits no pause and does not wake the device:
// it only sets up the line and restores it.
TEST(SerialIdentificationLimits, ToldToEndBeforeItBeginsItWaitsNoPauseAndWakesNothing)
{
    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    CManualClock clock;
    CCOMPort port(line, clock);
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    line.ClearEvents();
    CWaitEvent stop(true);
    tagLINUX_EVENT_HANDLE* ends[] = {stop.GetNativeEvent()};
    char buffer[8] = "x";
    EXPECT_EQ(port.PlugNPlayEnumerate(buffer, sizeof buffer, ends, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(clock.Sleeps(), 0);
    EXPECT_EQ(line.Events(), (std::vector<std::string>{"RTS-", "DTR+", "FLUSH", "LINE 1200/8/0/0", "DTR-", "RTS+",
                                                       "LINE 9600/8/0/0"}));
}

namespace {

enum class Rest { kLater, kNever, kStopped };

struct ScanWaitCase {
    const char* name;
    bool pollable;  // the line's descriptor can be waited on; otherwise it is read in turns
    Rest rest;      // after "(": the rest a while later, nothing, or nothing and a stop event
    uint64_t clockFactor;
    uint64_t restAfterMs;  // real time after "(", past the last pause before the read
    std::string expected;
};

constexpr uint64_t kWindowMs = 2200;
// Processor time the identification's thread may take for its window: waiting, not spinning.
constexpr uint64_t kCpuCeilingMs = 60;

const ScanWaitCase kScanWaitCases[] = {
    {"descriptor_rest_later", true, Rest::kLater, 4, 150, "(ZB)"},
    {"read_in_turns_rest_later", false, Rest::kLater, 4, 150, "(ZB)"},
    {"descriptor_no_rest", true, Rest::kNever, 4, 150, "("},
    {"read_in_turns_no_rest", false, Rest::kNever, 4, 150, "("},
    {"descriptor_stopped", true, Rest::kStopped, 1, 400, "("},
    {"read_in_turns_stopped", false, Rest::kStopped, 1, 400, "("},
};

void PrintTo(const ScanWaitCase& c, std::ostream* os)
{
    *os << c.name;
}

uint64_t ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

class SerialIdentificationScan : public testing::TestWithParam<ScanWaitCase> {};

}  // namespace

// Between the bytes of an answer the identification waits for the line, or reads it in short
// turns, with the stop events: a later byte is read, an answer cut short keeps the whole window,
// a stop ends it at once, and the thread takes little processor time meanwhile.
TEST_P(SerialIdentificationScan, WaitsForTheNextByteWithoutSpinning)
{
    const ScanWaitCase& c = GetParam();
    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    line.SetDescriptorsPollable(c.pollable);
    CScaledClock clock(c.clockFactor);
    CCOMPort port(line, clock);
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    CWaitEvent stop(false);

    std::atomic<uint64_t> startedMs{0};
    std::atomic<uint64_t> stoppedMs{0};
    bool restSent = false;
    CFakeController controller(pty, line, [&](const CSerialLineEmulator::LineState& state, const std::vector<uint8_t>&) {
        const uint64_t now = MonotonicClock::Milliseconds();
        if (startedMs == 0) {
            if (state.rate != 1200 || !state.dtr || !state.rts)
                return std::vector<uint8_t>();
            startedMs = now;
            return std::vector<uint8_t>{'('};
        }
        if (restSent || now < startedMs + c.restAfterMs)
            return std::vector<uint8_t>();
        restSent = true;
        if (c.rest == Rest::kLater)
            return std::vector<uint8_t>{'Z', 'B', ')'};
        if (c.rest == Rest::kStopped) {
            stoppedMs = now;
            stop.Set();
        }
        return std::vector<uint8_t>();
    });

    tagLINUX_EVENT_HANDLE* ends[] = {stop.GetNativeEvent()};
    char buffer[256] = {};
    const uint64_t cpuBefore = ThreadCpuMs();
    const int count = port.PlugNPlayEnumerate(buffer, sizeof buffer, ends, 1);
    const uint64_t endedMs = MonotonicClock::Milliseconds();
    const uint64_t cpuMs = ThreadCpuMs() - cpuBefore;
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(count)), c.expected);
    EXPECT_LT(cpuMs, kCpuCeilingMs) << "processor time of the identification";
    ASSERT_NE(startedMs.load(), 0u);
    const uint64_t windowMs = kWindowMs / c.clockFactor;
    if (c.rest == Rest::kNever)
        EXPECT_GE(endedMs - startedMs, windowMs) << "an answer without its end keeps the whole window";
    if (c.rest == Rest::kStopped) {
        ASSERT_NE(stoppedMs.load(), 0u);
        EXPECT_LT(endedMs - stoppedMs, windowMs / 2) << "the stop ends the identification";
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, SerialIdentificationScan, testing::ValuesIn(kScanWaitCases),
                         [](const testing::TestParamInfo<ScanWaitCase>& info) { return std::string(info.param.name); });
