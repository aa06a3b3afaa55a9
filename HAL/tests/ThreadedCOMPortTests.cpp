#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CSocketLibException.h"
#include "CThreadedCOMPort.h"
#include "FakeController.h"
#include "PollWait.h"
#include "PtyPair.h"
#include "SerialLineEmulator.h"
#include "TestClocks.h"
#include "TestSandbox.h"

namespace {

constexpr unsigned long kPacketWaitMs = 10000;

std::unique_ptr<CZBIOPacket> WaitForPacket(CThreadedCOMPort& port)
{
    tagLINUX_EVENT_HANDLE* readEvent = port.GetReadEvent();
    if (CThreadBase::WaitForEvents(&readEvent, 1, kPacketWaitMs) != 0)
        return nullptr;
    return std::unique_ptr<CZBIOPacket>(port.Read());
}

// The next packet: one queued already, else the first within the wait.
std::unique_ptr<CZBIOPacket> NextPacket(CThreadedCOMPort& port)
{
    if (CZBIOPacket* queued = port.Read())
        return std::unique_ptr<CZBIOPacket>(queued);
    return WaitForPacket(port);
}

std::vector<uint8_t> PortPacketBytes(const CZBIOPacket& packet)
{
    const unsigned char* data = packet.GetDataWithReportID();
    return std::vector<uint8_t>(data, data + packet.GetDataSizeWithReportID());
}

CZBIOPacket* Packet(std::vector<unsigned char> withReportId, bool feature)
{
    auto* packet = new CZBIOPacket;
    packet->FillData(withReportId.data(), static_cast<int>(withReportId.size()), true, feature);
    return packet;
}

class ThreadedCOMPortTest : public testing::Test {
protected:
    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    CScaledClock clock{4};  // slow enough for the far side to keep up on a loaded machine
    CThreadedCOMPort port{line, clock};
};

// A port whose thread cannot be created.
class UnstartablePort : public CThreadedCOMPort {
public:
    using CThreadedCOMPort::CThreadedCOMPort;

protected:
    void StartIOThread(CThreadBase&) override { throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE); }
};

}  // namespace

TEST_F(ThreadedCOMPortTest, BytesFromTheFarSideArriveAsOnePacketAfterAZeroReportId)
{
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(port.IsThreadRunning());

    ASSERT_TRUE(pty.Send({0xAA, 0x01, 0x02, 0x03, 0x04}));
    std::unique_ptr<CZBIOPacket> packet = WaitForPacket(port);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(PortPacketBytes(*packet), (std::vector<uint8_t>{0x00, 0xAA, 0x01, 0x02, 0x03, 0x04}));
    EXPECT_FALSE(packet->m_bFeatureReport);
    EXPECT_EQ(port.Read(), nullptr);
}

TEST_F(ThreadedCOMPortTest, PacketsAreWrittenInOrderWithoutReportIdAndFeaturePacketsNever)
{
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    port.Write(Packet({0x05, 0x11, 0x12}, false));
    port.Write(Packet({0x06, 0xEE, 0xEF}, true));
    port.Write(Packet({0x07}, false));
    port.Write(Packet({0x08, 0x21, 0x22, 0x23}, false));
    EXPECT_TRUE(port.Flush());
    EXPECT_EQ(pty.ReceiveUntilQuiet(2000, 200), (std::vector<uint8_t>{0x11, 0x12, 0x21, 0x22, 0x23}));
}

TEST_F(ThreadedCOMPortTest, OpenReportsTheDeviceErrorAndLeavesNoThreadRunning)
{
    EXPECT_EQ(port.Open(zbtest::SandboxPath("missing").c_str()), ENOENT);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.IsThreadRunning());

    // The same port opens a line afterwards, and again after Close.
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.IsThreadRunning());
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    ASSERT_TRUE(pty.Send({0x42}));
    std::unique_ptr<CZBIOPacket> packet = WaitForPacket(port);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(PortPacketBytes(*packet), (std::vector<uint8_t>{0x00, 0x42}));
}

TEST_F(ThreadedCOMPortTest, InputNotReadBeforeCloseNeverReachesTheNextOpen)
{
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    ASSERT_TRUE(pty.Send({0x51, 0x52}));
    tagLINUX_EVENT_HANDLE* readEvent = port.GetReadEvent();
    ASSERT_EQ(CThreadBase::WaitForEvents(&readEvent, 1, kPacketWaitMs), 0);
    port.Close();
    EXPECT_EQ(port.Read(), nullptr);

    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    ASSERT_TRUE(pty.Send({0x42}));
    std::unique_ptr<CZBIOPacket> packet = WaitForPacket(port);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(PortPacketBytes(*packet), (std::vector<uint8_t>{0x00, 0x42})) << "the new input comes first";
}

TEST(ThreadedCOMPortStart, AThreadThatCannotStartIsAnOpenFailure)
{
    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    UnstartablePort port(line, SystemDeviceClock());
    EXPECT_EQ(port.Open(pty.DevicePath().c_str()), -1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.IsThreadRunning());
}

namespace threaded_com_port_test {

// A clock that notes, each time the port's thread gives way, whether the read event was set then.
class GiveWayClock : public CScaledClock {
public:
    GiveWayClock() : CScaledClock(4) {}

    void Watch(tagLINUX_EVENT_HANDLE* readEvent) { m_readEvent = readEvent; }

    void GiveWay() override
    {
        // Looked at without the wait call, which would change the handle's reported events.
        tagLINUX_EVENT_HANDLE* event = m_readEvent.load();
        pollfd state{event ? event->descriptor : -1, POLLIN, 0};
        const bool set = event && poll(&state, 1, 0) == 1;
        std::lock_guard<std::mutex> guard(m_lock);
        m_ways.push_back(set);
        m_changed.notify_all();
    }

    // Whether the thread has given way `count` times within ten seconds.
    bool WaitForWays(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_ways.size() >= count; });
    }

    std::vector<bool> Ways()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ways;
    }

private:
    std::atomic<tagLINUX_EVENT_HANDLE*> m_readEvent{nullptr};
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<bool> m_ways;
};

}  // namespace threaded_com_port_test

TEST(ThreadedCOMPortGiveWay, TheThreadGivesWayOnceEachReadIsQueuedAndNeverOnAWakeThatReadNothing)
{
    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    threaded_com_port_test::GiveWayClock clock;
    CThreadedCOMPort port{line, clock};
    clock.Watch(port.GetReadEvent());
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    for (uint8_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(pty.Send({static_cast<uint8_t>(0x60 + i)}));
        // The packet is taken only after the thread gave way, so its event is still set then.
        ASSERT_TRUE(clock.WaitForWays(i + 1u));
        std::unique_ptr<CZBIOPacket> packet(port.Read());
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(PortPacketBytes(*packet), (std::vector<uint8_t>{0x00, static_cast<uint8_t>(0x60 + i)}));
    }
    // A write wakes the thread, which then reads nothing; idle wakes read nothing either.
    port.Write(Packet({0x05, 0x11}, false));
    EXPECT_EQ(pty.Receive(1, 10000), (std::vector<uint8_t>{0x11}));
    port.Close();
    EXPECT_EQ(clock.Ways(), (std::vector<bool>{true, true, true}));
}

TEST_F(ThreadedCOMPortTest, RequestsOnAClosedLineAnswerAtOnceWithTheLastResult)
{
    const uint64_t start = MonotonicClock::Milliseconds();
    EXPECT_FALSE(port.AutoDetectPortBaudRate(true));
    EXPECT_STREQ(port.PlugNPlayEnumerate(), "");
    EXPECT_LT(MonotonicClock::Milliseconds() - start, 2000u);
    EXPECT_TRUE(line.Events().empty());
}

TEST_F(ThreadedCOMPortTest, PlugAndPlayRunsOnTheIOThreadAndKeepsItsAnswer)
{
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    bool sent = false;
    CFakeController controller(pty, line, [&](const CSerialLineEmulator::LineState& state, const std::vector<uint8_t>&) {
        if (sent || state.rate != 1200 || !state.dtr || !state.rts)
            return std::vector<uint8_t>();
        sent = true;
        return std::vector<uint8_t>{'(', 'Z', 'B', ')'};
    });
    EXPECT_STREQ(port.PlugNPlayEnumerate(), "(ZB)");
    EXPECT_EQ(line.LineText(), "9600/8/0/0");
    port.Close();
    EXPECT_STREQ(port.PlugNPlayEnumerate(), "(ZB)");
}

namespace {

// Probes of the detection and their names in a transcript.
struct KnownProbe {
    const char* name;
    std::vector<uint8_t> bytes;
};
const KnownProbe kKnownProbes[] = {
    {"P2", {0x55, 0xAA, 0x16, 0x02, 0x00, 0x00}},
    {"LEGACY", {0x18, 0x16, 0x02, 0x00, 0x00, 0x00}},
    {"S19", {0xE1, 0x00, 0x00, 0xE1}},
};

bool Contains(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// "line probe" for every probe heard, a probe sent twice in a row counted once.
std::vector<std::string> ProbesHeard(const std::vector<CFakeController::Heard>& chunks)
{
    std::vector<std::string> transcript;
    for (const CFakeController::Heard& chunk : chunks) {
        for (const KnownProbe& probe : kKnownProbes) {
            const std::string entry = chunk.line + " " + probe.name;
            if (Contains(chunk.bytes, probe.bytes) && (transcript.empty() || transcript.back() != entry))
                transcript.push_back(entry);
        }
    }
    return transcript;
}

struct AutoBaudCase {
    const char* name;
    const char* line;     // the setting the controller listens at ("" for a silent one)
    const char* probe;    // the probe it answers
    std::vector<uint8_t> answer;
    int replyDelayMs;     // real time; the first window is 20 ms at the test's clock
    bool detected;
    std::vector<std::string> transcript;
    const char* finalLine;
};

const std::vector<std::string> kFullCycle = {
    "9600/8/1/2 P2", "9600/8/1/2 LEGACY", "9600/8/0/0 P2", "9600/8/0/0 LEGACY", "19200/8/0/0 S19", "57600/8/0/0 LEGACY",
};

std::vector<std::string> CycleUpTo(size_t count)
{
    return std::vector<std::string>(kFullCycle.begin(), kFullCycle.begin() + static_cast<long>(count));
}

// Two tables, two suites that run side by side: controllers found before the cycle's last
// setting, and those that take the whole cycle.
const AutoBaudCase kAutoBaudCases[] = {
    {"protocol2", "9600/8/0/0", "P2", {0x55, 0xAA, 0x16, 0x02, 0x01, 0x00}, 0, true, CycleUpTo(3), "9600/8/0/0"},
    {"legacy_odd_two_stop", "9600/8/1/2", "LEGACY", {0x16, 0x02, 0x07}, 0, true, CycleUpTo(2), "9600/8/1/2"},
    {"only_19200", "19200/8/0/0", "S19", {0x00, 0xD2, 0x00}, 0, true, CycleUpTo(5), "19200/8/0/0"},
    {"19200_late_answer", "19200/8/0/0", "S19", {0xD2, 0x00}, 60, true, CycleUpTo(5), "19200/8/0/0"},
};
const AutoBaudCase kWholeCycleAutoBaudCases[] = {
    {"only_57600", "57600/8/0/0", "LEGACY", {0x16, 0x02}, 0, true, CycleUpTo(6), "57600/8/0/0"},
    {"silent", "", "", {}, 0, false, kFullCycle, "9600/8/0/0"},
};

void PrintTo(const AutoBaudCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string AutoBaudCaseName(const testing::TestParamInfo<AutoBaudCase>& info)
{
    return info.param.name;
}

class AutoBaud : public ThreadedCOMPortTest, public testing::WithParamInterface<AutoBaudCase> {};

}  // namespace

TEST_P(AutoBaud, FindsTheSettingAtWhichTheControllerAnswersInCycleOrder)
{
    const AutoBaudCase& c = GetParam();
    // As a real pty: the line reads back no parity.
    line.SetReadsBackWhatThePtyKeeps(true);
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    const KnownProbe* answered = nullptr;
    for (const KnownProbe& probe : kKnownProbes)
        if (probe.name == std::string(c.probe))
            answered = &probe;

    std::vector<uint8_t> heard;
    auto controller = std::make_unique<CFakeController>(
        pty, line,
        [&](const CSerialLineEmulator::LineState&, const std::vector<uint8_t>& chunk) {
            heard.insert(heard.end(), chunk.begin(), chunk.end());
            if (!answered || line.LineText() != c.line || !Contains(heard, answered->bytes))
                return std::vector<uint8_t>();
            heard.clear();
            return c.answer;
        },
        c.replyDelayMs);
    line.ClearEvents();

    EXPECT_EQ(port.AutoDetectPortBaudRate(false), c.detected);
    EXPECT_EQ(ProbesHeard(controller->HeardChunks()), c.transcript);
    EXPECT_EQ(line.LineText(), c.finalLine);
    for (const std::string& event : line.Events())
        EXPECT_EQ(event.rfind("RTS", 0), std::string::npos) << "no RTS pulse was asked for";

    // The port goes on carrying bytes at the detected setting. The controller answers each probe
    // it hears, and the probe is sent twice: an answer may still be on its way. Once the
    // controller has stopped, all it answered is on the line, before the byte sent here. How the
    // stream is cut into packets is the line's affair.
    controller.reset();
    ASSERT_TRUE(pty.Send({0x33}));
    std::vector<uint8_t> stream;
    while (std::find(stream.begin(), stream.end(), 0x33) == stream.end()) {
        const std::unique_ptr<CZBIOPacket> packet = NextPacket(port);
        ASSERT_NE(packet, nullptr) << "read so far: " << testing::PrintToString(stream);
        const std::vector<uint8_t> bytes = PortPacketBytes(*packet);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], 0x00) << "report id";
        stream.insert(stream.end(), bytes.begin() + 1, bytes.end());
    }
    EXPECT_EQ(stream.back(), 0x33) << testing::PrintToString(stream);
    for (size_t i = 0; i + 1 < stream.size(); ++i)
        EXPECT_NE(std::find(c.answer.begin(), c.answer.end(), stream[i]), c.answer.end())
            << "byte " << i << " is no part of the controller's answer: " << testing::PrintToString(stream);
}

INSTANTIATE_TEST_SUITE_P(Controllers, AutoBaud, testing::ValuesIn(kAutoBaudCases), AutoBaudCaseName);
INSTANTIATE_TEST_SUITE_P(WholeCycle, AutoBaud, testing::ValuesIn(kWholeCycleAutoBaudCases), AutoBaudCaseName);

TEST_F(ThreadedCOMPortTest, AutoBaudPulsesRtsThreeTimesWhenAsked)
{
    ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    CFakeController controller(pty, line, [&](const CSerialLineEmulator::LineState& state, const std::vector<uint8_t>& chunk) {
        // Answers the first probe it hears at 9600/8/odd/two.
        if (line.LineText() == "9600/8/1/2" && Contains(chunk, kKnownProbes[0].bytes))
            return std::vector<uint8_t>{0x55, 0xAA, 0x16, 0x02};
        return std::vector<uint8_t>();
    });
    line.ClearEvents();
    EXPECT_TRUE(port.AutoDetectPortBaudRate(true));
    const std::vector<std::string> events = line.Events();
    ASSERT_GE(events.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 7),
              (std::vector<std::string>{"RTS-", "RTS+", "RTS-", "RTS+", "RTS-", "RTS+", "LINE 9600/8/1/2"}));
}

namespace threaded_com_port_test {

constexpr int kEndCeilingMs = 10000;

// Virtual time: the first `passing` sleeps pass at once and move the clock on; the next one is
// held until an event it watches is set, or until Release.
class HoldingClock : public IDeviceClock {
public:
    explicit HoldingClock(int passing) : m_passing(passing) {}

    uint64_t NowMs() override { return m_now.load(); }
    void SleepMs(uint64_t ms) override { SleepMsUnless(ms, nullptr, 0); }
    bool SleepMsUnless(uint64_t ms, tagLINUX_EVENT_HANDLE* const* events, size_t count) override
    {
        if (m_sleeps++ >= m_passing) {
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_held = true;
            }
            m_changed.notify_all();
            std::vector<tagLINUX_EVENT_HANDLE*> watched(events, events + count);
            watched.push_back(m_release.GetNativeEvent());
            WaitForAnyEvent(watched.data(), watched.size(), kPollForever);
        }
        if (WaitForAnyEvent(events, count, 0))
            return true;
        m_now += ms;
        return false;
    }

    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kEndCeilingMs), [&] { return m_held; });
    }
    // Lets every sleep pass from now on.
    void Release()
    {
        m_passing = INT32_MAX;
        m_release.Set();
    }

private:
    std::atomic<int> m_passing;
    std::atomic<int> m_sleeps{0};
    std::atomic<uint64_t> m_now{0};
    CWaitEvent m_release{false};
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_held = false;
};

enum class Ending { kClose, kStopEvent };

// A port on a pty with a stop event for its requests, whose clock holds the pause that follows
// `passingSleeps` others.
struct HeldPort {
    explicit HeldPort(int passingSleeps) : clock(passingSleeps) { port.SetDetectionStopEvent(stop.GetNativeEvent()); }
    // Opens the port; the line's events recorded from then on.
    bool Open()
    {
        const bool open = port.Open(pty.DevicePath().c_str()) == 0;
        line.ClearEvents();
        return open;
    }

    zbtest::PtyPair pty;
    CSerialLineEmulator line;
    HoldingClock clock;
    CWaitEvent stop{false};
    CThreadedCOMPort port{line, clock};
};

struct DetectionEndCase {
    const char* name;
    Ending ending;
    bool pulseRts;
    int passingSleeps;  // before the one the detection is ended in
    std::vector<uint8_t> sent;
    std::vector<std::string> events;
};

const std::vector<uint8_t> kP2Twice = {0x55, 0xAA, 0x16, 0x02, 0x00, 0x00, 0x55, 0xAA, 0x16, 0x02, 0x00, 0x00};

// RTS is set again after a cut pulse; no probe follows the pause it was ended in; an ended
// detection answers as one that heard nothing.
const DetectionEndCase kDetectionEndCases[] = {
    {"close_in_the_first_rts_pulse", Ending::kClose, true, 0, {}, {"RTS-", "RTS+", "LINE 9600/8/0/0"}},
    {"stop_in_the_third_rts_pulse", Ending::kStopEvent, true, 4, {},
     {"RTS-", "RTS+", "RTS-", "RTS+", "RTS-", "RTS+", "LINE 9600/8/0/0"}},
    {"close_before_the_first_probe", Ending::kClose, false, 0, {}, {"LINE 9600/8/1/2", "LINE 9600/8/0/0"}},
    {"stop_before_the_first_probe", Ending::kStopEvent, false, 0, {}, {"LINE 9600/8/1/2", "LINE 9600/8/0/0"}},
    {"close_in_a_reply_window", Ending::kClose, false, 1, kP2Twice, {"LINE 9600/8/1/2", "LINE 9600/8/0/0"}},
    {"stop_in_a_reply_window", Ending::kStopEvent, false, 1, kP2Twice, {"LINE 9600/8/1/2", "LINE 9600/8/0/0"}},
};

void PrintTo(const DetectionEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class DetectionEnd : public testing::TestWithParam<DetectionEndCase> {};

}  // namespace threaded_com_port_test

using threaded_com_port_test::DetectionEnd;

TEST_P(DetectionEnd, EndsAtOnceWithoutItsRemainingTimeAndSendsNothingMore)
{
    using namespace threaded_com_port_test;
    const DetectionEndCase& c = GetParam();
    HeldPort fixture(c.passingSleeps);
    ASSERT_TRUE(fixture.Open());
    zbtest::PtyPair& pty = fixture.pty;
    CSerialLineEmulator& line = fixture.line;
    HoldingClock& clock = fixture.clock;
    CWaitEvent& stop = fixture.stop;
    CThreadedCOMPort& port = fixture.port;

    std::future<bool> detection =
        std::async(std::launch::async, [&] { return port.AutoDetectPortBaudRate(c.pulseRts); });
    const bool held = clock.WaitUntilHeld();
    std::future<void> ending = std::async(std::launch::async, [&] {
        if (c.ending == Ending::kClose)
            port.Close();
        else
            stop.Set();
    });
    // The held pause never ends by itself: only the ending can end the detection.
    const auto ceiling = std::chrono::milliseconds(kEndCeilingMs);
    const bool ended = ending.wait_for(ceiling) == std::future_status::ready &&
                       detection.wait_for(ceiling) == std::future_status::ready;
    clock.Release();
    ASSERT_TRUE(held);
    ASSERT_TRUE(ended) << "the detection went on to its held pause's end";
    EXPECT_FALSE(detection.get());
    EXPECT_EQ(line.Events(), c.events);

    if (c.ending == Ending::kClose) {
        EXPECT_FALSE(port.IsOpen());
        EXPECT_FALSE(port.IsThreadRunning());
        ASSERT_EQ(port.Open(pty.DevicePath().c_str()), 0);
    } else {
        // The line stays open and goes on carrying bytes.
        EXPECT_TRUE(port.IsOpen());
        ASSERT_TRUE(pty.Send({0x42}));
        std::unique_ptr<CZBIOPacket> packet = WaitForPacket(port);
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(PortPacketBytes(*packet), (std::vector<uint8_t>{0x00, 0x42}));
    }
    // A byte written now comes right after what the detection sent.
    port.Write(Packet({0x05, 0x99}, false));
    std::vector<uint8_t> expected = c.sent;
    expected.push_back(0x99);
    EXPECT_EQ(pty.Receive(expected.size(), kPacketWaitMs), expected);
}

INSTANTIATE_TEST_SUITE_P(Ended, DetectionEnd, testing::ValuesIn(threaded_com_port_test::kDetectionEndCases),
                         [](const testing::TestParamInfo<threaded_com_port_test::DetectionEndCase>& info) {
                             return std::string(info.param.name);
                         });

// The identification ends at the pause it is in, as the detection does, with the line restored.
TEST(IdentificationEnd, EndsAtOnceAndRestoresTheLine)
{
    using namespace threaded_com_port_test;
    const struct {
        Ending ending;
        int passingSleeps;  // 0: the pause before listening at 1200 baud; 4: the second wake-up
    } cases[] = {{Ending::kStopEvent, 0}, {Ending::kStopEvent, 2}, {Ending::kStopEvent, 4}, {Ending::kClose, 1}};
    for (const auto& c : cases) {
        const std::string at = std::to_string(c.passingSleeps) + (c.ending == Ending::kClose ? " close" : " stop");
        HeldPort fixture(c.passingSleeps);
        ASSERT_TRUE(fixture.Open()) << at;
        CSerialLineEmulator& line = fixture.line;
        HoldingClock& clock = fixture.clock;
        CThreadedCOMPort& port = fixture.port;

        std::future<std::string> identification =
            std::async(std::launch::async, [&] { return std::string(port.PlugNPlayEnumerate()); });
        const bool held = clock.WaitUntilHeld();
        if (c.ending == Ending::kClose)
            port.Close();
        else
            fixture.stop.Set();
        const bool ended = identification.wait_for(std::chrono::milliseconds(kEndCeilingMs)) == std::future_status::ready;
        clock.Release();
        ASSERT_TRUE(held) << at;
        ASSERT_TRUE(ended) << at << ": the identification went on to its held pause's end";
        EXPECT_EQ(identification.get(), "") << at;
        const std::vector<std::string> events = line.Events();
        ASSERT_GE(events.size(), 3u) << at;
        EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
                  (std::vector<std::string>{"DTR-", "RTS+", "LINE 9600/8/0/0"}))
            << at << ": " << testing::PrintToString(events);
    }
}

TEST(FindSequence, LooksForTheWholeSequenceWithinTheLength)
{
    const unsigned char buffer[] = {0x00, 0xD2, 0x00, 0x16, 0x02};
    const unsigned char d200[] = {0xD2, 0x00};
    const unsigned char sixteen02[] = {0x16, 0x02};
    struct Case {
        int length;
        const unsigned char* sequence;
        int sequenceLength;
        bool found;
    } cases[] = {
        {5, d200, 2, true},       {3, d200, 2, true},   {2, d200, 2, false}, {5, sixteen02, 2, true},
        {4, sixteen02, 2, false}, {1, d200, 2, false},  {0, d200, 0, true},  {5, buffer, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CThreadedSerialPort::FindSequence(buffer, c.length, c.sequence, c.sequenceLength), c.found)
            << "length " << c.length;
}
