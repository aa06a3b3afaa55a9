// Protocol-2 status reports and device control.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "LegacyTestSupport.h"
#include "Sp2TestSupport.h"

namespace sp2test {
namespace {

class Sp2StatusTest : public Sp2ClockTest {};

TEST_F(Sp2StatusTest, ContactBitsRaiseDownsAndUpsOnChange)
{
    RecordingAnalyzer analyzer;
    analyzer.Feed(StatusReport(0x01, 0x03));
    EXPECT_EQ(3, analyzer.contactDowns) << "pointers 0, 1 and 2";
    analyzer.Feed(StatusReport(0x01, 0x01));
    EXPECT_EQ(2, analyzer.contactUps) << "pointers 1 and 2";
    analyzer.Feed(StatusReport(0x01, 0x01));
    EXPECT_EQ(3, analyzer.contactDowns);
    EXPECT_EQ(2, analyzer.contactUps);
    analyzer.Feed(StatusReport(0x01, 0x04));
    EXPECT_EQ(4, analyzer.contactDowns) << "pointer 3";
    EXPECT_EQ(3, analyzer.contactUps) << "pointer 0";

    RecordingAnalyzer resistive;  // model 154 reports its contacts otherwise
    resistive.Feed(StatusReport(0x61));  // identifies the model after the contacts of its own report
    resistive.Feed(StatusReport(0x61, 0x07));
    resistive.Feed(StatusReport(0x61, 0x07));
    EXPECT_EQ(0, resistive.contactDowns);
}

constexpr uint64_t kPeriodMs = CSerialProtocol2StreamAnalyzer::kStatusRequestPeriodMs;
constexpr uint64_t kAnswerTimeoutMs = CSerialProtocol2StreamAnalyzer::kStatusAnswerTimeoutMs;

int StatusRequests(const std::vector<Bytes>& frames)
{
    return static_cast<int>(std::count(frames.begin(), frames.end(), StatusRequest()));
}

TEST_F(Sp2StatusTest, ReportAPeriodAfterTheLastRequestSendsExactlyOne)
{
    const unsigned char bits[] = {0x00, 0xFF, 0x10, 0x40, 0x80};
    for (unsigned char deviceType : {0x01, 0x03, 0x60, 0x7A, 0x7B, 0x99}) {
        RecordingAnalyzer analyzer;
        for (int report = 0; report < 40; ++report) {
            analyzer.Feed(StatusReport(deviceType, bits[report % 5]));
            EXPECT_EQ(1, StatusRequests(analyzer.TakeSent())) << int(deviceType) << " report " << report;
            m_clock.Advance(kPeriodMs);
        }
    }
}

TEST_F(Sp2StatusTest, ReportsWithinThePeriodMakeOneRequestDueAtItsEnd)
{
    RecordingAnalyzer analyzer;
    EXPECT_EQ(500ul, analyzer.StatusRequestWaitMs(500)) << "nothing is due before the first report";
    analyzer.SendDueStatusRequest();
    EXPECT_TRUE(analyzer.TakeSent().empty());

    analyzer.Feed(StatusReport(0x01));
    EXPECT_EQ(1, StatusRequests(analyzer.TakeSent())) << "the first report is answered at once";
    m_clock.Advance(10);
    analyzer.Feed(StatusReport(0x01));
    m_clock.Advance(10);
    analyzer.Feed(StatusReport(0x01));
    EXPECT_EQ(0, StatusRequests(analyzer.TakeSent()));
    EXPECT_EQ(kPeriodMs - 20, analyzer.StatusRequestWaitMs(500));
    m_clock.Advance(kPeriodMs - 21);
    analyzer.SendDueStatusRequest();
    EXPECT_EQ(0, StatusRequests(analyzer.TakeSent()));
    m_clock.Advance(1);
    EXPECT_EQ(0ul, analyzer.StatusRequestWaitMs(500));
    analyzer.SendDueStatusRequest();
    analyzer.SendDueStatusRequest();
    EXPECT_EQ(1, StatusRequests(analyzer.TakeSent())) << "two reports, one request";

    // Outstanding: the board waits its usual wait, and nothing more goes until an answer.
    EXPECT_EQ(500ul, analyzer.StatusRequestWaitMs(500));
    m_clock.Advance(kPeriodMs);
    analyzer.SendDueStatusRequest();
    EXPECT_EQ(0, StatusRequests(analyzer.TakeSent()));
}

// A device that answers every status request after answerMs, and may lose answers, while the
// board's loop looks for due requests every millisecond of the manual clock.
class PolledDevice {
public:
    PolledDevice(RecordingAnalyzer& analyzer, CManualClock& clock, uint64_t answerMs)
        : m_analyzer(analyzer), m_clock(clock), m_answerMs(answerMs)
    {
    }

    // Status requests sent in the next `ms`; an unasked report goes at each of `unasked` (offsets).
    int Run(uint64_t ms, std::vector<uint64_t> unasked = {})
    {
        int requests = 0;
        const uint64_t start = m_clock.NowMs();
        for (uint64_t elapsed = 1; elapsed <= ms; ++elapsed) {
            m_clock.Advance(1);
            const uint64_t now = m_clock.NowMs();
            while (!m_answers.empty() && m_answers.front() <= now) {
                m_answers.pop_front();
                m_analyzer.Feed(StatusReport(0x01));
            }
            if (std::count(unasked.begin(), unasked.end(), now - start))
                m_analyzer.Feed(StatusReport(0x01));
            m_analyzer.SendDueStatusRequest();
            const int sent = StatusRequests(m_analyzer.TakeSent());
            requests += sent;
            for (int request = 0; request < sent; ++request) {
                if (m_lose > 0)
                    --m_lose;
                else
                    m_answers.push_back(now + m_answerMs);
            }
            if (sent)
                m_lastRequestMs = now;
        }
        return requests;
    }
    void LoseNextAnswers(int count) { m_lose = count; }
    uint64_t LastRequestMs() const { return m_lastRequestMs; }

private:
    RecordingAnalyzer& m_analyzer;
    CManualClock& m_clock;
    const uint64_t m_answerMs;
    std::deque<uint64_t> m_answers;
    int m_lose = 0;
    uint64_t m_lastRequestMs = 0;
};

TEST_F(Sp2StatusTest, TenUnaskedReportsLeaveTheRequestRateAsItWas)
{
    for (uint64_t answerMs : {uint64_t{1}, uint64_t{20}, kPeriodMs - 1}) {
        RecordingAnalyzer analyzer;
        PolledDevice device(analyzer, m_clock, answerMs);
        device.Run(1000, {1});  // the device's own report starts the polling
        const int before = device.Run(1000);
        EXPECT_EQ(int(1000 / kPeriodMs), before) << answerMs;
        device.Run(1000, {3, 10, 17, 55, 101, 160, 161, 162, 240, 333});
        EXPECT_EQ(before, device.Run(1000)) << answerMs;
    }
    // A device slower than the period: extra reports never take the rate past one a period.
    RecordingAnalyzer analyzer;
    PolledDevice slow(analyzer, m_clock, 2 * kPeriodMs);
    slow.Run(1000, {1});
    EXPECT_EQ(int(1000 / (2 * kPeriodMs)), slow.Run(1000));
    slow.Run(1000, {3, 10, 17, 55, 101, 160, 161, 162, 240, 333});
    EXPECT_GE(int(1000 / kPeriodMs), slow.Run(1000));
}

TEST_F(Sp2StatusTest, LostAnswerIsAskedAgainAndPollingGoesOn)
{
    RecordingAnalyzer analyzer;
    PolledDevice device(analyzer, m_clock, 20);
    device.Run(1000, {1});
    const int rate = device.Run(1000);
    EXPECT_EQ(int(1000 / kPeriodMs), rate);
    device.LoseNextAnswers(2);
    for (uint64_t ms = 0; ms < kPeriodMs && device.Run(1) == 0; ++ms) {
    }
    const uint64_t lost = device.LastRequestMs();
    EXPECT_EQ(0, device.Run(kAnswerTimeoutMs - 1)) << "an unanswered request is waited for";
    EXPECT_EQ(1, device.Run(1)) << "then asked again";
    EXPECT_EQ(lost + kAnswerTimeoutMs, device.LastRequestMs());
    EXPECT_EQ(1, device.Run(kAnswerTimeoutMs)) << "and again, while the answers stay lost";
    device.Run(1000);
    EXPECT_EQ(rate, device.Run(1000)) << "answered again: the usual rate";
}

TEST_F(Sp2StatusTest, CalibrationReminderAtMostEveryThirtyMinutes)
{
    legacytest::LogLines log(ZBLOG_SERVICE);
    RecordingAnalyzer analyzer;
    analyzer.Feed(StatusReport(0x60, 0x10));
    analyzer.Feed(StatusReport(0x60, 0x10));
    EXPECT_EQ(BOARD_STATUS_CALIBRATION_NEEDED, analyzer.status);
    EXPECT_EQ(1, log.Count(": Board needs calibration."));
    m_clock.Advance(1800000);
    analyzer.Feed(StatusReport(0x60, 0x10));
    EXPECT_EQ(1, log.Count(": Board needs calibration.")) << "30 minutes are not more than 30 minutes";
    m_clock.Advance(1);
    analyzer.Feed(StatusReport(0x60, 0x10));
    EXPECT_EQ(2, log.Count(": Board needs calibration."));

    // Calibrated: the board is on line again, and a new need is reminded at once.
    analyzer.Feed(StatusReport(0x60, 0x00));
    EXPECT_EQ(BOARD_STATUS_OPEN, analyzer.status);
    analyzer.Feed(StatusReport(0x60, 0x10));
    EXPECT_EQ(3, log.Count(": Board needs calibration."));

    RecordingAnalyzer resistive;
    resistive.Feed(StatusReport(0x61, 0x10));
    EXPECT_TRUE(resistive.statuses.empty()) << "the bit does not apply to this device";
}

TEST_F(Sp2StatusTest, EnvironmentBitsRaiseTheirBubblesAndQueries)
{
    const struct {
        const char* name;
        unsigned char deviceType;
        unsigned char bits;
        std::vector<int> bubbles;
        std::vector<unsigned char> queries;
    } cases[] = {
        {"cameras failed", 0x7A, 0x40, {12}, {}},
        {"fans failed", 0x7B, 0x20, {15}, {0xA4}},
        {"temperature critical", 0x7B, 0xC0, {13}, {}},
        {"temperature high", 0x7B, 0x40, {14}, {0xA3}},
        {"headphone volume", 0x7B, 0x01, {}, {0xA2}},
        {"bits of another device", 0x01, 0x60, {}, {}},
    };
    for (const auto& c : cases) {
        RecordingAnalyzer analyzer;
        analyzer.Feed(StatusReport(c.deviceType, c.bits));
        EXPECT_EQ(c.bubbles, analyzer.bubbles) << c.name;
        std::vector<unsigned char> queries;
        for (unsigned char command : Commands(analyzer.Sent()))
            if (command >= 0xA2 && command <= 0xA4)
                queries.push_back(command);
        EXPECT_EQ(c.queries, queries) << c.name;
    }
}

TEST_F(Sp2StatusTest, PellionWarningAndErrorFlags)
{
    RecordingAnalyzer analyzer;
    analyzer.Feed(StatusReport(0x60, 0x40));
    EXPECT_EQ(BOARD_STATUS_LIMITED_FUNCTIONALITY, analyzer.status);
    analyzer.Feed(StatusReport(0x60, 0x00));
    EXPECT_EQ(BOARD_STATUS_OPEN, analyzer.status);

    analyzer.TakeSent();
    analyzer.Feed(StatusReport(0x60, 0x80));
    analyzer.Feed(StatusReport(0x60, 0x80));
    int errorQueries = 0;
    for (const Bytes& frame : analyzer.Sent())
        errorQueries += frame == Frame(0x81, {0x60, 0x00, 0xFF});
    EXPECT_EQ(1, errorQueries) << "one query chain at a time";
}

TEST_F(Sp2StatusTest, LevelByteSwitchesTheFingerPenModeWithHysteresis)
{
    RecordingAnalyzer analyzer;
    analyzer.Feed(StatusReport(0x01));
    analyzer.TakeSent();
    for (unsigned char level : {0xC6, 0xC8, 0xD0, 0x46})
        analyzer.Feed(Frame(0x00, {0x01, 0x00, level}));
    EXPECT_EQ((std::vector<int>{2, 1}), analyzer.fulcraModes);
    int modeFrames = 0;
    for (const Bytes& frame : analyzer.Sent())
        modeFrames += frame == Frame(0xA0, {0x01, 0, 3, 1}) || frame == Frame(0xA0, {0x01, 0, 3, 0});
    EXPECT_EQ(2, modeFrames);
}

TEST_F(Sp2StatusTest, DeviceControlFrames)
{
    RecordingAnalyzer analyzer;
    analyzer.SendDeviceControl(0x02, 0x02);
    EXPECT_EQ((std::vector<Bytes>{{0xD2, 0x02, 0x02, 0x02, 0xD0}}), analyzer.TakeSent());
    analyzer.SendDeviceControlFilters(true);
    analyzer.SendDeviceControlQueryFilters();
    EXPECT_TRUE(analyzer.TakeSent().empty());
    analyzer.SendDeviceControlPenUpDownMsg(true);
    analyzer.SendDeviceControlQuery(0x10);
    analyzer.suppressCorrection = true;
    analyzer.SendDeviceControlProjectedMode(true);
    analyzer.SendDeviceControlProjectedMode(false);
    EXPECT_EQ((std::vector<Bytes>{Frame(0x02, {0, 0, 0x02, 0x02}), Frame(0x02, {0x10}), Frame(0x02, {0x10, 0x10}),
                                  Frame(0x02, {0x04, 0x04}), Frame(0x02, {0x10, 0x00}), Frame(0x02, {0x04, 0x00})}),
              analyzer.TakeSent());

    analyzer.SetProtocol2ModelNumber(167);
    analyzer.SendDeviceControl(0x02, 0x02);
    EXPECT_EQ((std::vector<Bytes>{Frame(0x02, {0x02, 0x02, 0x00, 0x00})}), analyzer.TakeSent());
}

TEST_F(Sp2StatusTest, DeviceControlReplySetsTheCorrectionState)
{
    const struct {
        const char* name;
        unsigned char first;
        bool usable;
        std::vector<bool> correction;
        std::vector<Bytes> sent;
    } cases[] = {
        {"suppressed, projected", 0x14, false, {true}, {}},
        {"not suppressed, projected", 0x10, true, {false}, {Frame(0x0E)}},
        {"not suppressed, not projected", 0x00, true, {false, false}, {Frame(0x0E)}},
        {"hover", 0x12, true, {false}, {Frame(0x0E)}},
    };
    for (const auto& c : cases) {
        RecordingAnalyzer analyzer;
        analyzer.Feed(Frame(0x02, {c.first}));
        EXPECT_EQ(c.usable, analyzer.IsHWBoardAlignmentUsable()) << c.name;
        EXPECT_EQ(c.correction, analyzer.correctionEnabled) << c.name;
        EXPECT_EQ(c.sent, analyzer.Sent()) << c.name;
        EXPECT_EQ((std::vector<Bytes>{{0x02, c.first}}), analyzer.rawData) << c.name;
        EXPECT_EQ(std::vector<bool>(c.first & 0x02 ? 1 : 0, true), analyzer.hovers) << c.name;
    }
    RecordingAnalyzer orienting;
    orienting.OnOrientAppRegistered();
    orienting.TakeSent();  // the registration's own suppression and capability query
    orienting.Feed(Frame(0x02, {0x10}));
    EXPECT_TRUE(orienting.Sent().empty()) << "no capability query while an orientation runs";
}

}  // namespace
}  // namespace sp2test
