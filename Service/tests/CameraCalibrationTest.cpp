// Camera calibration of protocol-2 camera boards: stable readings per target, stepping from
// target to target, the fit at the end and the delta angles it writes; the delta-angle, aspect
// and bounding answers; and that no value out of its range ever reaches the controller.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "BoardTestSupport.h"
#include "CameraCommandCodes.h"
#include "CameraReadings.h"
#include "CameraTestSupport.h"
#include "LegacyTestSupport.h"
#include "Sp2TestSupport.h"

namespace sp2test {
namespace {

using cameratest::AppendFloat;
using cameratest::FloatAt;
using cameratest::kDeltaAngleCommand;
using cameratest::kEnableDeltaAngleCommand;
using cameratest::Parse;

constexpr double kPiOverFour = M_PI / 4;

class CalibratingAnalyzer : public RecordingAnalyzer {
public:
    void OnArbxOrientToGoToNextPoint() override { ++nextPoints; }
    void OnArbxOrientFailed() override { ++failures; }
    void OnCalibrateTargetColorChange(int colour) override { colours.push_back(colour); }
    void OnBeginCameraCalibration() override { ++begins; }
    void OnEndCameraCalibration() override { ++ends; }
    void OnArbxAspectRatioAndDeltaAngles(double a, double b, double c, double d, double e) override
    {
        deltaReports.push_back({a, b, c, d, e});
    }
    void OnArbxCameraPostions(float a, float b, float c, float d) override { positions.push_back({a, b, c, d}); }
    void OnArbxRawWidthHeight(int width, int height, unsigned short) override { bounds.push_back({width, height}); }

    int nextPoints = 0;
    int failures = 0;
    int begins = 0;
    int ends = 0;
    std::vector<int> colours;
    std::vector<std::vector<double>> deltaReports;
    std::vector<std::vector<float>> positions;
    std::vector<std::vector<int>> bounds;
};

std::vector<SentFrame> SentCommands(CalibratingAnalyzer& analyzer, unsigned char command)
{
    std::vector<SentFrame> matching;
    for (const SentFrame& frame : Parse(analyzer.TakeSent()))
        if (frame.command == command)
            matching.push_back(frame);
    return matching;
}

// A frame the simulated controller reports.
Bytes Reported(const zbtest::SimulatorReply& reply)
{
    return Frame(reply.command, reply.payload);
}

// A four-point reading: both words of each camera carry the tangent.
Bytes Reading(const double tangents[4])
{
    std::array<double, 8> words;
    for (int camera = 0; camera < 4; ++camera)
        words[2 * camera] = words[2 * camera + 1] = tangents[camera];
    return Reported(zbtest::FourPointReading(words));
}

Bytes NullReading()
{
    return Reported(zbtest::NullFourPointReading());
}

// The tangent of a camera turned by delta that sees the direction of tangent t.
double Seen(double t, double delta)
{
    return std::tan(std::atan(t) - kPiOverFour - delta);
}

// The board of the four-point procedure: left cameras at (0, 0) and (0, 2), right cameras at
// (w, 1 - h) and (w, 1 + h).
struct CameraEdgeBoard {
    double leftDelta, rightDelta, offset, width;
    double targets[4][2];

    void Tangents(int target, double out[4]) const
    {
        const double x = targets[target][0], y = targets[target][1];
        out[0] = Seen(y / x, leftDelta);
        out[1] = Seen((2 - y) / x, leftDelta);
        out[2] = Seen((width - x) / (y - 1 + offset), rightDelta);
        out[3] = Seen((width - x) / (1 - y + offset), rightDelta);
    }
};

const CameraEdgeBoard kCameraEdgeBoard = {0.02, -0.015, 1.0, 1.2, {{0.15, 0.3}, {0.2, 1.2}, {0.8, 0.4}, {0.95, 1.6}}};

class CameraCalibrationTest : public Sp2ClockTest {
protected:
    // Holds each target for `samples` readings, releasing it between targets.
    void TouchTargets(CalibratingAnalyzer& analyzer, const CameraEdgeBoard& board, int samples)
    {
        for (int target = 0; target < 4; ++target) {
            double t[4];
            board.Tangents(target, t);
            for (int i = 0; i < samples; ++i)
                analyzer.Feed(Reading(t));
            analyzer.Feed(NullReading());
        }
    }
};

TEST_F(CameraCalibrationTest, FourPointTargetIsTakenAfterThirtyStableSamplesOnASerialLineAndSixtyOnUsb)
{
    const struct {
        bool usb;
        int samples;
        int taken;
    } cases[] = {{false, 29, 0}, {false, 30, 1}, {true, 59, 0}, {true, 60, 1}};
    for (const auto& c : cases) {
        CalibratingAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(142);
        analyzer.SetIsUsb(c.usb);
        analyzer.StartCalibrate();
        double t[4];
        kCameraEdgeBoard.Tangents(0, t);
        for (int i = 0; i < c.samples; ++i)
            analyzer.Feed(Reading(t));
        EXPECT_EQ(c.taken, analyzer.nextPoints) << (c.usb ? "usb " : "serial ") << c.samples;
        EXPECT_EQ(c.taken, analyzer.GetCalibratePoint()) << (c.usb ? "usb " : "serial ") << c.samples;
    }
}

TEST_F(CameraCalibrationTest, ReadingOutOfRangeMakesTheSampleUnstable)
{
    CalibratingAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(142);
    analyzer.StartCalibrate();
    double t[4];
    kCameraEdgeBoard.Tangents(0, t);
    for (int i = 0; i < 29; ++i)
        analyzer.Feed(Reading(t));
    double far[4] = {t[0], t[1], 2.0, t[3]};
    analyzer.Feed(Reading(far));
    analyzer.Feed(Reading(t));
    EXPECT_EQ(0, analyzer.nextPoints);
    EXPECT_EQ(2, analyzer.GetCalibrateState());
}

TEST_F(CameraCalibrationTest, FourPointCalibrationWritesTheFittedDeltaAngles)
{
    CalibratingAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(142);
    analyzer.StartCalibrate();
    const std::vector<SentFrame> start = SentCommands(analyzer, kEnableDeltaAngleCommand);
    ASSERT_EQ(1u, start.size());
    EXPECT_EQ((Bytes{0x31, 0xFF, 1, 0}), start[0].payload);

    TouchTargets(analyzer, kCameraEdgeBoard, 30);
    EXPECT_EQ(0, analyzer.GetCalibrateState());
    EXPECT_EQ(0, analyzer.failures);
    const std::vector<Bytes> sent = analyzer.Sent();
    std::vector<SentFrame> deltas;
    std::vector<SentFrame> enables;
    for (const SentFrame& frame : Parse(sent)) {
        if (frame.command == kDeltaAngleCommand)
            deltas.push_back(frame);
        if (frame.command == kEnableDeltaAngleCommand)
            enables.push_back(frame);
    }
    ASSERT_EQ(1u, deltas.size());
    ASSERT_EQ(18u, deltas[0].payload.size());
    EXPECT_EQ(2, deltas[0].payload[0]);
    EXPECT_NEAR(kCameraEdgeBoard.leftDelta, FloatAt(deltas[0].payload, 2), 2e-3);
    EXPECT_NEAR(kCameraEdgeBoard.rightDelta, FloatAt(deltas[0].payload, 6), 2e-3);
    EXPECT_NEAR(kCameraEdgeBoard.width, FloatAt(deltas[0].payload, 10), 1e-2);
    ASSERT_EQ(1u, enables.size());
    EXPECT_EQ((Bytes{0x31, 0xFF, 1, 1}), enables[0].payload);
    EXPECT_EQ(1, analyzer.ends);
}

TEST_F(CameraCalibrationTest, DegenerateObservationsSendNoDeltaAngles)
{
    const struct {
        const char* name;
        CameraEdgeBoard board;
    } cases[] = {
        {"one target four times", {0, 0, 1.0, 1.2, {{0.5, 1.0}, {0.5, 1.0}, {0.5, 1.0}, {0.5, 1.0}}}},
        {"two targets alike", {0, 0, 1.0, 1.2, {{0.15, 0.3}, {0.2, 1.2}, {0.15, 0.3}, {0.95, 1.6}}}},
    };
    for (const auto& c : cases) {
        CalibratingAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(142);
        analyzer.StartCalibrate();
        analyzer.TakeSent();
        TouchTargets(analyzer, c.board, 30);
        EXPECT_TRUE(SentCommands(analyzer, kDeltaAngleCommand).empty()) << c.name;
        EXPECT_EQ(1, analyzer.failures) << c.name;
        EXPECT_EQ(0, analyzer.GetCalibrateState()) << c.name;
    }
}

// A report of four cameras that all see the target with these tangents.
Bytes SeenTargets(double t)
{
    const std::vector<zbtest::CameraTarget> cameras(4, zbtest::CameraTarget{1, t, t});
    return Reported(zbtest::PellionTargetReport(cameras));
}

Bytes Released()
{
    return Reported(zbtest::PellionReleaseReport());
}

TEST_F(CameraCalibrationTest, PellionTargetCountsOnlyAfterOneHundredTwentyStableSamples)
{
    for (int samples : {119, 120}) {
        CalibratingAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(153);
        analyzer.StartCalibrate();
        for (int i = 0; i < samples; ++i)
            analyzer.Feed(SeenTargets(0.5));
        analyzer.Feed(Released());
        const int taken = samples >= 120 ? 1 : 0;
        EXPECT_EQ(taken, analyzer.GetCalibratePoint()) << samples;
        EXPECT_EQ(taken, analyzer.nextPoints) << samples;
        // Idle when first seen; stable at 120; idle again when released after that.
        EXPECT_EQ(taken ? (std::vector<int>{0, 1, 0}) : std::vector<int>{0}, analyzer.colours) << samples;
    }
}

TEST_F(CameraCalibrationTest, PellionSixPointFailureSendsNothingAndTellsTheOrientation)
{
    CalibratingAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(153);
    analyzer.StartCalibrate();
    analyzer.TakeSent();
    for (int target = 0; target < 6; ++target) {
        for (int i = 0; i < 120; ++i)
            analyzer.Feed(SeenTargets(0.5));  // every target seen alike
        analyzer.Feed(Released());
    }
    EXPECT_EQ(5, analyzer.nextPoints);
    EXPECT_EQ(1, analyzer.failures);
    EXPECT_TRUE(SentCommands(analyzer, kDeltaAngleCommand).empty());
}

TEST_F(CameraCalibrationTest, PellionSixPointCalibrationWritesTheBoardsAnglesAndCameraPositions)
{
    // Cameras at (0, 1), (0, 0), (w1, h1) and (w2, 1 + h2), each turned from its ideal direction.
    const zbtest::PellionCameraBoard board = {{{0, 1}, {0, 0}, {1.05, -0.02}, {1.02, 1.03}},
                                              {-0.01, 0.02, -0.015, 0.005}};
    // In the order the fit starts its targets from.
    const std::vector<std::pair<double, double>> targets = {{0.25, 0.25}, {0.35, 0.75}, {0.55, 0.3},
                                                            {0.65, 0.85}, {0.85, 0.15}, {0.8, 0.7}};
    CalibratingAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(153);
    analyzer.StartCalibrate();
    analyzer.TakeSent();
    for (const zbtest::SimulatorReply& report : zbtest::PellionCalibrationReports(board, targets, 120))
        analyzer.Feed(Reported(report));
    EXPECT_EQ(0, analyzer.failures);
    EXPECT_EQ(6, analyzer.nextPoints);
    const std::vector<SentFrame> sent = SentCommands(analyzer, kDeltaAngleCommand);
    ASSERT_EQ(1u, sent.size());
    ASSERT_EQ(38u, sent[0].payload.size());
    EXPECT_EQ((Bytes{0x60, 0}), Bytes(sent[0].payload.begin(), sent[0].payload.begin() + 2));
    // A camera turned by t sees every target t further round: its delta angle takes it back.
    // Readings carry 14 fractional bits.
    for (int camera = 0; camera < 4; ++camera)
        EXPECT_NEAR(-board.turn[camera], FloatAt(sent[0].payload, 2 + 4 * camera), 1e-3) << camera;
    EXPECT_NEAR(1.05, FloatAt(sent[0].payload, 18), 1e-3);  // aspect: the wider of w1, w2
    EXPECT_NEAR(-0.02, FloatAt(sent[0].payload, 22), 1e-3);
    EXPECT_NEAR(1.05, FloatAt(sent[0].payload, 26), 1e-3);
    EXPECT_NEAR(0.03, FloatAt(sent[0].payload, 30), 1e-3);
    EXPECT_NEAR(1.02, FloatAt(sent[0].payload, 34), 1e-3);
}

TEST_F(CameraCalibrationTest, SteppingBackStopsAtTheFirstTarget)
{
    CalibratingAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(142);
    analyzer.StartCalibrate();
    analyzer.BackOnePointCalibrate();
    EXPECT_EQ(0, analyzer.GetCalibratePoint());
    EXPECT_EQ(2, analyzer.GetCalibrateState());
    TouchTargets(analyzer, kCameraEdgeBoard, 30);  // all four are still taken from target 0 on
    EXPECT_EQ(0, analyzer.GetCalibrateState());
    EXPECT_EQ(4, analyzer.nextPoints);
}

TEST_F(CameraCalibrationTest, StoppingABoardThatNeedsCalibrationRemindsAtOnce)
{
    legacytest::LogLines log(ZBLOG_SERVICE);
    CalibratingAnalyzer analyzer;
    analyzer.Feed(StatusReport(0x60, 0x10));
    analyzer.Feed(StatusReport(0x60, 0x10));
    EXPECT_EQ(1, log.Count(": Board needs calibration."));
    analyzer.StartCalibrate();
    analyzer.StopCalibrate();
    EXPECT_EQ(0, analyzer.GetCalibrateState());
    analyzer.Feed(StatusReport(0x60, 0x10));
    EXPECT_EQ(2, log.Count(": Board needs calibration."));
}

TEST_F(CameraCalibrationTest, ValuesOutOfTheirRangeAreNeverSent)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double values[9];
        bool sent;
    } cases[] = {
        {"valid", {0.01, -0.02, 0.015, 0, 1.05, -0.02, 1.05, 0.03, 1.02}, true},
        {"not a number", {nan, 0, 0, 0, 1.05, 0, 1.05, 0, 1.02}, false},
        {"infinite height", {0, 0, 0, 0, 1.05, inf, 1.05, 0, 1.02}, false},
        {"delta of a quarter turn", {0, kPiOverFour, 0, 0, 1.05, 0, 1.05, 0, 1.02}, false},
        {"aspect too small", {0, 0, 0, 0, 0.05, 0, 1.05, 0, 1.02}, false},
        {"aspect too large", {0, 0, 0, 0, 11, 0, 1.05, 0, 1.02}, false},
        {"beyond a float", {0, 0, 0, 0, 1.05, 1e300, 1.05, 0, 1.02}, false},
    };
    for (const auto& c : cases) {
        CalibratingAnalyzer analyzer;
        analyzer.SetProtocol2ModelNumber(153);
        const double* v = c.values;
        EXPECT_EQ(c.sent, analyzer.SendSetDeltaAnglePellion6Pt(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]))
            << c.name;
        const std::vector<SentFrame> sent = SentCommands(analyzer, kDeltaAngleCommand);
        ASSERT_EQ(c.sent ? 1u : 0u, sent.size()) << c.name;
        if (c.sent) {
            ASSERT_EQ(38u, sent[0].payload.size());
            EXPECT_EQ((Bytes{0x60, 0}), Bytes(sent[0].payload.begin(), sent[0].payload.begin() + 2));
            for (int i = 0; i < 9; ++i)
                EXPECT_FLOAT_EQ(static_cast<float>(v[i]), FloatAt(sent[0].payload, 2 + 4 * i)) << i;
        }
    }
    BOARD_CAL_PM pm = {};
    pm.values[32] = 1.2;
    pm.values[5] = nan;
    CalibratingAnalyzer analyzer;
    analyzer.SetProtocol2ModelNumber(153);
    EXPECT_FALSE(analyzer.SendSetDeltaAnglePellion25Pt(pm));
    pm.values[5] = 0.5;
    EXPECT_TRUE(analyzer.SendSetDeltaAnglePellion25Pt(pm));
    const std::vector<SentFrame> sent = SentCommands(analyzer, kDeltaAngleCommand);
    ASSERT_EQ(1u, sent.size());
    ASSERT_EQ(134u, sent[0].payload.size());
    EXPECT_FLOAT_EQ(1.2f, FloatAt(sent[0].payload, 18));
    EXPECT_FLOAT_EQ(0.5f, FloatAt(sent[0].payload, 38 + 4 * 5));
}

TEST_F(CameraCalibrationTest, DeltaAngleAnswersAreReadWithinTheFrame)
{
    legacytest::LogLines log(ZBLOG_PROCESSED_DATA);
    const auto matrixLines = [&] {
        int count = 0;
        for (const std::string& line : log.Lines())
            count += line.find("Board calibration proj mat cam") != std::string::npos;
        return count;
    };
    CalibratingAnalyzer pellion;
    Bytes nine{0x60, 0};
    for (int i = 0; i < 9; ++i)
        AppendFloat(nine, 0.5f + i);
    pellion.Feed(LongFrame(kDeltaAngleCommand, nine));
    ASSERT_EQ(1u, pellion.deltaReports.size());
    EXPECT_EQ((std::vector<double>{4.5, 0.5, 1.5, 2.5, 3.5}), pellion.deltaReports[0]);
    EXPECT_EQ((std::vector<float>{5.5f, 6.5f, 7.5f, 8.5f}), pellion.positions[0]);
    EXPECT_EQ(0, matrixLines());
    Bytes withMatrices = nine;
    for (int i = 0; i < 24; ++i)
        AppendFloat(withMatrices, 0.25f);
    pellion.Feed(LongFrame(kDeltaAngleCommand, withMatrices));
    EXPECT_EQ(2u, pellion.deltaReports.size());
    EXPECT_EQ(4, matrixLines());
    pellion.Feed(LongFrame(kDeltaAngleCommand, Bytes(nine.begin(), nine.end() - 1)));
    EXPECT_EQ(2u, pellion.deltaReports.size()) << "one byte short";

    CalibratingAnalyzer edge;
    const auto fourPoint = [](float fourth, bool longer) {
        Bytes payload{2, 0};
        for (float value : {0.01f, -0.02f, 1.2f, fourth})
            AppendFloat(payload, value);
        if (longer)
            payload.push_back(0);
        return payload;
    };
    edge.Feed(LongFrame(kDeltaAngleCommand, fourPoint(0.9f, true)));
    ASSERT_EQ(1u, edge.deltaReports.size());
    EXPECT_FLOAT_EQ(0.9f, static_cast<float>(edge.deltaReports[0][1]));
    edge.Feed(LongFrame(kDeltaAngleCommand, fourPoint(0.7f, false)));
    ASSERT_EQ(2u, edge.deltaReports.size());
    EXPECT_FLOAT_EQ(0.9f, static_cast<float>(edge.deltaReports[1][1])) << "18 bytes keep the fourth value";
    EXPECT_FLOAT_EQ(1.2f, static_cast<float>(edge.deltaReports[1][0]));
}

TEST_F(CameraCalibrationTest, BoundingAnswerReportsWidthAndHeight)
{
    CalibratingAnalyzer analyzer;
    analyzer.Feed(Frame(0x5F, {0, 0, 100, 0x04, 0x4C, 0, 50, 0x03, 0x52}));
    ASSERT_EQ(1u, analyzer.bounds.size());
    EXPECT_EQ((std::vector<int>{1000, 800}), analyzer.bounds[0]);
}

TEST_F(CameraCalibrationTest, TrackerModeSwitchesRawReportingAndAsksForTheDeltaAngles)
{
    CalibratingAnalyzer analyzer;
    analyzer.StartTrackerMode2(3);
    EXPECT_TRUE(analyzer.GetArbxTrackerMode()) << "the camera tracker mode is recorded";
    std::vector<SentFrame> sent = Parse(analyzer.TakeSent());
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(0x02, sent[0].command);
    EXPECT_EQ(kDeltaAngleCommand, sent[1].command);
    EXPECT_EQ((Bytes{3, 0}), sent[1].payload);
    analyzer.StopTrackerMode2();
    EXPECT_FALSE(analyzer.GetArbxTrackerMode());
    sent = Parse(analyzer.TakeSent());
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(0x02, sent[0].command);
}

}  // namespace

namespace {

class AspectAnalyzer : public CalibratingAnalyzer {
public:
    explicit AspectAnalyzer(int board) : m_board(board) {}
    int GetBoardNumber() override { return m_board; }
    void OnBoardAspectRatio(int ratio) override { ratios.push_back(ratio); }

    std::vector<int> ratios;

private:
    int m_board;
};

class CameraAspectRatioTest : public boardtest::BoardRecordsTest {};

TEST_F(CameraAspectRatioTest, FirstWideAnswerOfABoardWithoutStoredRatioChoosesTwelvePoints)
{
    const int board = boardtest::AddBoard(L"/dev/camera-aspect");
    const struct {
        unsigned char model;
        unsigned char code;
        int precision;
        int stored;
        const char* text;
    } cases[] = {
        {153, 1, 7, 1, "16x9"},
        {153, 2, 7, 2, "16x10"},
        {152, 1, 1, 1, "16x9"},  // this model keeps its precision
        {153, 5, 1, 0, "4x3"},   // any other code is 4:3, precision unchanged
    };
    for (const auto& c : cases) {
        boardtest::Settings().SetBoardAspectRatio(board, -1);
        boardtest::Settings().SetBoardOrientPrecision(board, 1);
        AspectAnalyzer analyzer(board);
        analyzer.SetProtocol2ModelNumber(c.model);
        analyzer.Feed(Frame(0x0D, {c.code, 0}));
        EXPECT_EQ(c.precision, boardtest::Settings().GetBoardOrientPrecision(board)) << int(c.model) << "/" << int(c.code);
        EXPECT_EQ(c.stored, boardtest::Settings().GetBoardAspectRatio(board)) << int(c.model) << "/" << int(c.code);
        EXPECT_EQ(CAtlString(c.text), analyzer.GetOrvaneTestString(ORVANE_ASPECT_RATIO));
        EXPECT_EQ(std::vector<int>{c.code}, analyzer.ratios);
        // A ratio stored already keeps the precision.
        boardtest::Settings().SetBoardOrientPrecision(board, 1);
        analyzer.Feed(Frame(0x0D, {c.code, 0}));
        EXPECT_EQ(1, boardtest::Settings().GetBoardOrientPrecision(board)) << int(c.model) << "/" << int(c.code);
    }
}

}  // namespace
}  // namespace sp2test
