// The simulated legacy 6-byte controller, played against a host on the pty's device side.
#include <memory>

#include <gmock/gmock.h>

#include "ControllerSimulator.h"
#include "LegacyCodec.h"
#include "SimulatorHost.h"
#include "TestSandbox.h"

namespace zbtest {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kLegacyWaitMs = 10000;
constexpr uint8_t kDiagnostic = 0x16;
constexpr uint8_t kStatusQC4 = 0x14;
const LegacyPayload kModelQuery{0x16, 0x02, 0x00, 0x00};
const LegacyPayload kModelAnswer{0x16, 0x02, 0x05, 0x87};

// A controller whose status reports do not come in the way.
LegacyProfile QuietLegacyProfile()
{
    LegacyProfile profile;
    profile.statusIntervalMs = 600000;
    return profile;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class LegacySimulatorTest : public ::testing::Test {
protected:
    void Start(const LegacyProfile& profile)
    {
        m_host.reset();
        m_simulator.reset();
        m_simulator = std::make_unique<CControllerSimulator>(profile, TestSandbox::Current()->Root());
        m_host = std::make_unique<SimulatorHost>(m_simulator->LinkPath(), profile.baud);
    }

    // Sends `request` in `mode` and returns the last frame of `replyCommand` sent after it.
    LoggedFrame Ask(const LegacyPayload& request, uint8_t replyCommand, int mode = 1)
    {
        const auto isReply = [replyCommand](const LoggedFrame& f) { return f.IsTo(replyCommand); };
        const size_t before = Log().Count(isReply);
        m_host->Send(EncodeLegacy(mode, request));
        EXPECT_TRUE(Log().WaitForCount(isReply, before + 1, kLegacyWaitMs)) << Log().Text();
        LoggedFrame last;
        for (const LoggedFrame& entry : Log().Entries()) {
            if (isReply(entry))
                last = entry;
        }
        return last;
    }

    // The status report sent last.
    LoggedFrame LastStatus() const
    {
        LoggedFrame last;
        for (const LoggedFrame& entry : Log().Entries()) {
            if (entry.direction == LoggedFrame::Direction::kToHost && (entry.command == 0x13 || entry.command == 0x14 || entry.command == 0xA4))
                last = entry;
        }
        return last;
    }

    const CFrameLog& Log() const { return m_simulator->Log(); }

    std::unique_ptr<CControllerSimulator> m_simulator;
    std::unique_ptr<SimulatorHost> m_host;
};

TEST_F(LegacySimulatorTest, AnswersTheModelProbesOnlyAtItsRate)
{
    Start(QuietLegacyProfile());
    m_host->Send({0x55, 0xAA, 0x16, 0x02, 0x00, 0x00});
    EXPECT_TRUE(m_host->Heard({0x55, 0xAA, 0x16, 0x02, 0x05, 0x87}));
    m_host->Send({0x18, 0x16, 0x02, 0x00, 0x00, 0x00});
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(kDiagnostic); }, 2, kLegacyWaitMs));

    m_host->SetRate(57600);
    m_host->Send({0x18, 0x16, 0x02, 0x00, 0x00, 0x00});
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.verdict == LoggedFrame::Verdict::kWrongRate; }, 1,
                                   kLegacyWaitMs));
    m_host->SetRate(9600);
    m_host->Send(EncodeLegacy(1, {0x16, 0x0D, 0x00, 0x00}));
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(kDiagnostic); }, 3, kLegacyWaitMs));
    const std::vector<LoggedFrame> log = Log().Entries();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const LoggedFrame& f) { return f.verdict == LoggedFrame::Verdict::kWrongRate; }),
              1);
    EXPECT_EQ(log.back().payload, (Bytes{0x0D, 0x31, 0x63})) << Log().Text();
}

TEST_F(LegacySimulatorTest, AnswersTheStartUpQueriesFromItsProfile)
{
    struct Case {
        const char* name;
        LegacyPayload request;
        LegacyPayload answer;
    };
    const Case cases[] = {
        {"checksum", {0x16, 0x00, 0, 0}, {0x16, 0x00, 0x15, 0x91}},
        {"software version", {0x16, 0x01, 0, 0}, {0x16, 0x01, 0x01, 0x07}},
        {"model", kModelQuery, kModelAnswer},
        {"PND card", {0x16, 0x0B, 0, 0}, {0x16, 0x0B, 0x00, 0x00}},
        {"hardware version", {0x16, 0x0D, 0, 0}, {0x16, 0x0D, 0x31, 0x63}},
        {"QCX mode", {0x19, 0, 0, 6}, {0x19, 0, 0, 6}},
        {"points per second", {0x21, 0, 0, 4}, {0x21, 0, 0, 4}},
        {"A/D timing", {0x17, 0x01, 0x01, 0x07}, {0x17, 0x01, 0x01, 0x07}},
        {"LEDs", {0x91, 0x00, 0x00, 0x01}, {0x91, 0x00, 0x00, 0x01}},
        {"noise threshold", {0x95, 0x01, 0x00, 0x10}, {0x95, 0x01, 0x00, 0x10}},
    };
    Start(QuietLegacyProfile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoggedFrame answer = Ask(c.request, c.answer[0]);
        EXPECT_EQ(answer.bytes, EncodeLegacy(1, c.answer));
        EXPECT_TRUE(m_host->Heard(EncodeLegacy(1, c.answer)));
    }
}

TEST_F(LegacySimulatorTest, SwitchesFrameModeAndAnswersInTheNewMode)
{
    Start(QuietLegacyProfile());
    int hostMode = 1;
    for (const int mode : {3, 2, 4, 1}) {
        SCOPED_TRACE(mode);
        const LegacyPayload switchTo{0x20, 0x00, 0x00, static_cast<uint8_t>(mode)};
        EXPECT_EQ(Ask(switchTo, 0x20, hostMode).bytes, EncodeLegacy(mode, switchTo));
        EXPECT_EQ(Ask(kModelQuery, kDiagnostic, hostMode).bytes, EncodeLegacy(mode, kModelAnswer));
        m_simulator->SetTray(0x02);
        EXPECT_TRUE(m_host->Heard(EncodeLegacy(mode, {kStatusQC4, 0x00, 0x04, 0x00})));
        m_simulator->SetTray(0x00);
        hostMode = mode;  // the host follows; the controller reads every mode anyway
    }
    // A mode outside 1..4 changes nothing and is not answered.
    m_host->Send(EncodeLegacy(1, {0x20, 0x00, 0x00, 0x07}));
    EXPECT_EQ(Ask(kModelQuery, kDiagnostic).bytes, EncodeLegacy(1, kModelAnswer));
    EXPECT_EQ(Log().Count([](const LoggedFrame& f) { return f.IsTo(0x20); }), 4u);
}

TEST_F(LegacySimulatorTest, ReportsStatusEveryInterval)
{
    LegacyProfile profile;
    profile.statusIntervalMs = 5;
    Start(profile);
    EXPECT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(kStatusQC4); }, 3, kLegacyWaitMs));
}

TEST_F(LegacySimulatorTest, StatusReportsCarryTrayButtonsAndContact)
{
    struct Case {
        uint8_t statusCommand;
        LegacyPayload status;
    };
    // Tray 0x0A (black and red pens), button 1, a contact down.
    const Case cases[] = {
        {0x13, {0x13, 0x04, 0x90, 0x00}},
        {0x14, {0x14, 0x04, 0xA4, 0x00}},
        {0xA4, {0xA4, 0x93, 0x00, 0x0A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusCommand);
        LegacyProfile profile = QuietLegacyProfile();
        profile.statusCommand = c.statusCommand;
        Start(profile);
        m_simulator->SetTray(0x0A);
        m_simulator->SetButtons(0x01);
        m_simulator->Down(0, 100, 100);
        EXPECT_TRUE(m_host->Heard(EncodeLegacy(1, c.status))) << Log().Text();
    }

    // Each tool and button bit of a QC4 report.
    Start(QuietLegacyProfile());
    const std::pair<uint8_t, uint8_t> tools[] = {{0x01, 0x40}, {0x02, 0x04}, {0x04, 0x08}, {0x08, 0x20}, {0x10, 0x10}};
    for (const auto& [tool, bit] : tools) {
        m_simulator->SetTray(tool);
        EXPECT_TRUE(m_host->Heard(EncodeLegacy(1, {kStatusQC4, 0x00, bit, 0x00}))) << int(tool);
    }
    m_simulator->SetTray(0);
    m_simulator->SetButtons(0x02);
    EXPECT_TRUE(m_host->Heard(EncodeLegacy(1, {kStatusQC4, 0x10, 0x00, 0x00})));
}

TEST_F(LegacySimulatorTest, ATouchIsStatusPositionsStatus)
{
    Start(QuietLegacyProfile());
    m_simulator->Stroke(0, {{0x123, 0x456}, {0x124, 0x456}});
    m_simulator->Touch(3, 0x0FF, 0x001);
    const Bytes down = EncodeLegacy(1, {kStatusQC4, 0x00, 0x80, 0x00});
    const Bytes up = EncodeLegacy(1, {kStatusQC4, 0x00, 0x00, 0x00});
    const Bytes expected = Join({down, EncodeLegacy(1, {0x11, 0x23, 0x56, 0x41}), EncodeLegacy(1, {0x11, 0x24, 0x56, 0x41}),
                                 up, down, EncodeLegacy(1, {0xD3, 0xFF, 0x01, 0x00}), up});
    EXPECT_TRUE(m_host->Heard(expected)) << Log().Text();
}

TEST_F(LegacySimulatorTest, ABaudCommandIsAnsweredAtTheOldRateThenTheNewOneHolds)
{
    Start(QuietLegacyProfile());
    EXPECT_EQ(Ask({0x18, 0x00, 0x00, 0x05}, 0x18).payload, (Bytes{0x00, 0x00, 0x05}));
    m_host->Send(EncodeLegacy(1, kModelQuery));
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.verdict == LoggedFrame::Verdict::kWrongRate; }, 1,
                                   kLegacyWaitMs));
    m_host->SetRate(19200);
    EXPECT_EQ(Ask(kModelQuery, kDiagnostic).payload, (Bytes{0x02, 0x05, 0x87}));
}

TEST_F(LegacySimulatorTest, LogsJunkFromTheHostAndSendsSpoiledFramesOnRequest)
{
    Start(QuietLegacyProfile());
    m_host->Send(Join({{0x00, 0x13}, EncodeLegacy(3, kModelQuery)}));
    ASSERT_TRUE(Log().WaitForCount([](const LoggedFrame& f) { return f.IsTo(kDiagnostic); }, 1, kLegacyWaitMs));
    const std::vector<LoggedFrame> log = Log().Entries();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const LoggedFrame& f) {
        return f.direction == LoggedFrame::Direction::kFromHost && f.verdict == LoggedFrame::Verdict::kJunk &&
               f.bytes == Bytes{0x00, 0x13};
    })) << Log().Text();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const LoggedFrame& f) { return f.IsFrom(kDiagnostic) && f.frameMode == 3; }));

    // In every mode the spoiled frame fits no mode, so a host drops it.
    int hostMode = 1;
    for (const int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        const LegacyPayload switchTo{0x20, 0x00, 0x00, static_cast<uint8_t>(mode)};
        Ask(switchTo, 0x20, hostMode);
        hostMode = mode;
        const auto isSpoiled = [](const LoggedFrame& f) {
            return f.direction == LoggedFrame::Direction::kToHost && f.verdict == LoggedFrame::Verdict::kBadChecksum;
        };
        const size_t before = Log().Count(isSpoiled);
        m_simulator->SendBadChecksum(0x11, {0x01, 0x02, 0x03});
        ASSERT_TRUE(Log().WaitForCount(isSpoiled, before + 1, kLegacyWaitMs));
        const Bytes spoiled = Log().Entries().back().bytes;
        ASSERT_EQ(spoiled.size(), 6u);
        EXPECT_EQ(LegacyFrameMode(spoiled.data()), 0);
        EXPECT_TRUE(m_host->Heard(spoiled));
    }
}

}  // namespace
}  // namespace zbtest
