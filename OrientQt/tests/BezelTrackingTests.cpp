// The pen tracking of the two-camera board: reports into tracks, the green and move-on decisions,
// measurements, cleaning and the brightness selection.
#include "BezelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace bezel_test;

const int kPenRowStart = 100;
const int kPenRowEnd = 140;

// A pen of the given number of samples pressed at the point in both cameras, camera 1's times
// offset from camera 0's at the first and at the last sample; ended in the last report when asked.
struct Press {
    int samples = 10;
    int intensity = 120;
    int rowStart = kPenRowStart;
    int rowEnd = kPenRowEnd;
    long long start = 5000000;
    long long step = 20000;
    long long firstOffset = 0;
    long long lastOffset = 0;
    bool ends = true;
    int column = 200;  // camera 0's first column; camera 1's is 100 further

    void run(int point, int32_t id0 = 10, int32_t id1 = 20) const
    {
        for (int i = 0; i < samples; ++i) {
            const int state = ends && i == samples - 1 ? 0 : 1;
            const long long time0 = start + i * step;
            const long long time1 = time0 + (i == samples - 1 ? lastOffset : firstOffset);
            feed(point, time0, {blob(id0, column, rowStart, column + 10, rowEnd, intensity, state)}, time1,
                 {blob(id1, column + 100, rowStart, column + 110, rowEnd, intensity, state)});
        }
    }
};

class BezelTrackingTest : public BezelStoreTest {};

TEST(BezelReaders, ReadBigEndianIntegersAtAnOffset)
{
    const unsigned char bytes[] = {0xAA, 0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04, 0x05};
    EXPECT_EQ(0xFFFFu, CBezelIRPen::GetShort(1, bytes));
    EXPECT_EQ(0x0102u, CBezelIRPen::GetShort(5, bytes));
    EXPECT_EQ(-2, CBezelIRPen::GetInt(1, bytes));
    EXPECT_EQ(0x01020304, CBezelIRPen::GetInt(5, bytes));
    EXPECT_EQ(static_cast<long long>(0xFFFFFFFE01020304ull), CBezelIRPen::Get64BitInt(1, bytes));
    const unsigned char big[] = {0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    EXPECT_EQ(0x010203040506LL, CBezelIRPen::Get64BitInt(0, big));
}

TEST_F(BezelTrackingTest, ReportFieldsLandInTheSamplesOfEachCamera)
{
    // Camera 0: one record; camera 1: two records; written out by hand.
    const std::vector<unsigned char> report = {
        1,    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03,                     // count, time 0x10203
        0x00, 0x00, 0x00, 0x2A, 0x01, 0x02, 0x00, 0x64, 0x01, 0x0C, 0x00, 0x8C, 0x00, 0x00, 0x7B,  // id 42
        2,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                     // count, time -1
        0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x71, 0x00, 0x05, 0x02, 0x7F, 0x00, 0xFA, 0x03, 0x12, 0x34,  // id -1
        0x00, 0x00, 0x00, 0x07, 0x00, 0x0A, 0x00, 0x0B, 0x00, 0x0C, 0x00, 0x0D, 0x01, 0x00, 0x28,  // id 7
    };
    CBezelIRPen::InterpreteOrientData(3, report.data(), static_cast<int>(report.size()));

    ASSERT_EQ(1u, tracks(0, 3));
    const CCandTarget& a = CBezelIRPen::m_arrTargets[0][3][0][0];
    EXPECT_EQ(42, a.m_nId);
    EXPECT_EQ(0x102, a.m_nColStart);
    EXPECT_EQ(100, a.m_nRowStart);
    EXPECT_EQ(268, a.m_nColEnd);
    EXPECT_EQ(140, a.m_nRowEnd);
    EXPECT_EQ(0, a.m_nState);
    EXPECT_EQ(123, a.m_nIntensity);
    EXPECT_EQ(0x10203, a.m_nTimeStamp);

    ASSERT_EQ(2u, tracks(1, 3));
    const CCandTarget& b = CBezelIRPen::m_arrTargets[1][3][0][0];
    EXPECT_EQ(-1, b.m_nId);
    EXPECT_EQ(625, b.m_nColStart);
    EXPECT_EQ(639, b.m_nColEnd);
    EXPECT_EQ(5, b.m_nRowStart);
    EXPECT_EQ(250, b.m_nRowEnd);
    EXPECT_EQ(3, b.m_nState);
    EXPECT_EQ(0x1234, b.m_nIntensity);
    EXPECT_EQ(-1, b.m_nTimeStamp);
    EXPECT_EQ(7, CBezelIRPen::m_arrTargets[1][3][1][0].m_nId);
    EXPECT_EQ(-1, CBezelIRPen::m_arrTargets[1][3][1][0].m_nTimeStamp);
    EXPECT_EQ(0u, tracks(0, 2));
    EXPECT_EQ(0u, tracks(0, 4));
}

TEST_F(BezelTrackingTest, ReportShorterThanItsCountsIsIgnoredWhole)
{
    const std::vector<unsigned char> report = two_camera_board::orientReport(
        1000, {blob(1, 10, 100, 20, 140, 90), blob(2, 30, 100, 40, 140, 90)}, 1000, {blob(3, 50, 100, 60, 140, 90)});
    ASSERT_EQ(9u + 30u + 9u + 15u, report.size());
    for (size_t length = 0; length < report.size(); ++length) {
        CBezelIRPen::InterpreteOrientData(0, report.data(), static_cast<int>(length));
        EXPECT_EQ(0u, tracks(0, 0)) << length << " bytes";
        EXPECT_EQ(0u, tracks(1, 0)) << length << " bytes";
    }
    // Bytes after the two blocks are not looked at.
    std::vector<unsigned char> longer = report;
    longer.resize(report.size() + 7, 0xEE);
    CBezelIRPen::InterpreteOrientData(0, longer.data(), static_cast<int>(longer.size()));
    EXPECT_EQ(2u, tracks(0, 0));
    EXPECT_EQ(1u, tracks(1, 0));
}

TEST_F(BezelTrackingTest, SamplesOfOneIdentifierExtendOneTrackAcrossReports)
{
    feed(0, 100, {blob(5, 10, 100, 20, 140, 90), blob(6, 30, 100, 40, 140, 90)}, 100, {});
    feed(0, 200, {blob(6, 31, 100, 41, 140, 90)}, 200, {blob(5, 10, 100, 20, 140, 90)});
    feed(0, 300, {blob(7, 50, 100, 60, 140, 90), blob(5, 11, 100, 21, 140, 90)}, 300, {});

    ASSERT_EQ(3u, tracks(0, 0));
    EXPECT_EQ(2u, samples(0, 0, 0));
    EXPECT_EQ(2u, samples(0, 0, 1));
    EXPECT_EQ(1u, samples(0, 0, 2));
    EXPECT_EQ(5, CBezelIRPen::m_arrTargets[0][0][0][1].m_nId);
    EXPECT_EQ(300, CBezelIRPen::m_arrTargets[0][0][0][1].m_nTimeStamp);
    EXPECT_EQ(7, CBezelIRPen::m_arrTargets[0][0][2][0].m_nId);
    // The other camera's identifiers are its own.
    ASSERT_EQ(1u, tracks(1, 0));
    EXPECT_EQ(1u, samples(1, 0, 0));
}

struct QualifyCase {
    const char* name;
    int samples;
    int intensity;
    int rowStart;
    int rowEnd;
    bool green;
};

class QualifyingTrack : public BezelStoreTest, public ::testing::WithParamInterface<QualifyCase> {};

TEST_P(QualifyingTrack, DecidesAndMeasuresAtItsThresholds)
{
    const QualifyCase& c = GetParam();
    Press press;
    press.samples = c.samples;
    press.intensity = c.intensity;
    press.rowStart = c.rowStart;
    press.rowEnd = c.rowEnd;
    press.run(2);
    EXPECT_EQ(c.green, CBezelIRPen::JudgeIfCrossIconColorNeedchanged(2));
    EXPECT_EQ(c.green, CBezelIRPen::JudgeIfCrossIconNeedMove(2));
    CBezelIRPen::CreateMeasurements(0, 2);
    EXPECT_EQ(c.green ? 1u : 0u, measurements(0, 2).GetCount());
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, QualifyingTrack,
    ::testing::Values(QualifyCase{"NineSamples", 9, 120, 100, 140, false}, QualifyCase{"TenSamples", 10, 120, 100, 140, true},
                      QualifyCase{"Intensity39", 10, 39, 100, 140, false}, QualifyCase{"Intensity40", 10, 40, 100, 140, true},
                      QualifyCase{"CentreRow59", 10, 120, 49, 69, false}, QualifyCase{"CentreRow60", 10, 120, 50, 70, true}),
    [](const ::testing::TestParamInfo<QualifyCase>& info) { return std::string(info.param.name); });

TEST_F(BezelTrackingTest, MeanIntensityIsTruncated)
{
    // Half the samples at 40, half at 39: the mean 39.5 counts as 39.
    for (int i = 0; i < 10; ++i) {
        const int state = i == 9 ? 0 : 1;
        feed(0, 1000 + i, {blob(1, 10, 100, 20, 140, i % 2 ? 39 : 40, state)}, 1000 + i,
             {blob(2, 10, 100, 20, 140, 120, state)});
    }
    EXPECT_FALSE(CBezelIRPen::JudgeIfCrossIconColorNeedchanged(0));
    CBezelIRPen::CreateMeasurements(0, 0);
    EXPECT_EQ(0u, measurements(0, 0).GetCount());
}

struct TimeCase {
    long long firstOffset;
    long long lastOffset;
    bool coincide;
};

class CoincidingTimes : public BezelStoreTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(CoincidingTimes, DecideBothGreenAndMoveOn)
{
    Press press;
    press.firstOffset = GetParam().firstOffset;
    press.lastOffset = GetParam().lastOffset;
    press.run(1);
    EXPECT_EQ(GetParam().coincide, CBezelIRPen::JudgeIfCrossIconColorNeedchanged(1));
    EXPECT_EQ(GetParam().coincide, CBezelIRPen::JudgeIfCrossIconNeedMove(1));
}

INSTANTIATE_TEST_SUITE_P(Windows, CoincidingTimes,
                         ::testing::Values(TimeCase{1499999, 0, true}, TimeCase{1500000, 0, false},
                                           TimeCase{-1499999, 0, true}, TimeCase{-1500000, 0, false},
                                           TimeCase{0, 499999, true}, TimeCase{0, 500000, false},
                                           TimeCase{0, -499999, true}, TimeCase{0, -500000, false}));

TEST_F(BezelTrackingTest, GreenWhileHeldMovesOnlyOnceBothCamerasLift)
{
    for (int i = 0; i < 12; ++i) {
        feed(0, 1000 * i, {blob(1, 10, 100, 20, 140, 100)}, 1000 * i, {blob(2, 10, 100, 20, 140, 100)});
        EXPECT_EQ(i >= 9, CBezelIRPen::JudgeIfCrossIconColorNeedchanged(0)) << i;
        EXPECT_FALSE(CBezelIRPen::JudgeIfCrossIconNeedMove(0)) << i;
    }
    // Camera 0 lifts first: still waiting for camera 1.
    feed(0, 12000, {blob(1, 10, 100, 20, 140, 100, 0)}, 12000, {blob(2, 10, 100, 20, 140, 100)});
    EXPECT_TRUE(CBezelIRPen::JudgeIfCrossIconColorNeedchanged(0));
    EXPECT_FALSE(CBezelIRPen::JudgeIfCrossIconNeedMove(0));
    feed(0, 13000, {}, 13000, {blob(2, 10, 100, 20, 140, 100, 0)});
    EXPECT_TRUE(CBezelIRPen::JudgeIfCrossIconNeedMove(0));
}

TEST_F(BezelTrackingTest, CameraWithoutTracksDecidesNothing)
{
    for (int i = 0; i < 10; ++i)
        feed(0, 1000 * i, {blob(1, 10, 100, 20, 140, 100, i == 9 ? 0 : 1)}, 1000 * i, {});
    EXPECT_FALSE(CBezelIRPen::JudgeIfCrossIconColorNeedchanged(0));
    EXPECT_FALSE(CBezelIRPen::JudgeIfCrossIconNeedMove(0));
}

// Camera 0 has eight qualifying tracks, each in its own time window; camera 1 one track in the window
// of one of them. Only the seven brightest of camera 0 take part.
struct BrightestCase {
    const char* name;
    std::vector<int> intensities;  // camera 0's tracks in list order
    int partner;                   // the track camera 1 coincides with
    bool green;
};

class SevenBrightest : public BezelStoreTest, public ::testing::WithParamInterface<BrightestCase> {};

TEST_P(SevenBrightest, TakePartInTheDecisions)
{
    const BrightestCase& c = GetParam();
    const long long window = 10000000;
    for (size_t track = 0; track < c.intensities.size(); ++track) {
        for (int i = 0; i < 10; ++i) {
            const long long time = static_cast<long long>(track) * window + i * 1000;
            const int state = i == 9 ? 0 : 1;
            std::vector<Blob> right;
            if (static_cast<int>(track) == c.partner)
                right.push_back(blob(99, 10, 100, 20, 140, 100, state));
            feed(4, time, {blob(static_cast<int>(track) + 1, 10, 100, 20, 140, c.intensities[track], state)}, time,
                 right);
        }
    }
    EXPECT_EQ(c.green, CBezelIRPen::JudgeIfCrossIconColorNeedchanged(4));
    EXPECT_EQ(c.green, CBezelIRPen::JudgeIfCrossIconNeedMove(4));
}

INSTANTIATE_TEST_SUITE_P(
    Selection, SevenBrightest,
    ::testing::Values(BrightestCase{"SeventhBrightest", {90, 80, 70, 60, 50, 45, 41, 40}, 6, true},
                      BrightestCase{"EighthBrightest", {90, 80, 70, 60, 50, 45, 41, 40}, 7, false},
                      BrightestCase{"DimmestFirstInList", {40, 90, 80, 70, 60, 50, 45, 41}, 0, false},
                      BrightestCase{"EqualKeepsListOrderFirst", {90, 80, 70, 60, 50, 45, 41, 41}, 6, true},
                      BrightestCase{"EqualKeepsListOrderSecond", {90, 80, 70, 60, 50, 45, 41, 41}, 7, false},
                      BrightestCase{"NonQualifyingDoNotCount", {90, 80, 70, 60, 50, 45, 39, 39, 41}, 8, true}),
    [](const ::testing::TestParamInfo<BrightestCase>& info) { return std::string(info.param.name); });

TEST_F(BezelTrackingTest, IdentifierOfAnEarlierPointIsDroppedInThatCameraOnly)
{
    feed(0, 100, {blob(7, 10, 100, 20, 140, 90)}, 100, {blob(8, 10, 100, 20, 140, 90)});
    feed(2, 200, {blob(3, 300, 100, 310, 140, 90)}, 200, {});
    // Identifier 7 started a track of camera 0 at point 0; 3 one at point 2.
    feed(3, 300, {blob(4, 100, 100, 110, 140, 90), blob(7, 500, 100, 510, 140, 90), blob(3, 0, 0, 0, 0, 90)}, 300,
         {blob(7, 10, 100, 20, 140, 90)});
    ASSERT_EQ(1u, tracks(0, 3));
    EXPECT_EQ(4, CBezelIRPen::m_arrTargets[0][3][0][0].m_nId);
    ASSERT_EQ(1u, tracks(1, 3));
    EXPECT_EQ(7, CBezelIRPen::m_arrTargets[1][3][0][0].m_nId);
    // A later point does not keep an earlier one from its identifiers.
    feed(1, 400, {blob(3, 10, 100, 20, 140, 90)}, 400, {});
    EXPECT_EQ(1u, tracks(0, 1));
}

struct SpotCase {
    int colStart, colEnd, rowStart, rowEnd;
    bool dropped;
};

class FixedSpot : public BezelStoreTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(FixedSpot, NearAnEarlierMeasurementIsDroppedWhateverItsIdentifier)
{
    // An earlier point's measurement centred at column 200, row 120.
    measurements(0, 1).Add(measurement(50, 200, 120));
    const SpotCase& c = GetParam();
    feed(3, 100, {blob(77, c.colStart, c.rowStart, c.colEnd, c.rowEnd, 90)}, 100,
         {blob(78, c.colStart, c.rowStart, c.colEnd, c.rowEnd, 90)});
    EXPECT_EQ(c.dropped ? 0u : 1u, tracks(0, 3));
    EXPECT_EQ(1u, tracks(1, 3));  // the other camera's measurements are its own
    // The point of the measurement itself and earlier ones are not concerned.
    feed(1, 100, {blob(79, c.colStart, c.rowStart, c.colEnd, c.rowEnd, 90)}, 100, {});
    EXPECT_EQ(1u, tracks(0, 1));
}

INSTANTIATE_TEST_SUITE_P(Centres, FixedSpot,
                         ::testing::Values(SpotCase{196, 204, 110, 130, true},   // (200, 120)
                                           SpotCase{197, 205, 111, 131, true},   // (201, 121)
                                           SpotCase{195, 203, 109, 129, true},   // (199, 119)
                                           SpotCase{198, 206, 110, 130, false},  // (202, 120)
                                           SpotCase{196, 204, 112, 132, false},  // (200, 122)
                                           SpotCase{196, 205, 110, 131, true})); // (200, 120) truncated

TEST_F(BezelTrackingTest, MeasurementHoldsTruncatedMeansAndIsAddedOnce)
{
    // Columns start 100..109 (mean 104.5), end 111 or 112 alternately; rows 90 and 131..140.
    for (int i = 0; i < 10; ++i) {
        const int state = i == 9 ? 0 : 1;
        feed(5, 1000 + 10 * i, {blob(12, 100 + i, 90, 111 + i % 2, 131 + i, 50 + i, state)}, 2000 + 10 * i,
             {blob(13, 10, 100, 20, 140, 100, state)});
    }
    CBezelIRPen::CreateMeasurements(0, 5);
    CBezelIRPen::CreateMeasurements(0, 5);
    ASSERT_EQ(1u, measurements(0, 5).GetCount());
    const CMeasurement& m = measurements(0, 5)[0];
    EXPECT_EQ(12, m.m_nId);
    EXPECT_EQ(1000, m.m_nFirstTime);
    EXPECT_EQ(1090, m.m_nLastTime);
    EXPECT_EQ(104, m.m_nColStart);
    EXPECT_EQ(111, m.m_nColEnd);
    EXPECT_EQ(90, m.m_nRowStart);
    EXPECT_EQ(135, m.m_nRowEnd);
    EXPECT_EQ(54, m.m_nIntensity);
    EXPECT_EQ(107, m.m_nCenterCol);
    EXPECT_EQ(112, m.m_nCenterRow);
    EXPECT_EQ(0u, measurements(1, 5).GetCount());
    CBezelIRPen::CreateMeasurements(1, 5);
    EXPECT_EQ(1u, measurements(1, 5).GetCount());
}

TEST_F(BezelTrackingTest, OnlyEndedTracksBecomeMeasurements)
{
    Press held;
    held.ends = false;
    held.run(0, 1, 2);
    CBezelIRPen::CreateMeasurements(0, 0);
    EXPECT_EQ(0u, measurements(0, 0).GetCount());
    feed(0, 9000000, {blob(1, 200, kPenRowStart, 210, kPenRowEnd, 120, 0)}, 9000000, {});
    CBezelIRPen::CreateMeasurements(0, 0);
    CBezelIRPen::CreateMeasurements(1, 0);
    EXPECT_EQ(1u, measurements(0, 0).GetCount());
    EXPECT_EQ(0u, measurements(1, 0).GetCount());
}

TEST_F(BezelTrackingTest, CleaningForgetsTheGivenPointsOfBothCameras)
{
    for (int point = 0; point < 6; ++point) {
        Press press;
        press.start = point * 10000000LL;
        press.column = 20 + 50 * point;
        press.run(point, 100 + point, 200 + point);
        CBezelIRPen::CreateMeasurements(0, point);
        CBezelIRPen::CreateMeasurements(1, point);
    }
    CBezelIRPen::CleanTargetsAndMeasurements(3, 6);
    for (int point = 0; point < 6; ++point) {
        for (int camera = 0; camera < 2; ++camera) {
            EXPECT_EQ(point < 3 ? 1u : 0u, tracks(camera, point)) << camera << "/" << point;
            EXPECT_EQ(point < 3 ? 1u : 0u, measurements(camera, point).GetCount()) << camera << "/" << point;
        }
    }
    // The forgotten points take their targets again; the identifiers of point 3 are free again.
    Press again;
    again.column = 20 + 50 * 3;
    again.run(3, 103, 203);
    EXPECT_EQ(1u, tracks(0, 3));
    CBezelIRPen::CleanTargetsAndMeasurements(0, 6);
    EXPECT_EQ(0u, tracks(0, 0));
}

struct SortCase {
    std::vector<unsigned short> values;
    std::vector<unsigned short> keptValues;
    std::vector<unsigned short> keptIndices;
};

class TargetSortingCases : public ::testing::TestWithParam<SortCase> {};

TEST_P(TargetSortingCases, KeepsTheSevenLargestInDescendingOrder)
{
    std::vector<unsigned short> values = GetParam().values;
    std::vector<unsigned short> indices(values.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<unsigned short>(i);
    unsigned short count = static_cast<unsigned short>(values.size());
    CBezelIRPen::TargetSorting(count, values.data(), indices.data());
    ASSERT_EQ(GetParam().keptValues.size(), count);
    EXPECT_EQ(GetParam().keptValues, std::vector<unsigned short>(values.begin(), values.begin() + count));
    EXPECT_EQ(GetParam().keptIndices, std::vector<unsigned short>(indices.begin(), indices.begin() + count));
}

INSTANTIATE_TEST_SUITE_P(
    Values, TargetSortingCases,
    ::testing::Values(SortCase{{}, {}, {}}, SortCase{{5}, {5}, {0}}, SortCase{{1, 3, 2}, {3, 2, 1}, {1, 2, 0}},
                      SortCase{{10, 80, 20, 70, 30, 60, 40, 50}, {80, 70, 60, 50, 40, 30, 20}, {1, 3, 5, 7, 6, 4, 2}},
                      SortCase{{7, 9, 7, 9, 7}, {9, 9, 7, 7, 7}, {1, 3, 0, 2, 4}},
                      SortCase{{65535, 0, 40000, 1, 2, 3, 4, 5, 6}, {65535, 40000, 6, 5, 4, 3, 2}, {0, 2, 8, 7, 6, 5, 4}}));

}  // namespace
