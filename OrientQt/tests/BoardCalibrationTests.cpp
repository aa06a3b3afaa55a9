// The combination search of the two-camera board: the combination tables, their limit and
// near-duplicates, the coefficient check, and whole calibrations of a synthetic board, from
// measurements and from the reports a pen, decoys and a fixed reflection give.
#include "BezelTestSupport.h"
#include "CameraModelSupport.h"
#include "Triangulation/DDUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace bezel_test;
using two_camera_board::Board;
using two_camera_board::Camera;

class BoardCalibrationTest : public BezelStoreTest {
protected:
    static std::vector<unsigned short> row(const CCombinationTable& table, uint64_t index)
    {
        return std::vector<unsigned short>(table.Row(index), table.Row(index) + table.width);
    }
    static CCombinationTable tableOf(const std::vector<std::vector<unsigned short>>& rows)
    {
        CCombinationTable table;
        table.width = 6;
        for (const auto& r : rows)
            table.values.insert(table.values.end(), r.begin(), r.end());
        return table;
    }
};

TEST_F(BoardCalibrationTest, CombinationsRunThroughEveryChoiceLastPointFastest)
{
    measurements(0, 0).Add(measurement(1, 10, 120));
    measurements(0, 0).Add(measurement(2, 11, 120));
    for (int p = 1; p < 5; ++p)
        measurements(0, p).Add(measurement(3, 20 * p, 120));
    measurements(0, 5).Add(measurement(4, 50, 120));
    measurements(0, 5).Add(measurement(5, 51, 120));
    measurements(0, 5).Add(measurement(6, 52, 120));
    for (int p = 0; p < 6; ++p)
        measurements(1, p).Add(measurement(7, 300 + p, 120));

    CCombinationTable table[2];
    CBezelIRPen::GenerateCombinationData(6, table);
    ASSERT_EQ(6u, table[0].Rows());
    EXPECT_EQ((std::vector<unsigned short>{10, 20, 40, 60, 80, 50}), row(table[0], 0));
    EXPECT_EQ((std::vector<unsigned short>{10, 20, 40, 60, 80, 51}), row(table[0], 1));
    EXPECT_EQ((std::vector<unsigned short>{10, 20, 40, 60, 80, 52}), row(table[0], 2));
    EXPECT_EQ((std::vector<unsigned short>{11, 20, 40, 60, 80, 50}), row(table[0], 3));
    EXPECT_EQ((std::vector<unsigned short>{11, 20, 40, 60, 80, 52}), row(table[0], 5));
    ASSERT_EQ(1u, table[1].Rows());
    EXPECT_EQ((std::vector<unsigned short>{300, 301, 302, 303, 304, 305}), row(table[1], 0));

    // Defined for six points only.
    CCombinationTable other[2];
    CBezelIRPen::GenerateCombinationData(5, other);
    EXPECT_EQ(0u, other[0].Rows());
    EXPECT_EQ(0u, other[1].Rows());
}

TEST_F(BoardCalibrationTest, RowsWithinOneOfAKeptRowEverywhereCountOnce)
{
    CCombinationTable table[2] = {
        tableOf({{100, 200, 300, 400, 500, 600},
                 {101, 201, 301, 401, 501, 601},    // within 1 of row 0
                 {100, 200, 300, 402, 500, 600},    // 2 apart in one column: kept
                 {99, 199, 299, 401, 499, 599},     // within 1 of rows 0 and 2
                 {102, 201, 301, 401, 501, 601},    // within 1 of none
                 {100, 200, 300, 400, 500, 600}}),  // equal to row 0
        tableOf({{5, 5, 5, 5, 5, 5}, {7, 5, 5, 5, 5, 5}, {6, 6, 6, 6, 6, 6}}),
    };
    uint64_t totals[2] = {0, 0};
    CBezelIRPen::EliminateDuplicateCombinations(6, totals, table);
    ASSERT_EQ(3u, totals[0]);
    ASSERT_EQ(3u, table[0].Rows());
    EXPECT_EQ((std::vector<unsigned short>{100, 200, 300, 400, 500, 600}), row(table[0], 0));
    EXPECT_EQ((std::vector<unsigned short>{100, 200, 300, 402, 500, 600}), row(table[0], 1));
    EXPECT_EQ((std::vector<unsigned short>{102, 201, 301, 401, 501, 601}), row(table[0], 2));
    // A row near two kept rows is one more duplicate.
    ASSERT_EQ(2u, totals[1]);
    EXPECT_EQ((std::vector<unsigned short>{7, 5, 5, 5, 5, 5}), row(table[1], 1));
}

TEST_F(BoardCalibrationTest, CombinationCountsAreNotCutTo16Bits)
{
    for (int p = 0; p < 6; ++p)
        for (int i = 0; i < 7; ++i)
            measurements(0, p).Add(measurement(p * 10 + i, 10 * i + p, 120, 100 + i));
    uint64_t total = 1;
    CBezelIRPen::CalculateTotalNumCombinations(0, 6, total);
    EXPECT_EQ(117649u, total);
    total = 3;
    CBezelIRPen::CalculateTotalNumCombinations(1, 6, total);
    EXPECT_EQ(0u, total);
}

TEST_F(BoardCalibrationTest, TooManyCombinationsDropTheDimmestOfTheFullestPoints)
{
    const int intensities[7] = {50, 90, 10, 70, 20, 30, 60};
    for (int p = 0; p < 6; ++p)
        for (int i = 0; i < 7; ++i)
            measurements(0, p).Add(measurement(p * 10 + i, 10 * i + p, 120, intensities[i]));
    for (int p = 0; p < 6; ++p)
        for (int i = 0; i < 6; ++i)
            measurements(1, p).Add(measurement(p * 10 + i, 10 * i + p, 120, 100));

    CBezelIRPen::LimitCombinations(0, 6);
    CBezelIRPen::LimitCombinations(1, 6);

    // 6 · 6 · 6 · 6 · 7 · 7 = 63,504 is the first product that fits.
    const unsigned counts[6] = {6, 6, 6, 6, 7, 7};
    for (int p = 0; p < 6; ++p) {
        ASSERT_EQ(counts[p], measurements(0, p).GetCount()) << p;
        for (unsigned i = 0; i < measurements(0, p).GetCount(); ++i)
            EXPECT_NE(p < 4 ? 10 : -1, measurements(0, p)[i].m_nIntensity) << p;
        EXPECT_EQ(6u, measurements(1, p).GetCount()) << p;  // 46,656 fits already
    }
    CCombinationTable table[2];
    CBezelIRPen::GenerateCombinationData(6, table);
    EXPECT_EQ(63504u, table[0].Rows());
    EXPECT_EQ(46656u, table[1].Rows());
}

struct CoefficientCase {
    const char* name;
    int camera;
    int index;
    double value;
    bool usable;
};

class CoefficientCheck : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P(CoefficientCheck, NeedsEveryOneAtLeastTheSinglePrecisionTenthMillionth)
{
    double coefficients[2][6] = {{0.5, -0.25, 300, 1e-3, -2e-3, 1}, {0.4, 0.3, -200, -1e-3, 3e-3, 1}};
    coefficients[GetParam().camera][GetParam().index] = GetParam().value;
    EXPECT_EQ(GetParam().usable, CBezelIRPen::CoefficientsUsable(coefficients[0], coefficients[1]));
}

INSTANTIATE_TEST_SUITE_P(Values, CoefficientCheck,
                         ::testing::Values(CoefficientCase{"AllLarge", 0, 0, 0.5, true},
                                           CoefficientCase{"ZeroInCamera0", 0, 3, 0.0, false},
                                           CoefficientCase{"ZeroInCamera1", 1, 5, 0.0, false},
                                           CoefficientCase{"SinglePrecisionLimit", 1, 1, -1e-7f, true},
                                           CoefficientCase{"DoubleTenthMillionth", 0, 4, 1e-7, false},
                                           CoefficientCase{"Negative", 1, 2, -0.9e-7, false}),
                         [](const ::testing::TestParamInfo<CoefficientCase>& info) {
                             return std::string(info.param.name);
                         });

// The synthetic board's pen measurements at the six targets, with extra measurements of the given
// columns beside them.
class SyntheticBoardTest : public BoardCalibrationTest {
protected:
    Board board;
    double boardX[6], boardY[6];

    void SetUp() override
    {
        BoardCalibrationTest::SetUp();
        for (int k = 0; k < 6; ++k) {
            boardX[k] = board.targets[k].x;
            boardY[k] = board.targets[k].y;
        }
    }

    int penColumn(int camera, int k) const
    {
        return board.cameras[camera].sensorColumn(board.targets[k].x, board.targets[k].y);
    }
    double undistortedPenColumn(int camera, int k) const
    {
        const Camera& c = board.cameras[camera];
        float k3[3] = {c.lens.k[0], c.lens.k[1], c.lens.k[2]};
        double out = 0;
        DDUtility::undistortion(static_cast<float>(penColumn(camera, k)), c.lens.centre, c.lens.focal, k3, out);
        return out;
    }

    bool calibrate(double* cols0, double* cols1, double* coefficients0, double* coefficients1)
    {
        Camera& c0 = board.cameras[0];
        Camera& c1 = board.cameras[1];
        return CBezelIRPen::BoardCalibration(6, c0.lens.k, c1.lens.k, c0.lens.focal, c1.lens.focal, c0.lens.centre,
                                             c1.lens.centre, boardX, boardY, cols0, cols1, coefficients0,
                                             coefficients1);
    }

    // The coefficients give every target's undistorted pen column within half a column, and the
    // columns written are the pen's.
    void expectPenFound(const double* cols0, const double* cols1, const double* coefficients0,
                        const double* coefficients1) const
    {
        const double* columns[2] = {cols0, cols1};
        const double* coefficients[2] = {coefficients0, coefficients1};
        for (int camera = 0; camera < 2; ++camera) {
            for (int k = 0; k < 6; ++k) {
                const double x = board.targets[k].x, y = board.targets[k].y;
                EXPECT_NEAR(undistortedPenColumn(camera, k), columns[camera][k], 1e-9) << camera << "/" << k;
                EXPECT_NEAR(board.cameras[camera].idealColumn(x, y),
                            camera_model::projectColumn(coefficients[camera], x, y), 0.5)
                    << camera << "/" << k;
            }
        }
    }
};

TEST_F(SyntheticBoardTest, SearchFindsThePenAmongDecoysAndMapsTheTargetsBack)
{
    // Decoys off the pen by amounts no camera's projection explains (a shift of every column alike,
    // or any other map of the image line, would look like a camera of its own).
    const int offsets[2][6] = {{90, -130, 57, -45, 160, -75}, {-110, 70, 140, -60, 95, -150}};
    for (int camera = 0; camera < 2; ++camera) {
        for (int k = 0; k < 6; ++k) {
            // A decoy first, brighter than the pen at points 1 and 4, then the pen, and a decoy near
            // the pen's column at point 2.
            const int decoy = ((penColumn(camera, k) + offsets[camera][k]) % 640 + 640) % 640;
            measurements(camera, k).Add(measurement(1, decoy, 120, k == 1 || k == 4 ? 250 : 80));
            measurements(camera, k).Add(measurement(2, penColumn(camera, k), 120, 200));
            if (k == 2)
                measurements(camera, k).Add(measurement(3, penColumn(camera, k) + 25, 120, 150));
        }
    }
    double cols0[6] = {}, cols1[6] = {}, coefficients0[6] = {}, coefficients1[6] = {};
    ASSERT_TRUE(calibrate(cols0, cols1, coefficients0, coefficients1));
    expectPenFound(cols0, cols1, coefficients0, coefficients1);
    // The measurements left are the brightest first.
    EXPECT_EQ(200, measurements(0, 0)[0].m_nIntensity);
    EXPECT_EQ(250, measurements(0, 1)[0].m_nIntensity);
    EXPECT_EQ(150, measurements(1, 2)[1].m_nIntensity);
}

TEST_F(SyntheticBoardTest, EqualErrorsKeepTheEarliestPair)
{
    // Camera 0 without distortion and the targets where both cameras see them at whole columns: the
    // pen's row maps the targets back exactly, and so does the row of every column shifted alike
    // (a camera of its own). Of the two equal errors the earlier row, the brighter pen's, stays.
    Camera& c0 = board.cameras[0];
    c0.lens.k[0] = c0.lens.k[1] = c0.lens.k[2] = 0.0f;
    for (int k = 0; k < 6; ++k) {
        board.targets[k] = board.onWholeColumns(board.targets[k].x, board.targets[k].y);
        boardX[k] = board.targets[k].x;
        boardY[k] = board.targets[k].y;
    }
    const int shift = 40;
    for (int k = 0; k < 6; ++k) {
        measurements(0, k).Add(measurement(1, penColumn(0, k) + shift, 120, 100));
        measurements(0, k).Add(measurement(2, penColumn(0, k), 120, 200));
        measurements(1, k).Add(measurement(1, penColumn(1, k), 120, 200));
    }
    double cols0[6] = {}, cols1[6] = {}, coefficients0[6] = {}, coefficients1[6] = {};
    ASSERT_TRUE(calibrate(cols0, cols1, coefficients0, coefficients1));
    expectPenFound(cols0, cols1, coefficients0, coefficients1);
}

TEST_F(SyntheticBoardTest, NothingSolvableLeavesTheOutputsAsTheyWere)
{
    // Every point at the same column: no camera can be normalised.
    for (int camera = 0; camera < 2; ++camera)
        for (int k = 0; k < 6; ++k)
            measurements(camera, k).Add(measurement(1, 300, 120, 100));
    double cols0[6] = {1, 2, 3, 4, 5, 6}, cols1[6] = {1, 2, 3, 4, 5, 6};
    double coefficients0[6] = {1, 1, 1, 1, 1, 1}, coefficients1[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(calibrate(cols0, cols1, coefficients0, coefficients1));
    EXPECT_EQ(3.0, cols0[2]);
    EXPECT_EQ(6.0, cols1[5]);
    EXPECT_EQ(1.0, coefficients0[0]);
    EXPECT_EQ(1.0, coefficients1[5]);
}

TEST_F(SyntheticBoardTest, PointWithoutMeasurementOrOtherCountsSolveNothing)
{
    for (int camera = 0; camera < 2; ++camera)
        for (int k = 0; k < 6; ++k)
            if (camera == 0 || k != 3)
                measurements(camera, k).Add(measurement(1, penColumn(camera, k), 120, 100));
    double cols0[6] = {}, cols1[6] = {}, coefficients0[6] = {}, coefficients1[6] = {};
    EXPECT_FALSE(calibrate(cols0, cols1, coefficients0, coefficients1));
    measurements(1, 3).Add(measurement(1, penColumn(1, 3), 120, 100));
    Camera& c0 = board.cameras[0];
    Camera& c1 = board.cameras[1];
    EXPECT_FALSE(CBezelIRPen::BoardCalibration(5, c0.lens.k, c1.lens.k, c0.lens.focal, c1.lens.focal,
                                               c0.lens.centre, c1.lens.centre, boardX, boardY, cols0, cols1,
                                               coefficients0, coefficients1));
    EXPECT_TRUE(calibrate(cols0, cols1, coefficients0, coefficients1));
    expectPenFound(cols0, cols1, coefficients0, coefficients1);
}

// The whole road of the advanced calibration on the synthetic board: per target the reports of a pen
// held for 15 reports in both cameras, a second blob that both cameras see at another board place,
// a fixed reflection in camera 1, blobs above the band, a blob camera 0 saw seconds before and a dim
// one; then the final processing and the search.
class AdvancedRoadTest : public SyntheticBoardTest {
protected:
    static const int kReports = 15;
    static const long long kStep = 20000;
    static const long long kCameraOffset = 7000;

    Blob penBlob(int camera, int k, int state) const
    {
        Blob b = board.cameras[camera].blobAt(board.targets[k].x, board.targets[k].y, 1000 * (camera + 1) + k, 200);
        b.state = static_cast<uint8_t>(state);
        return b;
    }
    // Where the other hand rests while the pen is at target k. Places that follow the targets through
    // a projective map would make a calibration of their own.
    static two_camera_board::Point handAt(int k)
    {
        const two_camera_board::Point places[6] = {{2900, 2100}, {1300, 900}, {3300, 3000},
                                                   {700, 2200},  {1800, 3500}, {2500, 1200}};
        return places[k];
    }

    // Runs one target as the dialog does; the number of the report after which it moved on (-1: never).
    int touch(int k)
    {
        const long long base = 20000000LL * (k + 1);
        if (k == 2) {
            // Seen by camera 0 alone, seconds before the pen.
            for (int i = 0; i < 12; ++i)
                feed(k, base - 3000000 + i * kStep,
                     {Camera::spot(520, board.cameras[0].bezelRow + 20, 3, 6, 7000, 180, i == 11 ? 0 : 1)}, 0, {});
            EXPECT_FALSE(CBezelIRPen::JudgeIfCrossIconColorNeedchanged(k));
        }
        for (int i = 0; i < kReports; ++i) {
            const int state = i == kReports - 1 ? 0 : 1;
            std::vector<Blob> blobs[2];
            for (int camera = 0; camera < 2; ++camera) {
                const Camera& c = board.cameras[camera];
                blobs[camera].push_back(penBlob(camera, k, state));
                Blob hand = c.blobAt(handAt(k).x, handAt(k).y, 3000 + 1000 * camera + k, 120);
                hand.state = static_cast<uint8_t>(state);
                blobs[camera].push_back(hand);
            }
            blobs[0].push_back(Camera::spot(40 + 50 * k, board.cameras[0].bezelRow + 20, 3, 6, 8000 + k, 30, state));
            if (k == 1 || k == 3)
                blobs[0].push_back(Camera::spot(450 + 30 * k, 70, 4, 5, 5000 + k, 150, state));
            blobs[1].push_back(Camera::spot(150, board.cameras[1].bezelRow + 20, 3, 6, 6000 + k, 140, state));

            const long long time = base + i * kStep;
            feed(k, time, blobs[0], time + kCameraOffset, blobs[1]);
            if (!CBezelIRPen::JudgeIfCrossIconColorNeedchanged(k)) {
                EXPECT_LT(i, 9) << "target " << k;
                continue;
            }
            EXPECT_GE(i, 9) << "target " << k;
            if (!CBezelIRPen::JudgeIfCrossIconNeedMove(k))
                continue;
            CBezelIRPen::CreateMeasurements(0, k);
            CBezelIRPen::CreateMeasurements(1, k);
            return i;
        }
        return -1;
    }
};

TEST_F(AdvancedRoadTest, CoefficientsPredictThePenAlthoughDecoysWereSeen)
{
    // The decoys must not sit on the pen's columns for the test to mean anything.
    for (int k = 0; k < 6; ++k)
        for (int camera = 0; camera < 2; ++camera)
            ASSERT_GT(std::abs(penColumn(camera, k) -
                               board.cameras[camera].sensorColumn(handAt(k).x, handAt(k).y)), 5);
    // Nor may the pen sit at a place it or the reflection took at an earlier target.
    for (int camera = 0; camera < 2; ++camera) {
        for (int k = 0; k < 6; ++k) {
            for (int earlier = 0; earlier < k; ++earlier)
                ASSERT_GT(std::abs(penColumn(camera, k) - penColumn(camera, earlier)), 1) << camera << "/" << k;
            ASSERT_GT(std::abs(penColumn(1, k) - 150), 5);
        }
    }

    for (int k = 0; k < 6; ++k)
        ASSERT_EQ(kReports - 1, touch(k)) << "target " << k;
    // The reflection became a measurement at the first target only; the blobs above the band at
    // targets 1 and 3, the early blob at target 2.
    EXPECT_EQ(3u, measurements(1, 0).GetCount());
    EXPECT_EQ(2u, measurements(1, 1).GetCount());
    EXPECT_EQ(3u, measurements(0, 1).GetCount());
    EXPECT_EQ(3u, measurements(0, 2).GetCount());

    CBezelIRPen::SmoothMeasurements(6);
    unsigned short bezelRows[2] = {0, 0};
    CBezelIRPen::BezelLocalization(bezelRows, 6, 256, 40);
    // The pen, in the middle of the true band, lies strictly inside the band found.
    for (int camera = 0; camera < 2; ++camera) {
        EXPECT_GT(bezelRows[camera], board.cameras[camera].bezelRow - 20) << camera;
        EXPECT_LT(bezelRows[camera], board.cameras[camera].bezelRow + 20) << camera;
    }
    CBezelIRPen::EliminateDecoys(6, bezelRows, 40);
    double rows0[6], rows1[6], cols0[6], cols1[6];
    CBezelIRPen::ChooseBezelPoints(6, bezelRows, 40, rows0, rows1, cols0, cols1);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(board.cameras[0].bezelRow + 20, rows0[k]) << k;
        EXPECT_EQ(board.cameras[1].bezelRow + 20, rows1[k]) << k;
        EXPECT_EQ(penColumn(0, k), cols0[k]) << k;
        EXPECT_EQ(penColumn(1, k), cols1[k]) << k;
    }
    CBezelIRPen::AssociateMeasurements(6);
    CAtlArray<unsigned char> invalid[2];
    CBezelIRPen::CheckInvalidMeasurements(6, invalid);
    EXPECT_TRUE(invalid[0].IsEmpty());
    EXPECT_TRUE(invalid[1].IsEmpty());
    // Left: the pen and the second blob everywhere, the reflection at camera 1's first target.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(2u, measurements(0, k).GetCount()) << k;
        EXPECT_EQ(k == 0 ? 3u : 2u, measurements(1, k).GetCount()) << k;
    }

    double coefficients0[6] = {}, coefficients1[6] = {};
    ASSERT_TRUE(calibrate(cols0, cols1, coefficients0, coefficients1));
    expectPenFound(cols0, cols1, coefficients0, coefficients1);
}

TEST_F(AdvancedRoadTest, GoingBackForgetsTheLaterTargets)
{
    for (int k = 0; k < 5; ++k)
        ASSERT_EQ(kReports - 1, touch(k));
    // Back from target 4 to target 3.
    CBezelIRPen::CleanTargetsAndMeasurements(3, 6);
    for (int camera = 0; camera < 2; ++camera) {
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(k < 3, !measurements(camera, k).IsEmpty()) << camera << "/" << k;
            EXPECT_EQ(k < 3, tracks(camera, k) != 0) << camera << "/" << k;
        }
    }
    // The user repeats targets 3 to 5; the pen's identifiers of the first touch at 3 are new again.
    for (int k = 3; k < 6; ++k)
        ASSERT_EQ(kReports - 1, touch(k)) << k;
    EXPECT_EQ(3u, measurements(0, 3).GetCount());
    EXPECT_EQ(2u, measurements(1, 3).GetCount());
}

}  // namespace
