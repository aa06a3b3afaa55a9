#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BaudRates.h"
#include "CCOMPort.h"
#include "PtyPair.h"
#include "SerialLineEmulator.h"
#include "TestClocks.h"
#include "TestSandbox.h"

namespace {

struct Setting {
    int rate;
    unsigned char byteSize;
    unsigned char parity;
    unsigned char stopBits;
};

class COMPortTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0); }

    Setting Read()
    {
        Setting s{-7, 0, 0, 0};
        EXPECT_TRUE(port.GetPortBaudRate(&s.rate, &s.byteSize, &s.parity, &s.stopBits));
        return s;
    }

    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    CScaledClock clock{10};
    CCOMPort port{line, clock};
};

std::string SettingText(const Setting& s)
{
    return std::to_string(s.rate) + "/" + std::to_string(s.byteSize) + "/" + std::to_string(s.parity) + "/" +
           std::to_string(s.stopBits);
}

}  // namespace

TEST_F(COMPortTest, OpenSetsUpARawLineAt9600WithDtrClearAndRtsSet)
{
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(line.LastOpenFlags() & (O_ACCMODE | O_NOCTTY | O_NONBLOCK), O_RDWR | O_NOCTTY | O_NONBLOCK);

    termios applied;
    int when = -1;
    ASSERT_TRUE(line.LastApplied(&applied, &when));
    EXPECT_EQ(when, TCSAFLUSH);
    EXPECT_EQ(applied.c_iflag, tcflag_t(INPCK | IXANY));
    EXPECT_EQ(applied.c_oflag, tcflag_t(0));
    EXPECT_EQ(applied.c_cflag & ~tcflag_t(CBAUD), tcflag_t(CLOCAL | CREAD | CS8));
    EXPECT_EQ(applied.c_lflag, tcflag_t(NOFLSH));

    // What the line itself holds, seen from the pair.
    termios held;
    ASSERT_TRUE(pty.DeviceAttributes(&held));
    EXPECT_EQ(cfgetospeed(&held), speed_t(B9600));
    EXPECT_EQ(cfgetispeed(&held), speed_t(B9600));
    EXPECT_EQ(held.c_cc[VMIN], 0);
    EXPECT_EQ(held.c_cc[VTIME], 50);
    EXPECT_EQ(held.c_lflag, tcflag_t(NOFLSH));
    EXPECT_EQ(SettingText(Read()), "9600/8/0/0");

    const CSerialLineEmulator::LineState state = line.Line();
    EXPECT_FALSE(state.dtr);
    EXPECT_TRUE(state.rts);
    EXPECT_EQ(line.Events().back(), "RTS+");
}

TEST(COMPortOpen, RefusesMissingPathsAndFilesThatAreNoTerminal)
{
    CSerialLineEmulator line;
    CCOMPort port(line, SystemDeviceClock());
    EXPECT_EQ(port.Open(zbtest::SandboxPath("no-such-tty").c_str()), ENOENT);
    EXPECT_EQ(port.Open(nullptr), EINVAL);

    const std::string file = zbtest::SandboxPath("plain-file");
    std::ofstream(file) << "keep";
    EXPECT_EQ(port.Open(file.c_str()), ENOTTY);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(line.SetAttributesCalls(), 0);
    EXPECT_EQ(line.IoctlCalls(), 0);
    std::string content;
    std::ifstream(file) >> content;
    EXPECT_EQ(content, "keep");
    unsigned char byte;
    EXPECT_EQ(port.Read(&byte, 1), 0);
}

TEST(COMPortOpen, CuPathsAreOpenedBlocking)
{
    CSerialLineEmulator line;
    CCOMPort port(line, SystemDeviceClock());
    EXPECT_NE(port.Open("/dev/cu.no-such-line"), 0);
    EXPECT_EQ(line.LastOpenFlags() & (O_NONBLOCK | O_NOCTTY), O_NOCTTY);
}

TEST_F(COMPortTest, LineSettingsRoundTripAndEveryRateIsMappedToItsSpeed)
{
    const Setting valid[] = {
        {1200, 7, 2, 0}, {2400, 8, 1, 2}, {4800, 6, 0, 0}, {9600, 8, 1, 2}, {19200, 8, 0, 0},
        {38400, 8, 2, 0}, {57600, 8, 0, 0}, {115200, 8, 0, 0}, {230400, 8, 0, 2}, {300, 8, 0, 0},
    };
    for (const Setting& s : valid) {
        SCOPED_TRACE(SettingText(s));
        ASSERT_TRUE(port.SetPortBaudRate(s.rate, s.byteSize, s.parity, s.stopBits));
        EXPECT_EQ(SettingText(Read()), SettingText(s));
        termios held;
        ASSERT_TRUE(pty.DeviceAttributes(&held));
        speed_t expected;
        ASSERT_TRUE(BaudRateToSpeed(s.rate, &expected));
        EXPECT_EQ(cfgetospeed(&held), expected);
    }

    // Five data bits with two stop bits read back as one and a half.
    ASSERT_TRUE(port.SetPortBaudRate(9600, 5, 0, 2));
    EXPECT_EQ(SettingText(Read()), "9600/5/0/1");
}

TEST_F(COMPortTest, SettingsTheLineCannotTakeAreRefusedAndLeaveItAsItWas)
{
    ASSERT_TRUE(port.SetPortBaudRate(19200, 7, 2, 0));
    const int callsBefore = line.SetAttributesCalls();
    const Setting invalid[] = {
        {12345, 8, 0, 0}, {0, 8, 0, 0}, {-9600, 8, 0, 0}, {9600, 4, 0, 0},
        {9600, 9, 0, 0}, {9600, 8, 3, 0}, {9600, 8, 0, 3},
    };
    for (const Setting& s : invalid) {
        SCOPED_TRACE(SettingText(s));
        EXPECT_FALSE(port.SetPortBaudRate(s.rate, s.byteSize, s.parity, s.stopBits));
        EXPECT_EQ(SettingText(Read()), "19200/7/2/0");
    }
    EXPECT_EQ(line.SetAttributesCalls(), callsBefore);

    port.Close();
    EXPECT_FALSE(port.SetPortBaudRate(9600, 8, 0, 0));
    int rate = 5;
    EXPECT_FALSE(port.GetPortBaudRate(&rate, nullptr, nullptr, nullptr));
    EXPECT_EQ(rate, 5);
}

// The cycle keeps its own position: a line that reads back no parity (a pty, some adapters)
// steps on just as one that keeps it.
TEST_F(COMPortTest, BaudCycleStepsThroughTheFourSettingsInOrderWhateverTheLineReadsBack)
{
    for (const bool ptyKeeps : {false, true}) {
        line.SetReadsBackWhatThePtyKeeps(ptyKeeps);
        const std::string as = ptyKeeps ? "read back as the pty keeps it" : "read back as set";
        port.RestartBaudCycle();
        line.ClearEvents();
        const char* expected[] = {"9600/8/1/2", "9600/8/0/0", "19200/8/0/0", "57600/8/0/0", "9600/8/1/2"};
        std::vector<std::string> events;
        for (const char* next : expected) {
            Setting given{0, 0, 0, 0};
            ASSERT_TRUE(port.CycleNextPortBaudRate(&given.rate, &given.byteSize, &given.parity, &given.stopBits))
                << as;
            EXPECT_EQ(SettingText(given), next) << as;
            events.push_back(std::string("LINE ") + next);
        }
        EXPECT_EQ(line.Events(), events) << as;

        // A setting made outside the cycle does not stop it; the pointers are optional.
        ASSERT_TRUE(port.SetPortBaudRate(38400, 7, 2, 0));
        line.ClearEvents();
        EXPECT_TRUE(port.CycleNextPortBaudRate(nullptr, nullptr, nullptr, nullptr)) << as;
        EXPECT_EQ(line.Events(), std::vector<std::string>{"LINE 9600/8/0/0"}) << as;

        // Restarting starts the cycle afresh whatever the line holds.
        port.RestartBaudCycle();
        line.ClearEvents();
        EXPECT_TRUE(port.CycleNextPortBaudRate(nullptr, nullptr, nullptr, nullptr)) << as;
        EXPECT_EQ(line.Events(), std::vector<std::string>{"LINE 9600/8/1/2"}) << as;
    }
}

TEST_F(COMPortTest, ASettingTheLineRefusesIsSkipped)
{
    line.SetReadsBackWhatThePtyKeeps(true);
    line.RefuseRate(19200);
    port.RestartBaudCycle();
    line.ClearEvents();
    const struct {
        bool set;
        const char* given;
    } steps[] = {{true, "9600/8/1/2"}, {true, "9600/8/0/0"}, {false, "19200/8/0/0"}, {true, "57600/8/0/0"}};
    for (const auto& step : steps) {
        Setting given{0, 0, 0, 0};
        EXPECT_EQ(port.CycleNextPortBaudRate(&given.rate, &given.byteSize, &given.parity, &given.stopBits), step.set)
            << step.given;
        EXPECT_EQ(SettingText(given), step.given);
    }
    EXPECT_EQ(line.Events(), (std::vector<std::string>{"LINE 9600/8/1/2", "LINE 9600/8/0/0", "REFUSED 19200",
                                                       "LINE 57600/8/0/0"}));
    EXPECT_EQ(SettingText(Read()), "57600/8/0/0");
}

TEST_F(COMPortTest, EscapeFunctionsDriveTheControlLinesAndBreak)
{
    struct Case {
        unsigned long function;
        bool result;
        std::vector<std::string> events;
    } cases[] = {
        {CSerialLine::kEscapeSetDtr, true, {"DTR+"}},
        {CSerialLine::kEscapeClearDtr, true, {"DTR-"}},
        {CSerialLine::kEscapeClearRts, true, {"RTS-"}},
        {CSerialLine::kEscapeSetRts, true, {"RTS+"}},
        {CSerialLine::kEscapeSetBreak, true, {"BRK+"}},
        {CSerialLine::kEscapeClearBreak, true, {"BRK-"}},
        {7, false, {}},
        {10, false, {}},
        {0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        line.ClearEvents();
        EXPECT_EQ(port.EscapeCommFunction(c.function), c.result);
        EXPECT_EQ(line.Events(), c.events);
    }
    EXPECT_TRUE(port.EscapeCommFunction(CSerialLine::kEscapeSetXon));

    port.Close();
    EXPECT_FALSE(port.EscapeCommFunction(CSerialLine::kEscapeSetRts));
}

TEST_F(COMPortTest, ModemStatusUpdatesOnlyTheFourInputBits)
{
    line.SetModemInputs(TIOCM_CTS | TIOCM_CD);
    unsigned long status = 0x20 | 0x40 | 0x1;
    ASSERT_TRUE(port.GetCommModemStatus(&status));
    EXPECT_EQ(status, 0x10ul | 0x80ul | 0x1ul);

    line.SetModemInputs(TIOCM_DSR | TIOCM_RI);
    ASSERT_TRUE(port.GetCommModemStatus(&status));
    EXPECT_EQ(status, 0x20ul | 0x40ul | 0x1ul);
    EXPECT_FALSE(port.GetCommModemStatus(nullptr));
}

TEST_F(COMPortTest, WriteSendsEveryByteAndReadTakesWhatWaits)
{
    std::vector<unsigned char> data(1000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7);
    port.Write(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(pty.Receive(data.size(), 2000), std::vector<uint8_t>(data.begin(), data.end()));

    unsigned char buffer[16];
    EXPECT_LT(port.Read(buffer, sizeof buffer), 1);
    ASSERT_TRUE(pty.Send({1, 2, 3}));
    unsigned long got = 0;
    EXPECT_FALSE(port.ReadAndWaitAll(buffer, 4, &got, 300));
    EXPECT_EQ(got, 3u);
}

TEST_F(COMPortTest, ReadAndWaitAllCollectsBytesThatArriveInParts)
{
    std::thread sender([&] {
        pty.Send({1, 2});
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.Send({3, 4, 5});
    });
    unsigned char buffer[5] = {};
    unsigned long got = 0;
    EXPECT_TRUE(port.ReadAndWaitAll(buffer, 5, &got, 10000));
    sender.join();
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 5), (std::vector<unsigned char>{1, 2, 3, 4, 5}));

    EXPECT_TRUE(port.ReadAndWaitAll(buffer, 0, &got, 1000));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(port.ReadAndWaitAll(buffer, -1, &got, 1000));
}

// Time that moves only by sleeps, each lasting `step` ms whatever was asked (a loaded machine
// oversleeps). The far side's bytes go on the line during the sleep that reaches `arrival`, and
// the sleep ends once the line holds them.
namespace {

class ArrivalClock : public IDeviceClock {
public:
    ArrivalClock(zbtest::PtyPair& pty, uint64_t step, uint64_t arrival) : m_pty(pty), m_step(step), m_arrival(arrival) {}
    uint64_t NowMs() override { return m_now; }
    void SleepMs(uint64_t) override
    {
        m_now += m_step;
        if (m_sent || m_now < m_arrival)
            return;
        m_sent = true;
        ASSERT_TRUE(m_pty.Send({0xD2, 0x00}));
        const int watcher = open(m_pty.DevicePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        pollfd entry{watcher, POLLIN, 0};
        EXPECT_EQ(poll(&entry, 1, 5000), 1);
        close(watcher);
    }

private:
    zbtest::PtyPair& m_pty;
    const uint64_t m_step;
    const uint64_t m_arrival;
    uint64_t m_now = 0;
    bool m_sent = false;
};

struct ArrivalCase {
    const char* name;
    uint64_t step;     // what each sleep lasts
    uint64_t arrival;  // within the 200 ms window or after it
    bool found;
};

}  // namespace

TEST(COMPortTimeouts, BytesThatArriveWithinTheWindowCountHoweverTheSleepsFall)
{
    const ArrivalCase cases[] = {
        {"early", 100, 50, true},
        {"in_the_last_sleep", 100, 150, true},
        {"during_an_overlong_sleep", 250, 120, true},
        {"after_the_window", 100, 350, false},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        zbtest::PtyPair pty;
        CSerialLineEmulator line;
        ArrivalClock clock(pty, c.step, c.arrival);
        CCOMPort port(line, clock);
        ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
        unsigned char buffer[2] = {};
        unsigned long got = 0;
        EXPECT_EQ(port.ReadAndWaitAll(buffer, 2, &got, 200), c.found);
        EXPECT_EQ(got, c.found ? 2u : 0u);
        EXPECT_LE(clock.NowMs(), 200 + c.step) << "no sleep after the deadline";
    }
}

TEST(COMPortTimeouts, DeadlinesSurviveTheWrapOf32BitTicks)
{
    // The clock stands just below a 32-bit wrap: a 32-bit deadline would wrap to the past or
    // lie hours ahead; the read must give up after its own time-out all the same.
    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    CManualClock clock;
    clock.Set(0xFFFFFFFFull - 50);
    CCOMPort port(line, clock);
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    unsigned char buffer[4];
    unsigned long got = 7;
    EXPECT_FALSE(port.ReadAndWaitAll(buffer, 4, &got, 200));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(clock.Sleeps(), 2);
}
