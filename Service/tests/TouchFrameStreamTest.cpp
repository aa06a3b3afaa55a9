// The touch-frame analyser against the simulated frame: the set-up's answers, the calibration
// points, and the calibration the frame runs (start, status of the point being taken, the end after
// the last point, the cancel asked for and the one the frame makes when no touch comes).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "CFarpaneStreamProtocolAnalyzer.h"
#include "ManualClock.h"
#include "TouchFrameStream.h"

namespace touch_frame_stream_test {

using Calls = std::vector<std::string>;

// The analyser whose commands reach the simulated frame and whose reports come back from it.
class FrameOnSimulator : public CFarpaneStreamProtocolAnalyzer {
public:
    FrameOnSimulator(zbtest::CTouchFrameStream& frame, CManualClock& clock) : m_frame(frame), m_clock(clock) {}

    // Lets the clock run to each queued command in turn.
    void RunQueue()
    {
        for (long due = NextCommandDelayMs(); due >= 0; due = NextCommandDelayMs()) {
            m_clock.Advance(static_cast<uint64_t>(due));
            SendDueCommands();
        }
    }
    void Feed(const std::vector<zbtest::CTouchFrameStream::Report>& reports)
    {
        for (const auto& report : reports)
            DataIn(report.data(), static_cast<unsigned int>(report.size()));
    }
    Calls Take()
    {
        Calls out;
        out.swap(calls);
        return out;
    }

    void OnDataOut(unsigned char* bytes, int count, bool, unsigned char) override
    {
        Feed(m_frame.Heard(bytes, static_cast<size_t>(count)));
    }
    void OnModelNumber(CAtlString, unsigned char, unsigned char model, bool) override
    {
        calls.push_back("model " + std::to_string(model));
    }
    void OnFPSerialNumber(unsigned int, unsigned long serial) override { Note("serial", {serial}); }
    void OnFPFirmwareVersion(unsigned char major, unsigned char minor, unsigned char) override
    {
        Note("firmware", {major, minor});
    }
    void OnFPDriverVersion(unsigned char a, unsigned char b, unsigned char c, unsigned char d) override
    {
        Note("driver", {a, b, c, d});
    }
    void OnFPReportMode(unsigned char mode) override { calls.push_back("mode " + std::to_string(mode)); }
    void OnFPCalibrationStarted() override { calls.push_back("started"); }
    void OnFPCalibrationCanceled() override { calls.push_back("canceled"); }
    void OnFPCalibrationFinished() override { calls.push_back("finished"); }
    void OnFPCalibrationStatus(unsigned char state, unsigned char point) override { Note("status", {state, point}); }
    void OnFPCalibrationPoints(int count, float (*xy)[2]) override
    {
        points.emplace_back();
        for (int i = 0; i < count; ++i)
            points.back().emplace_back(xy[i][0], xy[i][1]);
    }

    Calls calls;
    std::vector<zbtest::CTouchFrameStream::Points> points;

private:
    // "what a b c".
    void Note(const char* what, std::initializer_list<unsigned long> parts)
    {
        std::string line = what;
        for (unsigned long part : parts)
            line += " " + std::to_string(part);
        calls.push_back(line);
    }

    zbtest::CTouchFrameStream& m_frame;
    CManualClock& m_clock;
};

class TouchFrameStreamTest : public ::testing::Test {
protected:
    CManualClock m_clock;
    DeviceClockSeam::CScopedOverride m_useClock{m_clock};
};

TEST_F(TouchFrameStreamTest, TheSetUpIsAnsweredWithTheFramesModelAndVersions)
{
    const struct {
        unsigned model;
        const char* board;
    } cases[] = {
        {zbtest::CTouchFrameStream::kModel162, "model 162"},
        {zbtest::CTouchFrameStream::kModel159, "model 159"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        zbtest::CTouchFrameStream frame(c.model);
        FrameOnSimulator analyzer(frame, m_clock);
        analyzer.Initialize(0);
        analyzer.RunQueue();
        // The report mode is the board's stored one; the frame echoes it.
        const std::vector<std::string> heard = frame.Commands();
        ASSERT_EQ(heard.size(), 5u);
        ASSERT_EQ(heard[0].rfind("set 50 ", 0), 0u);
        const std::string mode = heard[0].substr(7);
        EXPECT_EQ(std::vector<std::string>(heard.begin() + 1, heard.end()),
                  (std::vector<std::string>{"get 16", "get 18", "get 17", "get 128"}));
        EXPECT_EQ(analyzer.Take(), (Calls{"mode " + mode, c.board, "serial 12345", "firmware 2 5", "driver 1 0 4 2"}));
    }
}

TEST_F(TouchFrameStreamTest, ThePointsAskedForAreTheFramesOwn)
{
    const zbtest::CTouchFrameStream::Points cases[] = {
        {{3276.7f, 4000.f}, {3276.7f, 28000.f}, {29490.3f, 4000.f}, {29490.3f, 28000.f}},
        {{1.5f, 2.5f}},
        {},
    };
    for (const auto& points : cases) {
        SCOPED_TRACE(points.size());
        zbtest::CTouchFrameStream frame;
        frame.SetPoints(points);
        FrameOnSimulator analyzer(frame, m_clock);
        analyzer.QueryFPCalibrationPoints();
        analyzer.RunQueue();
        ASSERT_EQ(analyzer.points.size(), 1u);
        EXPECT_EQ(analyzer.points[0], points);
    }
}

TEST_F(TouchFrameStreamTest, TheFrameRunsTheCalibrationAndTellsItsProgress)
{
    zbtest::CTouchFrameStream frame;
    FrameOnSimulator analyzer(frame, m_clock);
    auto status = [&] {
        analyzer.QueryFPCalibrationStatus();
        analyzer.RunQueue();
    };
    status();
    EXPECT_EQ(analyzer.Take(), Calls{"status 0 0"});

    analyzer.StartFPCalibration();
    analyzer.RunQueue();
    status();
    EXPECT_EQ(analyzer.Take(), (Calls{"started", "status 1 1"}));
    for (int taken = 2; taken <= 4; ++taken) {
        analyzer.Feed(frame.TargetTaken());
        status();
        EXPECT_EQ(analyzer.Take(), Calls{"status 1 " + std::to_string(taken)});
    }
    analyzer.Feed(frame.TargetTaken());
    status();
    EXPECT_EQ(analyzer.Take(), (Calls{"finished", "status 2 0"}));
    EXPECT_FALSE(frame.Calibrating());

    // Cancelled by the service, and by the frame itself; neither without a calibration running.
    const struct {
        const char* name;
        bool byFrame;
    } cancels[] = {{"asked for", false}, {"no touch in time", true}};
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.name);
        analyzer.StartFPCalibration();
        analyzer.RunQueue();
        analyzer.Feed(frame.TargetTaken());
        if (c.byFrame) {
            analyzer.Feed(frame.TimedOut());
        } else {
            analyzer.CancelFPCalibration();
            analyzer.RunQueue();
        }
        status();
        EXPECT_EQ(analyzer.Take(), (Calls{"started", "canceled", "status 0 0"}));
        EXPECT_EQ(frame.PointIndex(), 0);
        analyzer.Feed(frame.TimedOut());
        analyzer.CancelFPCalibration();
        analyzer.RunQueue();
        analyzer.Feed(frame.TargetTaken());
        EXPECT_TRUE(analyzer.Take().empty());
    }
}

}  // namespace touch_frame_stream_test
