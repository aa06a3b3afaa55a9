// The simulated protocol-2 controller, played against a host on the pty's device side.
#include <sys/stat.h>

#include <memory>
#include <numeric>

#include <gmock/gmock.h>

#include "ControllerSimulator.h"
#include "SimulatorHost.h"
#include "Sp2Codec.h"
#include "TestSandbox.h"

namespace zbtest {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kProtocol2WaitMs = 5000;
constexpr uint8_t kStatus = 0x00;

// A controller that sends no unasked status report in the way and answers requests at once.
Protocol2Profile QuietProtocol2Profile()
{
    Protocol2Profile profile = StandardProtocol2Profile(0x01);
    profile.statusIntervalMs = 600000;
    profile.statusReplyPauseMs = 0;
    return profile;
}

// Entries after the first one matching `after`, that match `match`.
size_t CountAfter(const std::vector<LoggedFrame>& log, const CFrameLog::Match& after, const CFrameLog::Match& match)
{
    auto it = std::find_if(log.begin(), log.end(), after);
    return it == log.end() ? 0 : static_cast<size_t>(std::count_if(it + 1, log.end(), match));
}

class Protocol2SimulatorTest : public ::testing::Test {
protected:
    void Start(const Protocol2Profile& profile)
    {
        m_host.reset();
        m_simulator.reset();
        m_simulator = std::make_unique<CControllerSimulator>(profile, TestSandbox::Current()->Root());
        m_host = std::make_unique<SimulatorHost>(m_simulator->LinkPath(), profile.baud);
    }

    // Sends a request and returns the `replies` frames of `replyCommand` sent after it.
    std::vector<LoggedFrame> Ask(uint8_t command, const Bytes& payload, uint8_t replyCommand, size_t replies = 1)
    {
        const auto isReply = [replyCommand](const LoggedFrame& f) { return f.IsTo(replyCommand); };
        const size_t before = Log().Count(isReply);
        m_host->Send(EncodeSp2(command, payload));
        EXPECT_TRUE(Log().WaitForCount(isReply, before + replies, kProtocol2WaitMs)) << Log().Text();
        std::vector<LoggedFrame> found;
        for (const LoggedFrame& entry : Log().Entries()) {
            if (isReply(entry))
                found.push_back(entry);
        }
        found.erase(found.begin(), found.begin() + std::min(before, found.size()));
        return found;
    }

    Bytes AskOne(uint8_t command, const Bytes& payload, uint8_t replyCommand)
    {
        const std::vector<LoggedFrame> replies = Ask(command, payload, replyCommand);
        return replies.empty() ? Bytes{} : replies.front().payload;
    }

    const CFrameLog& Log() const { return m_simulator->Log(); }

    std::unique_ptr<CControllerSimulator> m_simulator;
    std::unique_ptr<SimulatorHost> m_host;
};

TEST_F(Protocol2SimulatorTest, AnswersTheStartUpQueriesFromItsProfile)
{
    struct Case {
        const char* name;
        uint8_t command;
        Bytes payload;
        Bytes reply;
    };
    const Case cases[] = {
        {"status request", 0x00, {0x01}, {0x01, 0x00}},
        {"system query", 0x01, {}, {0x01, 0x01, 0x10, 0x01}},
        {"device control set", 0x02, {0x02, 0x02}, {0x12}},
        {"device control query", 0x02, {0x80}, {0x12}},
        {"pen tool status", 0x05, {}, {0x00}},
        {"targeted tool status", 0xD5, {0x10, 0x00}, {0x10, 0x00, 0x00}},
        {"button status", 0x06, {}, {0x00}},
        {"LEDs", 0x07, {0x3F, 0x10}, {0x3F, 0x10}},
        {"board size", 0x0C, {}, {77}},
        {"aspect ratio", 0x0D, {}, {1}},
        {"aspect ratio set", 0x0D, {0x00, 0x02}, {2}},
        {"firmware version", 0x80, {0x01, 0x00, 0x03}, {0x01, 0x00, 0x03, 5, 2, 17, 0}},
        {"pen tray checksum", 0x80, {0x10, 0x00, 0x04}, {0x10, 0x00, 0x04, 0x77, 0x88}},
        {"capabilities", 0x88, {0x01, 0x00, 0x01}, {0x01, 0x00, 0x01, 0x03, 0x00}},
        {"supply voltages", 0x30, {0x02}, {0x02, 0x09, 0xB0, 0x09, 0xB0, 0x0E, 0x88}},
    };
    Start(QuietProtocol2Profile());
    Bytes expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AskOne(c.command, c.payload, c.command), c.reply);
        const Bytes frame = EncodeSp2(c.command, c.reply);
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_TRUE(m_host->Heard(expected));
}

TEST_F(Protocol2SimulatorTest, SendsATextInSeveralReplies)
{
    Start(QuietProtocol2Profile());
    const std::vector<LoggedFrame> replies = Ask(0x80, {0x01, 0x00, 0x02}, 0x80, 3);
    ASSERT_EQ(replies.size(), 3u);
    std::string text;
    for (const LoggedFrame& reply : replies) {
        ASSERT_GE(reply.payload.size(), 4u);
        // Each reply announces the characters still to come, itself included.
        const auto toCome = static_cast<unsigned char>(17 - text.size());
        EXPECT_EQ(Bytes(reply.payload.begin(), reply.payload.begin() + 4), (Bytes{0x01, 0x00, 0x02, toCome}));
        text.append(reply.payload.begin() + 4, reply.payload.end());
    }
    EXPECT_EQ(text, "ZB0042-SIM-000017");
}

TEST_F(Protocol2SimulatorTest, LongDeviceControlCarriesTheSecondControlByte)
{
    for (const bool longForm : {false, true}) {
        SCOPED_TRACE(longForm ? "long" : "short");
        Protocol2Profile profile = QuietProtocol2Profile();
        profile.longDeviceControl = longForm;
        Start(profile);
        const Bytes both = longForm ? Bytes{0x11, 0x02} : Bytes{0x11};
        EXPECT_EQ(AskOne(0x02, {0x01, 0x01, 0x02, 0x02}, 0x02), both);
        EXPECT_EQ(AskOne(0x02, {0x80}, 0x02), both);
    }
}

TEST_F(Protocol2SimulatorTest, ReportsStatusUnaskedUntilTheFirstRequestThenOncePerRequest)
{
    Protocol2Profile profile = QuietProtocol2Profile();
    profile.statusIntervalMs = 5;
    Start(profile);
    const auto isReport = [](const LoggedFrame& f) { return f.IsTo(kStatus); };
    ASSERT_TRUE(Log().WaitForCount(isReport, 3, kProtocol2WaitMs));

    const Bytes request = EncodeSp2(kStatus, {0x01});
    Bytes requests;
    for (int i = 0; i < 3; ++i)
        requests.insert(requests.end(), request.begin(), request.end());
    const Bytes marker = EncodeSp2(0x01, {});
    requests.insert(requests.end(), marker.begin(), marker.end());
    m_host->Send(requests);
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(0x01); }, 1, kProtocol2WaitMs));

    const std::vector<LoggedFrame> log = Log().Entries();
    EXPECT_EQ(CountAfter(log, [](const LoggedFrame& f) { return f.IsFrom(kStatus); }, isReport), 3u) << Log().Text();
}

TEST_F(Protocol2SimulatorTest, AReplyThatRestartsTheControllerBringsBackTheUnaskedReports)
{
    Protocol2Profile profile = QuietProtocol2Profile();
    profile.statusIntervalMs = 5;
    Start(profile);
    m_simulator->SetHandler(0x31, [](const LoggedFrame& heard) {
        SimulatorReply reply{0x31, heard.payload};
        reply.restartAfter = heard.payload == Bytes{1};
        return std::vector<SimulatorReply>{reply};
    });
    const auto isReport = [](const LoggedFrame& f) { return f.IsTo(kStatus); };
    ASSERT_TRUE(Log().WaitForCount(isReport, 1, kProtocol2WaitMs));
    AskOne(kStatus, {0x01}, kStatus);
    EXPECT_EQ(AskOne(0x31, {0}, 0x31), Bytes{0});
    const size_t asked = Log().Count(isReport);
    EXPECT_FALSE(Log().WaitForCount(isReport, asked + 1, 200)) << "no report unasked after a plain reply";

    EXPECT_EQ(AskOne(0x31, {1}, 0x31), Bytes{1});
    EXPECT_TRUE(Log().WaitForCount(isReport, asked + 3, kProtocol2WaitMs)) << Log().Text();
    const std::vector<LoggedFrame> log = Log().Entries();
    EXPECT_GE(CountAfter(log, [](const LoggedFrame& f) { return f.IsTo(0x31) && f.payload == Bytes{1}; }, isReport), 3u)
        << Log().Text();
}

TEST_F(Protocol2SimulatorTest, AnswersAStatusRequestAfterItsPause)
{
    Protocol2Profile profile = QuietProtocol2Profile();
    profile.statusReplyPauseMs = 300;
    Start(profile);
    Bytes requests = EncodeSp2(kStatus, {0x01});
    const Bytes systemQuery = EncodeSp2(0x01, {});
    requests.insert(requests.end(), systemQuery.begin(), systemQuery.end());
    m_host->Send(requests);
    ASSERT_TRUE(Log().WaitFor(
        [](const std::vector<LoggedFrame>& log) {
            return CountAfter(log, [](const LoggedFrame& f) { return f.IsFrom(kStatus); },
                              [](const LoggedFrame& f) { return f.IsTo(kStatus); }) == 1;
        },
        kProtocol2WaitMs));
    // The system query, heard after the status request, was answered before it.
    const std::vector<LoggedFrame> log = Log().Entries();
    EXPECT_EQ(CountAfter(log, [](const LoggedFrame& f) { return f.IsTo(0x01); },
                         [](const LoggedFrame& f) { return f.IsTo(kStatus); }),
              1u)
        << Log().Text();
}

// A touch during a status reply's pause waits for the reply; a frame sent and an answer asked
// for after the touch wait for its reports in turn, so the host reads them in that order.
TEST_F(Protocol2SimulatorTest, FramesAfterATouchHeldBehindAStatusReplyDoNotOvertakeIt)
{
    Protocol2Profile profile = QuietProtocol2Profile();
    profile.statusReplyPauseMs = 300;
    profile.contactFormat = 2;
    Start(profile);
    m_host->Send(EncodeSp2(kStatus, {0x01}));
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsFrom(kStatus); }, 1, kProtocol2WaitMs));
    m_simulator->Touch(0, 100, 200);
    m_simulator->SendFrame(0x12, {0x00, 0x00});
    m_host->Send(EncodeSp2(0x01, {}));
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(0x01); }, 1, kProtocol2WaitMs))
        << Log().Text();

    const std::vector<LoggedFrame> log = Log().Entries();
    std::vector<std::pair<int, uint8_t>> sent;  // command, first payload byte
    auto it = std::find_if(log.begin(), log.end(), [](const LoggedFrame& f) { return f.IsFrom(kStatus); });
    for (; it != log.end(); ++it) {
        if (it->direction == LoggedFrame::Direction::kToHost)
            sent.emplace_back(it->command, it->payload.empty() ? 0 : it->payload[0]);
    }
    const std::vector<std::pair<int, uint8_t>> expected = {
        {kStatus, 0x01}, {0x04, 0x90}, {0x04, 0x10}, {0x12, 0x00}, {0x01, 0x01}};
    EXPECT_EQ(sent, expected) << Log().Text();
}

TEST_F(Protocol2SimulatorTest, PausedHeartbeatAndSilencedCommandsGoUnanswered)
{
    Start(QuietProtocol2Profile());
    m_simulator->PauseHeartbeat(true);
    m_simulator->Silence(0x01);
    Bytes requests = EncodeSp2(kStatus, {0x01});
    for (const uint8_t command : {0x01, 0x0C}) {
        const Bytes frame = EncodeSp2(command, {});
        requests.insert(requests.end(), frame.begin(), frame.end());
    }
    m_host->Send(requests);
    // Requests are answered in order: once the board size is, the others were passed over.
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(0x0C); }, 1, kProtocol2WaitMs));
    const std::vector<LoggedFrame> log = Log().Entries();
    const auto fromStatus = [](const LoggedFrame& f) { return f.IsFrom(kStatus); };
    EXPECT_EQ(CountAfter(log, fromStatus, [](const LoggedFrame& f) { return f.IsTo(kStatus); }), 0u);
    EXPECT_EQ(CountAfter(log, fromStatus, [](const LoggedFrame& f) { return f.IsTo(0x01); }), 0u);

    m_simulator->PauseHeartbeat(false);
    m_simulator->Silence(0x01, false);
    EXPECT_EQ(AskOne(kStatus, {0x01}, kStatus), (Bytes{0x01, 0x00}));
    EXPECT_EQ(AskOne(0x01, {}, 0x01), (Bytes{0x01, 0x01, 0x10, 0x01}));
}

// A display's USB-to-video map: asked for, it is answered; set, it is kept unanswered and
// answered from then on. A controller without one answers neither.
TEST_F(Protocol2SimulatorTest, KeepsAndAnswersTheUsbVideoMapOfADisplay)
{
    Protocol2Profile display = QuietProtocol2Profile();
    display.usbVideoMap = {9, 8, 2};
    Start(display);
    EXPECT_EQ(AskOne(0x90, {0x59, 0x00, 0x04}, 0x90), (Bytes{0x59, 0x00, 0x04, 9, 8, 2}));
    m_host->Send(EncodeSp2(0x90, {0x59, 0x00, 0x04, 2, 10, 1}));
    EXPECT_EQ(AskOne(0x90, {0x59, 0x00, 0x04}, 0x90), (Bytes{0x59, 0x00, 0x04, 2, 10, 1}));
    EXPECT_EQ(Log().Count([](const LoggedFrame& f) { return f.IsTo(0x90); }), 2u);

    Start(QuietProtocol2Profile());
    m_host->Send(EncodeSp2(0x90, {0x59, 0x00, 0x04}));
    // Requests are answered in order: once the board size is, the map was passed over.
    EXPECT_EQ(AskOne(0x0C, {}, 0x0C), Bytes{77});
    EXPECT_EQ(Log().Count([](const LoggedFrame& f) { return f.IsTo(0x90); }), 0u);
}

// Mode-switch thresholds: each query kind answers its pair after the request; a set pair is kept
// unanswered and answered from then on. The resistive form (A1) carries device type, 0 and a flag
// first, and a controller without it leaves A1 unanswered.
TEST_F(Protocol2SimulatorTest, AnswersAndKeepsTheModeSwitchThresholds)
{
    struct Case {
        const char* name;
        bool onA1;
        uint8_t command;
        Bytes prefix;
    };
    const Case cases[] = {
        {"short form", false, 0x33, {}},
        {"resistive form", true, 0xA1, {0x61, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Protocol2Profile profile = QuietProtocol2Profile();
        profile.thresholdsOnA1 = c.onA1;
        profile.modeSwitchThresholds[0] = {600, 250};
        Start(profile);
        const auto with = [&](Bytes tail) {
            Bytes payload = c.prefix;
            payload.insert(payload.end(), tail.begin(), tail.end());
            return payload;
        };
        EXPECT_EQ(AskOne(c.command, with({0}), c.command), with({0, 0x02, 0x58, 0x00, 0xFA}));
        EXPECT_EQ(AskOne(c.command, with({1}), c.command), with({1, 0x01, 0x5F, 0x04, 0x4C}));
        EXPECT_EQ(AskOne(c.command, with({2}), c.command), with({2, 0x01, 0xF4, 0x00, 0xC8}));
        m_host->Send(EncodeSp2(c.command, with({3, 0x01, 0x5F, 0x00, 0x64})));
        EXPECT_EQ(AskOne(c.command, with({0}), c.command), with({0, 0x01, 0x5F, 0x00, 0x64}));
        EXPECT_EQ(Log().Count([&](const LoggedFrame& f) { return f.IsTo(c.command); }), 4u);
        EXPECT_EQ(Log().Count([&](const LoggedFrame& f) { return f.IsFrom(c.command); }), 5u);
    }

    Start(QuietProtocol2Profile());
    m_host->Send(EncodeSp2(0xA1, {0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(AskOne(0x0C, {}, 0x0C), Bytes{77});
    EXPECT_EQ(Log().Count([](const LoggedFrame& f) { return f.IsTo(0xA1); }), 0u);
}

TEST_F(Protocol2SimulatorTest, HandlersAnswerInPlaceOfTheBuiltInAnswer)
{
    Start(QuietProtocol2Profile());
    m_simulator->SetHandler(0x31, [](const LoggedFrame& heard) {
        Bytes payload = heard.payload;
        payload.insert(payload.end(), {0xAA, 0xBB});
        return std::vector<SimulatorReply>{{0x31, payload}};
    });
    m_simulator->SetHandler(0x0C, [](const LoggedFrame&) { return std::vector<SimulatorReply>{{0x0C, {55}}}; });
    EXPECT_EQ(AskOne(0x31, {0x07}, 0x31), (Bytes{0x07, 0xAA, 0xBB}));
    EXPECT_EQ(AskOne(0x0C, {}, 0x0C), Bytes{55});
    m_simulator->SetHandler(0x0C, nullptr);
    EXPECT_EQ(AskOne(0x0C, {}, 0x0C), Bytes{77});

    // A reply no frame can carry is not sent, and the simulator goes on answering.
    m_simulator->SetHandler(0x32, [](const LoggedFrame&) { return std::vector<SimulatorReply>{{0x32, Bytes(256)}}; });
    m_host->Send(EncodeSp2(0x32, {}));
    EXPECT_EQ(AskOne(0x0D, {}, 0x0D), Bytes{1});
    EXPECT_EQ(Log().Count([](const LoggedFrame& f) { return f.IsTo(0x32); }), 0u);
}

TEST_F(Protocol2SimulatorTest, StatusBitsFollowTheContactsDown)
{
    Protocol2Profile profile = QuietProtocol2Profile();
    profile.statusBits = 0x10;
    Start(profile);
    struct Step {
        std::function<void(CControllerSimulator&)> act;
        uint8_t bits;
    };
    const Step steps[] = {
        {[](CControllerSimulator& s) { s.Down(0, 10, 10); }, 0x11},
        {[](CControllerSimulator& s) { s.Down(1, 20, 20); }, 0x13},
        {[](CControllerSimulator& s) { s.Up(0); }, 0x12},
        {[](CControllerSimulator& s) { s.Down(3, 30, 30); }, 0x16},
        {[](CControllerSimulator& s) { s.Up(1); s.Up(3); }, 0x10},
        {[](CControllerSimulator& s) { s.Down(2, 40, 40); }, 0x13},
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        SCOPED_TRACE(i);
        steps[i].act(*m_simulator);
        EXPECT_EQ(AskOne(kStatus, {0x01}, kStatus), (Bytes{0x01, steps[i].bits}));
    }
}

TEST_F(Protocol2SimulatorTest, ReportsSinglePointersInFormats0To2)
{
    struct Case {
        int format;
        int pointer, x, y;
        Bytes down, up;
    };
    const Case cases[] = {
        {0, 1, 308, 598, {0x81, 0x34, 0x12, 0x56}, {0x01, 0x34, 0x12, 0x56}},
        {1, 0, 308, 598, {0x88, 0x34, 0x12, 0x56, 0, 0, 0, 0}, {0x08, 0x34, 0x12, 0x56, 0, 0, 0, 0}},
        {2, 0, 0x1234, 0x5678, {0x90, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0, 0}, {0x10, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Protocol2Profile profile = QuietProtocol2Profile();
        profile.contactFormat = c.format;
        Start(profile);
        m_simulator->Touch(c.pointer, c.x, c.y);
        Bytes expected = EncodeSp2(0x04, c.down);
        const Bytes up = EncodeSp2(0x04, c.up);
        expected.insert(expected.end(), up.begin(), up.end());
        EXPECT_TRUE(m_host->Heard(expected)) << Log().Text();
    }
    // The protocol's own example of a format 0 report.
    EXPECT_EQ(EncodeSp2(0x04, cases[0].down).front(), 0xB4);
}

TEST_F(Protocol2SimulatorTest, ReportsEveryContactOfAFrameInFormat3)
{
    Protocol2Profile profile = QuietProtocol2Profile();
    profile.contactFormat = 3;
    Start(profile);
    const Bytes first{0xFE, 0x00, 0x00, 0x40, 0x01, 0x34, 0x12, 0x56};
    const Bytes second{0xFE, 0x01, 0x00, 0x40, 0x01, 0x64, 0x00, 0xC8};
    const Bytes firstUp{0xFE, 0x00, 0x00, 0x00, 0x01, 0x34, 0x12, 0x56};
    const Bytes secondMoved{0xFE, 0x01, 0x00, 0x40, 0x01, 0x65, 0x00, 0xC8};
    const auto join = [](std::initializer_list<Bytes> parts) {
        return std::accumulate(parts.begin(), parts.end(), Bytes{}, [](Bytes all, const Bytes& part) {
            all.insert(all.end(), part.begin(), part.end());
            return all;
        });
    };
    m_simulator->Down(0, 308, 598);
    m_simulator->Down(1, 100, 200);
    m_simulator->Up(0);
    m_simulator->Move(1, 101, 200);
    const Bytes expected = join({EncodeSp2(0x04, first), EncodeSp2(0x04, join({first, second})),
                                 EncodeSp2(0x04, join({firstUp, second})), EncodeSp2(0x04, secondMoved)});
    EXPECT_TRUE(m_host->Heard(expected)) << Log().Text();

    // Command 0xD4 with 16-bit positions: the stream begins two bytes later.
    profile.deviceDataCommand = 0xD4;
    profile.wideFormat3 = true;
    Start(profile);
    m_simulator->Down(2, 0x1234, 0x5678);
    EXPECT_TRUE(m_host->Heard(EncodeSp2(0xD4, {0xFF, 0x00, 0xFE, 0x02, 0x00, 0x40, 0x02, 0x12, 0x34, 0x56, 0x78})))
        << Log().Text();
}

TEST_F(Protocol2SimulatorTest, ReportsTrayAndButtonChanges)
{
    Protocol2Profile profile = QuietProtocol2Profile();
    Start(profile);
    m_simulator->SetTray(0x02);
    m_simulator->SetButtons(0x01);
    Bytes expected = EncodeSp2(0x05, {0x02});
    const Bytes buttons = EncodeSp2(0x06, {0x01});
    expected.insert(expected.end(), buttons.begin(), buttons.end());
    EXPECT_TRUE(m_host->Heard(expected));
    EXPECT_EQ(AskOne(0x05, {}, 0x05), Bytes{0x02});
    EXPECT_EQ(AskOne(0x06, {}, 0x06), Bytes{0x01});

    profile.targetedTray = true;
    Start(profile);
    m_simulator->SetTray(0x04);
    EXPECT_TRUE(m_host->Heard(EncodeSp2(0xD5, {0x10, 0x00, 0x04})));
}

TEST_F(Protocol2SimulatorTest, LogsBadHostFramesWithTheirVerdictAndDoesNotAnswerThem)
{
    Start(QuietProtocol2Profile());
    // Junk, a good system query, a status request with a spoiled check, a board size request.
    m_host->Send({0x00, 0x13, 0xF0, 0x01, 0xF1, 0xE1, 0x00, 0x01, 0xE1, 0xF0, 0x0C, 0xFC});
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(0x0C); }, 1, kProtocol2WaitMs))
        << Log().Text();

    const std::vector<LoggedFrame> log = Log().Entries();
    const auto has = [&](LoggedFrame::Verdict verdict, const Bytes& bytes) {
        return std::any_of(log.begin(), log.end(), [&](const LoggedFrame& f) {
            return f.direction == LoggedFrame::Direction::kFromHost && f.verdict == verdict && f.bytes == bytes;
        });
    };
    EXPECT_TRUE(has(LoggedFrame::Verdict::kJunk, {0x00, 0x13})) << Log().Text();
    EXPECT_TRUE(has(LoggedFrame::Verdict::kBadChecksum, {0xE1, 0x00, 0x01, 0xE1})) << Log().Text();
    EXPECT_EQ(Log().Count([](const LoggedFrame& f) { return f.IsTo(0x01); }), 1u);
    const auto isBad = [](const LoggedFrame& f) { return f.verdict == LoggedFrame::Verdict::kBadChecksum; };
    EXPECT_EQ(CountAfter(log, isBad, [](const LoggedFrame& f) { return f.IsTo(kStatus); }), 0u) << Log().Text();
}

TEST_F(Protocol2SimulatorTest, AnswersTheBaudProbeOnlyAtItsRate)
{
    Protocol2Profile profile = QuietProtocol2Profile();
    profile.baud = 19200;
    Start(profile);
    const Bytes probe{0xE1, 0x00, 0x00, 0xE1};
    m_host->SetRate(9600);
    m_host->Send(probe);
    const auto wrongRate = [](const LoggedFrame& f) { return f.verdict == LoggedFrame::Verdict::kWrongRate; };
    ASSERT_TRUE(Log().WaitForCount(wrongRate, 1, kProtocol2WaitMs));

    m_host->SetRate(19200);
    m_host->Send(probe);
    EXPECT_TRUE(m_host->Heard({0xD2, 0x00}));
    EXPECT_TRUE(Log().WaitFor(
        [&](const std::vector<LoggedFrame>& log) {
            return CountAfter(log, wrongRate, [](const LoggedFrame& f) { return f.IsTo(kStatus); }) == 1;
        },
        kProtocol2WaitMs))
        << Log().Text();
}

TEST_F(Protocol2SimulatorTest, EveryWriteModeDeliversTheSameFrames)
{
    Start(QuietProtocol2Profile());
    const std::vector<std::pair<int, int>> stroke{{10, 10}, {20, 30}, {40, 50}};
    Bytes one;
    for (const Bytes& payload : {Bytes{0x80, 10, 0, 10}, Bytes{0x80, 20, 0, 30}, Bytes{0x80, 40, 0, 50}, Bytes{0x00, 40, 0, 50}}) {
        const Bytes frame = EncodeSp2(0x04, payload);
        one.insert(one.end(), frame.begin(), frame.end());
    }
    Bytes expected;
    for (const auto mode : {CControllerSimulator::WriteMode::kPerFrame, CControllerSimulator::WriteMode::kByteWise,
                            CControllerSimulator::WriteMode::kCoalesced}) {
        m_simulator->SetWriteMode(mode);
        m_simulator->Stroke(0, stroke);
        expected.insert(expected.end(), one.begin(), one.end());
        EXPECT_TRUE(m_host->ReceiveUntil([&](const Bytes& received) { return received.size() >= expected.size(); }));
        EXPECT_EQ(m_host->Received(), expected);
    }
}

TEST_F(Protocol2SimulatorTest, TheHostMayCloseAndReopenThePort)
{
    Start(QuietProtocol2Profile());
    EXPECT_EQ(AskOne(0x0C, {}, 0x0C), Bytes{77});
    m_host->Reopen();
    EXPECT_EQ(AskOne(0x0C, {}, 0x0C), Bytes{77});
}

TEST_F(Protocol2SimulatorTest, TheLinkLivesAsLongAsTheSimulator)
{
    Start(QuietProtocol2Profile());
    const std::string link = m_simulator->LinkPath();
    struct stat info;
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_THROW(CControllerSimulator(QuietProtocol2Profile(), TestSandbox::Current()->Root()), std::runtime_error);
    m_host.reset();
    m_simulator.reset();
    EXPECT_NE(lstat(link.c_str(), &info), 0);
}

}  // namespace
}  // namespace zbtest
