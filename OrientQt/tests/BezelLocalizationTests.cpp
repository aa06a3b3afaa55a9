// The cleaning after the last target: recurring spots, the bezel row, its cost, decoys, the pen
// position per point, the time association and the points left without measurement.
#include "BezelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace bezel_test;

const short kRows = 256;
const short kBand = 40;

class BezelLocalizationTest : public BezelStoreTest {
protected:
    // Every point of the camera gets the measurement.
    static void everywhere(int camera, const CMeasurement& m, int points = 6)
    {
        for (int p = 0; p < points; ++p)
            measurements(camera, p).Add(m);
    }
    static std::vector<int> centreColumns(int camera, int point)
    {
        std::vector<int> columns;
        for (unsigned i = 0; i < measurements(camera, point).GetCount(); ++i)
            columns.push_back(measurements(camera, point)[i].m_nCenterCol);
        return columns;
    }
};

TEST_F(BezelLocalizationTest, RecurringSpotsGoFromEveryPointTheyAreOn)
{
    measurements(0, 2).Add(measurement(1, 200, 120));
    measurements(0, 5).Add(measurement(2, 201, 119));
    measurements(0, 1).Add(measurement(3, 300, 120));
    // Two recurring spots one after the other at point 0; point 3 has two near the first.
    measurements(0, 0).Add(measurement(4, 100, 110));
    measurements(0, 0).Add(measurement(5, 400, 110));
    measurements(0, 3).Add(measurement(6, 100, 111));
    measurements(0, 3).Add(measurement(7, 101, 110));
    measurements(0, 4).Add(measurement(8, 401, 110));
    measurements(0, 4).Add(measurement(9, 403, 110));
    // Camera 1 has the first spot at one point only.
    measurements(1, 2).Add(measurement(10, 200, 120));

    CBezelIRPen::SmoothMeasurements(6);

    EXPECT_EQ(std::vector<int>{}, centreColumns(0, 0));
    EXPECT_EQ(std::vector<int>{300}, centreColumns(0, 1));
    EXPECT_EQ(std::vector<int>{}, centreColumns(0, 2));
    EXPECT_EQ(std::vector<int>{101}, centreColumns(0, 3));
    EXPECT_EQ(std::vector<int>{403}, centreColumns(0, 4));
    EXPECT_EQ(std::vector<int>{}, centreColumns(0, 5));
    EXPECT_EQ(std::vector<int>{200}, centreColumns(1, 2));
}

TEST_F(BezelLocalizationTest, SpotsTwoApartDoNotRecur)
{
    measurements(0, 0).Add(measurement(1, 200, 120));
    measurements(0, 1).Add(measurement(2, 202, 120));
    measurements(0, 2).Add(measurement(3, 200, 122));
    // Beyond the points looked at.
    measurements(0, 3).Add(measurement(4, 200, 120));
    CBezelIRPen::SmoothMeasurements(3);
    EXPECT_EQ(1u, measurements(0, 0).GetCount());
    EXPECT_EQ(1u, measurements(0, 1).GetCount());
    EXPECT_EQ(1u, measurements(0, 2).GetCount());
    EXPECT_EQ(1u, measurements(0, 3).GetCount());
}

struct RowsCase {
    int rowStart, rowEnd;
    int first, last;  // first > last: none
};

class CompatibleRowsCases : public ::testing::TestWithParam<RowsCase> {};

TEST_P(CompatibleRowsCases, MarkWhereABandFitsTheTargetOrTheTargetFitsTheBand)
{
    int first = -1, last = -1;
    CBezelIRPen::CompatibleRows(measurement(1, 100, 100, 100, GetParam().rowStart, GetParam().rowEnd), kRows, kBand,
                                first, last);
    if (GetParam().first > GetParam().last) {
        EXPECT_GT(first, last);
        return;
    }
    EXPECT_EQ(GetParam().first, first);
    EXPECT_EQ(GetParam().last, last);
}

INSTANTIATE_TEST_SUITE_P(Targets, CompatibleRowsCases,
                         ::testing::Values(RowsCase{100, 160, 100, 120}, RowsCase{100, 120, 80, 100},
                                           RowsCase{10, 30, 1, 10}, RowsCase{100, 140, 100, 100},
                                           RowsCase{100, 141, 100, 101}, RowsCase{0, 20, 1, 0},
                                           RowsCase{240, 300, 240, 255}));

// Camera 1's target lies ten rows lower than camera 0's.
struct BezelRowCase {
    const char* name;
    int rowStart, rowEnd;
    int bezelRow0, bezelRow1;
};

class BezelRowCases : public BezelLocalizationTest, public ::testing::WithParamInterface<BezelRowCase> {};

TEST_P(BezelRowCases, IsTheMiddleOfTheBestCommonRows)
{
    everywhere(0, measurement(1, 100, 100, 90, GetParam().rowStart, GetParam().rowEnd));
    everywhere(1, measurement(2, 100, 100, 90, GetParam().rowStart + 10, GetParam().rowEnd + 10));
    unsigned short rows[2] = {7, 7};
    CBezelIRPen::BezelLocalization(rows, 6, kRows, kBand);
    EXPECT_EQ(GetParam().bezelRow0, rows[0]);
    EXPECT_EQ(GetParam().bezelRow1, rows[1]);
}

INSTANTIATE_TEST_SUITE_P(Rows, BezelRowCases,
                         ::testing::Values(BezelRowCase{"FiveRows", 90, 134, 92, 102},
                                           BezelRowCase{"FourRows", 90, 133, 92, 102},
                                           BezelRowCase{"OneRow", 90, 130, 90, 100},
                                           // Rows 200..220 and 210..230 are common; the band starts at
                                           // 217 at the latest.
                                           BezelRowCase{"CappedAtSMinusWPlusOne", 200, 260, 209, 214}),
    [](const ::testing::TestParamInfo<BezelRowCase>& info) { return std::string(info.param.name); });

TEST_F(BezelLocalizationTest, RowsThatAreNotCommonCostNothing)
{
    // Point 0 suits rows 90..94 (dim) and 100..104 (bright); point 1 rows 90..104.
    measurements(0, 0).Add(measurement(1, 100, 112, 100, 90, 134));
    measurements(0, 0).Add(measurement(2, 200, 122, 200, 100, 144));
    measurements(0, 1).Add(measurement(3, 300, 117, 50, 90, 144));
    unsigned short rows[2] = {0, 0};
    CBezelIRPen::BezelLocalization(rows, 2, kRows, kBand);
    EXPECT_EQ(102, rows[0]);
    // Camera 1 has no measurements: no common row.
    EXPECT_EQ(0, rows[1]);
}

TEST_F(BezelLocalizationTest, CameraWithoutCommonRowsLeavesItselfAndTheNextAtZero)
{
    everywhere(0, measurement(1, 100, 110, 90, 90, 130), 5);  // point 5 has nothing
    everywhere(1, measurement(2, 100, 110, 90, 90, 130));
    unsigned short rows[2] = {7, 7};
    CBezelIRPen::BezelLocalization(rows, 6, kRows, kBand);
    EXPECT_EQ(0, rows[0]);
    EXPECT_EQ(0, rows[1]);
    // Without point 5 both cameras find their row.
    CBezelIRPen::BezelLocalization(rows, 5, kRows, kBand);
    EXPECT_EQ(90, rows[0]);
    EXPECT_EQ(90, rows[1]);
}

TEST_F(BezelLocalizationTest, CostIsTheWeightedMeanIntensityPerPointAdded)
{
    // Point 0: a target inside the band (100..120) and one that the band lies inside (80..140).
    measurements(1, 0).Add(measurement(1, 100, 110, 100, 100, 120));
    measurements(1, 0).Add(measurement(2, 200, 110, 200, 80, 140));
    // Point 1: one target of 100..120, intensity 60.
    measurements(1, 1).Add(measurement(3, 300, 110, 60, 100, 120));
    std::vector<int> cost(kRows, 5);
    CBezelIRPen::CalCostFunction(1, cost.data(), 2, kRows, kBand, 80, 102);
    // Row 90: weights 4·11·10 / 20² = 1.1 and 1: (110 + 200) / 2.1 = 147; point 1: 60 · 1.1 / 1.1,
    // just below 60 in double.
    EXPECT_EQ(5 + 147 + 59, cost[90]);
    // Row 80: only the large target (the small one ends past the band); point 1 not at all.
    EXPECT_EQ(5 + 200, cost[80]);
    // Row 100: weights 4·1·20 / 400 = 0.2 and 1: 220 / 1.2 = 183; point 1: 60.
    EXPECT_EQ(5 + 183 + 60, cost[100]);
    // Row 101: the small target starts before the band; the large still spans it.
    EXPECT_EQ(5 + 200, cost[101]);
    // Row 102: partial overlaps only.
    EXPECT_EQ(5, cost[102]);
    // Outside first..last nothing is added.
    EXPECT_EQ(5, cost[79]);
    EXPECT_EQ(5, cost[103]);
}

struct DecoyCase {
    const char* name;
    int camera, point;
    int rowStart, rowEnd, centreRow;
    bool kept;
};

class DecoyCases : public BezelLocalizationTest, public ::testing::WithParamInterface<DecoyCase> {};

TEST_P(DecoyCases, KeepOnlyWhatTheBandHolds)
{
    const DecoyCase& c = GetParam();
    measurements(c.camera, c.point).Add(measurement(1, 100, c.centreRow, 90, c.rowStart, c.rowEnd));
    measurements(c.camera, c.point).Add(measurement(2, 150, c.centreRow, 90, c.rowStart, c.rowEnd));
    // Bands 100..140 for camera 0, 120..160 for camera 1.
    unsigned short rows[2] = {100, 120};
    CBezelIRPen::EliminateDecoys(6, rows, kBand);
    EXPECT_EQ(c.kept ? 2u : 0u, measurements(c.camera, c.point).GetCount());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DecoyCases,
    ::testing::Values(DecoyCase{"LeftTopSpanning", 0, 0, 90, 150, 160, true},
                      DecoyCase{"LeftTopSpanningExactly", 0, 0, 100, 140, 99, true},
                      DecoyCase{"LeftTopShort", 0, 0, 101, 150, 160, false},
                      DecoyCase{"LeftTopShortCentred", 0, 0, 105, 150, 127, true},
                      DecoyCase{"RightTopSpanning", 1, 4, 110, 170, 50, true},
                      DecoyCase{"RightTopLeftTargetSpanning", 1, 0, 110, 170, 50, false},
                      DecoyCase{"LeftTopRightTargetSpanning", 0, 4, 90, 150, 160, false},
                      DecoyCase{"CentreAtBandEnd", 0, 2, 130, 150, 140, true},
                      DecoyCase{"CentrePastBandEnd", 0, 2, 130, 152, 141, false},
                      DecoyCase{"CentreAtBezelRow", 0, 2, 90, 110, 100, true},
                      DecoyCase{"CentreAboveBezelRow", 0, 2, 90, 108, 99, false},
                      DecoyCase{"RightCentreAtBandEnd", 1, 3, 150, 170, 160, true}),
    [](const ::testing::TestParamInfo<DecoyCase>& info) { return std::string(info.param.name); });

TEST_F(BezelLocalizationTest, PenPositionIsTheBrightestStrictlyInsideTheBandOrTheLastOneChosen)
{
    // Camera 0, band 100..140.
    measurements(0, 0).Add(measurement(1, 310, 140, 200));  // at the band's end: never chosen
    measurements(0, 0).Add(measurement(2, 300, 120, 100));
    measurements(0, 1).Add(measurement(3, 280, 101, 50));
    measurements(0, 2).Add(measurement(4, 250, 130, 90));
    measurements(0, 3).Add(measurement(5, 240, 100, 90));  // at the bezel row: never chosen
    measurements(0, 3).Add(measurement(6, 230, 145, 95));
    // Eight in the band: the brightest is the last one listed.
    for (int i = 0; i < 8; ++i)
        measurements(0, 4).Add(measurement(10 + i, 100 + 10 * i, 110 + i, 60 + i));
    // Camera 1, band 120..160: point 0 has nothing, point 1 its pen.
    measurements(1, 1).Add(measurement(20, 400, 150, 80));
    measurements(1, 1).Add(measurement(21, 410, 155, 90));

    unsigned short rows[2] = {100, 120};
    double rows0[6], rows1[6], cols0[6], cols1[6];
    CBezelIRPen::ChooseBezelPoints(6, rows, kBand, rows0, rows1, cols0, cols1);

    EXPECT_EQ((std::vector<double>{120, 101, 130, 130, 117, 117}), std::vector<double>(rows0, rows0 + 6));
    EXPECT_EQ((std::vector<double>{300, 280, 250, 250, 170, 170}), std::vector<double>(cols0, cols0 + 6));
    EXPECT_EQ((std::vector<double>{117, 155, 155, 155, 155, 155}), std::vector<double>(rows1, rows1 + 6));
    EXPECT_EQ((std::vector<double>{170, 410, 410, 410, 410, 410}), std::vector<double>(cols1, cols1 + 6));
}

TEST_F(BezelLocalizationTest, NothingInTheBandAnywhereGivesZero)
{
    measurements(0, 0).Add(measurement(1, 300, 60, 100));
    unsigned short rows[2] = {100, 100};
    double rows0[2] = {9, 9}, rows1[2] = {9, 9}, cols0[2] = {9, 9}, cols1[2] = {9, 9};
    CBezelIRPen::ChooseBezelPoints(2, rows, kBand, rows0, rows1, cols0, cols1);
    EXPECT_EQ(0.0, rows0[0]);
    EXPECT_EQ(0.0, cols0[1]);
    EXPECT_EQ(0.0, rows1[1]);
    EXPECT_EQ(0.0, cols1[0]);
}

struct TimesCase {
    long long firstDifference;
    long long lastDifference;
    bool kept;
};

class AssociationCases : public BezelLocalizationTest, public ::testing::WithParamInterface<TimesCase> {};

TEST_P(AssociationCases, KeepsWhatTheOtherCameraSawAtTheSameTime)
{
    const long long first = 40000000, last = 41000000;
    measurements(0, 3).Add(measurement(1, 100, 120, 90, -1, -1, first, last));
    measurements(1, 3).Add(measurement(2, 100, 120, 90, -1, -1, first + GetParam().firstDifference,
                                       last + GetParam().lastDifference));
    CBezelIRPen::AssociateMeasurements(6);
    EXPECT_EQ(GetParam().kept ? 1u : 0u, measurements(0, 3).GetCount());
    EXPECT_EQ(GetParam().kept ? 1u : 0u, measurements(1, 3).GetCount());
}

INSTANTIATE_TEST_SUITE_P(Times, AssociationCases,
                         ::testing::Values(TimesCase{1499999, 900000000, true}, TimesCase{-1499999, -900000000, true},
                                           TimesCase{1500000, 499999, true}, TimesCase{-1500000, -499999, true},
                                           TimesCase{1500000, 500000, false}, TimesCase{-1500000, -500000, false},
                                           TimesCase{0, 0, true}));

TEST_F(BezelLocalizationTest, AssociationLooksAtTheSamePointOnly)
{
    measurements(0, 1).Add(measurement(1, 100, 120, 90, -1, -1, 1000, 2000));
    measurements(1, 1).Add(measurement(2, 100, 120, 90, -1, -1, 1000, 2000));
    measurements(0, 2).Add(measurement(3, 100, 120, 90, -1, -1, 1000, 2000));
    measurements(1, 0).Add(measurement(4, 100, 120, 90, -1, -1, 1000, 2000));
    CBezelIRPen::AssociateMeasurements(6);
    EXPECT_EQ(1u, measurements(0, 1).GetCount());
    EXPECT_EQ(1u, measurements(1, 1).GetCount());
    EXPECT_EQ(0u, measurements(0, 2).GetCount());
    EXPECT_EQ(0u, measurements(1, 0).GetCount());
}

TEST_F(BezelLocalizationTest, PointsWithoutMeasurementAreListedOneBased)
{
    for (int p = 0; p < 6; ++p) {
        if (p != 2 && p != 5)
            measurements(0, p).Add(measurement(p, 100, 120));
        if (p != 1)
            measurements(1, p).Add(measurement(p, 100, 120));
    }
    CAtlArray<unsigned char> invalid[2];
    invalid[1].Add(9);
    CBezelIRPen::CheckInvalidMeasurements(6, invalid);
    ASSERT_EQ(2u, invalid[0].GetCount());
    EXPECT_EQ(3, invalid[0][0]);
    EXPECT_EQ(6, invalid[0][1]);
    ASSERT_EQ(2u, invalid[1].GetCount());
    EXPECT_EQ(9, invalid[1][0]);
    EXPECT_EQ(2, invalid[1][1]);
}

}  // namespace
