// Protocol-2 dispatch: failed grabs towards the device time-out, routing rules, the
// acknowledgement wait list and the start-up schedule per model.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Eventually.h"
#include "LegacyTestSupport.h"
#include "Sp2TestSupport.h"

namespace sp2test {
namespace {

class Sp2DispatchTest : public Sp2ClockTest {};

const Bytes kUnframedJunk = {0x00, 0x00, 0x00};

TEST_F(Sp2DispatchTest, ThirtyFirstJunkCallInARowRaisesTheTimeOutOnce)
{
    RecordingAnalyzer analyzer;
    for (int call = 1; call <= 30; ++call)
        EXPECT_FALSE(analyzer.Feed(kUnframedJunk)) << call;
    EXPECT_EQ(0, analyzer.modelTimeouts);
    analyzer.Feed(kUnframedJunk);
    EXPECT_EQ(1, analyzer.modelTimeouts);
    for (int call = 1; call <= 30; ++call)
        analyzer.Feed(kUnframedJunk);
    EXPECT_EQ(1, analyzer.modelTimeouts) << "the count starts again";

    // A valid frame between junk calls starts the count again.
    RecordingAnalyzer other;
    for (int call = 1; call <= 20; ++call)
        other.Feed(kUnframedJunk);
    EXPECT_TRUE(other.Feed(Frame(0x42)));
    for (int call = 1; call <= 30; ++call)
        other.Feed(kUnframedJunk);
    EXPECT_EQ(0, other.modelTimeouts);
    other.Feed(kUnframedJunk);
    EXPECT_EQ(1, other.modelTimeouts);
}

TEST_F(Sp2DispatchTest, LongRawDataWithoutCalibrationOrTrackerTurnsRawReportingOff)
{
    RecordingAnalyzer analyzer;
    analyzer.Feed(LongFrame(0x03, {1, 2, 3}));
    EXPECT_EQ((std::vector<Bytes>{Frame(0x02, {0x08, 0x00})}), analyzer.Sent());
}

TEST_F(Sp2DispatchTest, ModelDependentCommandsFollowTheModel)
{
    // Device type 0x68 is not in the table; 169 and 170 are set directly.
    RecordingAnalyzer other;
    other.Feed(LongFrame(0xA0, {1, 2}));
    other.Feed(Frame(0xA2, {1, 2}));
    EXPECT_TRUE(other.rawData.empty()) << "only model 169 forwards these";

    RecordingAnalyzer forwarding;
    forwarding.SetProtocol2ModelNumber(169);
    forwarding.Feed(LongFrame(0xA0, {1, 2}));
    forwarding.Feed(Frame(0xA2, {3}));
    forwarding.Feed(Frame(0xAD, {3}));  // not forwarded by this rule
    EXPECT_EQ((std::vector<Bytes>{{0xA0, 1, 2}, {0xA2, 3}}), forwarding.rawData);
}

TEST_F(Sp2DispatchTest, ShortPayloadEndsTheDecodeWithOneLine)
{
    const struct {
        const char* name;
        Bytes frame;
    } cases[] = {
        {"status", Frame(0x00, {0x61})},
        {"device control", Frame(0x02)},
        {"capability", Frame(0x88, {0x60, 0x00})},
    };
    for (const auto& c : cases) {
        legacytest::LogLines log(ZBLOG_DEBUG);
        RecordingAnalyzer analyzer;
        // A longer frame first, so that stale bytes would be there to read.
        analyzer.Feed(Frame(0x42, {0x61, 0xFF, 0xFF, 0xFF, 0xFF}));
        analyzer.Feed(c.frame);
        EXPECT_TRUE(analyzer.Sent().empty()) << c.name;
        EXPECT_TRUE(analyzer.models.empty()) << c.name;
        EXPECT_TRUE(analyzer.rawData.empty()) << c.name;
        EXPECT_TRUE(analyzer.capabilities.empty()) << c.name;
        EXPECT_EQ(1u, log.Lines().size()) << c.name;
    }
}

TEST_F(Sp2DispatchTest, WaitingCommandIsResentFiveTimesThenForgotten)
{
    RecordingAnalyzer analyzer;
    const unsigned char payload[] = {0x61, 0x00, 0x03};
    analyzer.FrameChecksumAndSendData(0x80, payload, 3, protocol2::FRAME_BY_LENGTH);
    analyzer.AddCommandToCommandAckWaitList(0x80, payload, 3, protocol2::FRAME_BY_LENGTH);
    analyzer.TakeSent();
    for (int resend = 1; resend <= 5; ++resend) {
        m_clock.Advance(499);
        analyzer.CheckTimeoutsInCommandAckWaitList();
        EXPECT_TRUE(analyzer.Sent().empty()) << resend;
        m_clock.Advance(1);
        analyzer.CheckTimeoutsInCommandAckWaitList();
        EXPECT_EQ((std::vector<Bytes>{Frame(0x80, {0x61, 0x00, 0x03})}), analyzer.TakeSent()) << resend;
    }
    for (int check = 0; check < 4; ++check) {
        m_clock.Advance(500);
        analyzer.ProcessDataSP2();
    }
    EXPECT_TRUE(analyzer.Sent().empty()) << "sent 6 times in all, then forgotten";
}

TEST_F(Sp2DispatchTest, AnyFrameWithTheCommandAcknowledgesIt)
{
    RecordingAnalyzer analyzer;
    const unsigned char payload[] = {1};
    analyzer.AddCommandToCommandAckWaitList(0x80, payload, 1, protocol2::FRAME_SHORT);
    analyzer.AddCommandToCommandAckWaitList(0x81, payload, 1, protocol2::FRAME_LONG);
    analyzer.Feed(LongFrame(0x80, {9}));
    m_clock.Advance(500);
    analyzer.ProcessDataSP2();
    EXPECT_EQ((std::vector<Bytes>{LongFrame(0x81, {1})}), analyzer.Sent()) << "resent in its stored form";
    EXPECT_TRUE(analyzer.RemoveCommandFromCommandAckWaitList(0x81));
    EXPECT_FALSE(analyzer.RemoveCommandFromCommandAckWaitList(0x81));
}

// The frames each status report of the device type brings besides the status request, by report
// (counted from the first, which identifies the model); reports not listed bring none.
struct ScheduleCase {
    const char* name;
    unsigned char deviceType;
    bool testing;
    std::map<int, std::vector<Bytes>> frames;
};

std::vector<Bytes> RestoreOrient()
{
    return {Frame(0x02, {0x04, 0x00}), Frame(0x02, {0x10, 0x10}), Frame(0x02, {0x04, 0x00})};
}

// A Pellion model's identification first lights the black pen on its pen tray (address 24).
std::vector<Bytes> PellionFirstLedThenRestoreOrient()
{
    std::vector<Bytes> frames{Frame(0xD7, {24, 0, 0x0F, 0x08})};
    const std::vector<Bytes> restore = RestoreOrient();
    frames.insert(frames.end(), restore.begin(), restore.end());
    return frames;
}

Bytes Info(unsigned char address, unsigned char sub, unsigned char item)
{
    return Frame(0x80, {address, sub, item});
}

TEST_F(Sp2DispatchTest, StartUpScheduleRunsOneStepPerReportByModel)
{
    const ScheduleCase cases[] = {
        {"resistive 154", 0x61, false,
         {{1, RestoreOrient()},
          {2, {Info(0x61, 0, 3)}},
          {3, {Info(0x61, 0, 4)}},
          {4, {Info(0x61, 0, 5)}},
          {5, {Info(0x61, 0, 6)}},
          {6, {Frame(0x01)}},
          {7, {Frame(0x05)}},
          {8, {Frame(0x0D)}},
          {9, {Info(0x61, 0, 7)}},
          {10, {Info(0x61, 0, 8)}},
          {11, {Info(0x61, 0, 9)}},
          {12, {Info(0x10, 0, 3)}},
          {13, {Info(0x10, 0, 4)}},
          {14, {Frame(0x02, {0x80, 0x80})}},
          {20, {Frame(0x01)}},
          {21, {Info(5, 0, 3)}},
          {24, {Frame(0x88, {0x61, 0, 1})}}}},
        {"resistive 154 under test", 0x61, true,
         {{1, RestoreOrient()},
          {4, {Info(0x61, 0, 5)}},
          {6, {Frame(0x01)}},
          {7, {Frame(0x05)}},
          {8, {Frame(0x0D)}},
          {14, {Frame(0x02, {0x80, 0x80})}},
          {20, {Frame(0x01)}},
          {21, {Info(5, 0, 3)}},
          {24, {Frame(0x88, {0x61, 0, 1})}}}},
        {"Pellion ASIC 165", 0x64, false,
         {{1, PellionFirstLedThenRestoreOrient()},
          {2, {Info(0x64, 0, 3)}},
          {3, {Info(0x64, 0, 4)}},
          {4, {Info(0x64, 0, 5)}},
          {5, {Info(0x64, 0, 6)}},
          {6, {Frame(0x01)}},
          {7, {Frame(0xD5, {24, 0})}},
          {8, {Frame(0x0D)}},
          {9, {Info(0x64, 0, 7)}},
          {10, {Info(0x64, 0, 8)}},
          {11, {Info(0x64, 0, 9)}},
          {12, {Info(0x10, 0, 3)}},
          {13, {Info(0x10, 0, 4)}},
          {20, {Frame(0x01)}},
          {24, {Frame(0x88, {0x64, 0, 1}), Frame(0x88, {0x5C, 0, 2})}},
          {25, {Frame(0x90, {0x5C, 0, 2})}}}},
        {"Bellagon 144", 0x03, false,
         {{1, RestoreOrient()},
          {2, {Info(0x03, 0, 3)}},
          {3, {Info(0x03, 0, 4)}},
          {4, {Info(0x03, 0, 5)}},
          {5, {Info(0x03, 0, 6)}},
          {6, {Frame(0x01)}},
          {7, {Frame(0x05)}},
          {8, {Frame(0x0D)}},
          {9, {Info(0x03, 0, 7)}},
          {10, {Info(0x03, 0, 8)}},
          {11, {Info(0x03, 0, 9)}},
          {12, {Info(0x10, 0, 3)}},
          {13, {Info(0x10, 0, 4)}},
          {15, {Frame(0x02, {0x00, 0x00, 0x02, 0x02})}},
          {16, {Frame(0xAC, {0x36, 0})}},
          {17, {Frame(0xAC, {0x36, 1})}},
          {18, {Frame(0x12)}},
          {20, {Frame(0x01)}}}},
        {"ZBR 171", 0x7D, false,
         {{1, RestoreOrient()},
          {2, {Info(0x7D, 0, 3)}},
          {3, {Info(0x7D, 0, 4)}},
          {4, {Info(0x7D, 0, 5)}},
          {5, {Info(0x7D, 0, 6)}},
          {6, {Frame(0x01)}},
          {20, {Frame(0x01)}}}},
    };
    for (const ScheduleCase& c : cases) {
        RecordingAnalyzer analyzer;
        analyzer.testing = c.testing;
        // The last step starts the start-up tests on their own thread; a resistive board's first
        // test query comes with whichever report follows.
        const Bytes startUpQuery = Frame(0xA0, {c.deviceType, 0, 0});
        int startUpQueries = 0;
        const auto takeStartUpQueries = [&](std::vector<Bytes>& sent) {
            const auto tests = std::remove(sent.begin(), sent.end(), startUpQuery);
            startUpQueries += static_cast<int>(sent.end() - tests);
            sent.erase(tests, sent.end());
        };
        for (int report = 1; report <= 40; ++report) {
            analyzer.Feed(StatusReport(c.deviceType));
            m_clock.Advance(CSerialProtocol2StreamAnalyzer::kStatusRequestPeriodMs);  // the next request may go
            std::vector<Bytes> expected{StatusRequest()};
            const auto step = c.frames.find(report);
            if (step != c.frames.end())
                expected.insert(expected.end(), step->second.begin(), step->second.end());
            if (report == 40)
                expected.push_back(Frame(0x01));  // the periodic system query
            std::vector<Bytes> sent = analyzer.TakeSent();
            takeStartUpQueries(sent);
            EXPECT_EQ(expected, sent) << c.name << ", report " << report;
        }
        if (c.deviceType == 0x61) {
            EXPECT_TRUE(zbtest::Eventually(
                [&] {
                    std::vector<Bytes> sent = analyzer.TakeSent();
                    takeStartUpQueries(sent);
                    return startUpQueries == 1;
                },
                10000))
                << c.name;
        }
    }
}

TEST_F(Sp2DispatchTest, StepCounterWrapsWithoutRunningTheScheduleAgain)
{
    RecordingAnalyzer analyzer;
    for (int report = 1; report <= 1000; ++report)
        analyzer.Feed(StatusReport(0x61));
    analyzer.TakeSent();
    // The counter now stands at 1001: the next report sets it to 27, then 28.
    for (int report = 0; report < 40; ++report) {
        analyzer.Feed(StatusReport(0x61));
        for (unsigned char command : Commands(analyzer.TakeSent()))
            EXPECT_TRUE(command == 0x00 || command == 0x01) << "report " << report << ": " << int(command);
    }
}

TEST_F(Sp2DispatchTest, CameraBoardsGetNoPeriodicSystemQuery)
{
    RecordingAnalyzer analyzer;
    int queries = 0;
    for (int report = 1; report <= 60; ++report) {
        analyzer.Feed(StatusReport(0x09));
        for (unsigned char command : Commands(analyzer.TakeSent()))
            queries += command == 0x01;
    }
    EXPECT_EQ(1, queries) << "only the schedule's own system query";
}

}  // namespace
}  // namespace sp2test
