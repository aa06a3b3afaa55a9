#include "Homography.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using numerics::CellHomography;
using numerics::HomographyStatus;
using numerics::Point2;
using Cell = std::array<Point2, 4>;

// Where the controller measures an expected point: a perspective view of the output range.
const std::array<double, 9> kDistortion = {0.92, 0.06, 130, -0.04, 1.07, 75, 3.1e-5, -2.2e-5, 1};

Point2 Raw(Point2 expected)
{
    return numerics::applyHomography(kDistortion, expected);
}

double Denominator(const std::array<double, 9>& h, Point2 p)
{
    return h[6] * p.x + h[7] * p.y + h[8];
}

TEST(CellHomography, EveryCellOfADistortedGridMapsItsRawCornersOntoTheExpectedOnes)
{
    constexpr int kColumns = 7;  // cells across
    constexpr int kRows = 6;     // cells down
    auto expectedAt = [](int column, int row) {
        return Point2{4095.0 * column / kColumns, 4095.0 * row / kRows};
    };
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
            const Cell expected = {expectedAt(column, row), expectedAt(column + 1, row),
                                   expectedAt(column + 1, row + 1), expectedAt(column, row + 1)};
            Cell raw;
            for (int k = 0; k < 4; ++k)
                raw[k] = Raw(expected[k]);
            const CellHomography fit = numerics::fitCellHomography(raw, expected, 0.5);
            ASSERT_EQ(HomographyStatus::Ok, fit.status) << numerics::describe(fit.status);
            EXPECT_LT(fit.worstError, 0.05);
            double norm = 0;
            for (double e : fit.h)
                norm += e * e;
            EXPECT_NEAR(1.0, norm, 1e-12);
            // Corners, and the middle of the cell, within 0.05 px; denominators positive.
            const Point2 middleExpected = {(expected[0].x + expected[2].x) / 2,
                                           (expected[0].y + expected[2].y) / 2};
            for (const Point2& target : {expected[0], expected[1], expected[2], expected[3],
                                         middleExpected}) {
                const Point2 mapped = numerics::applyHomography(fit.h, Raw(target));
                EXPECT_LT(std::hypot(mapped.x - target.x, mapped.y - target.y), 0.05);
                EXPECT_GT(Denominator(fit.h, Raw(target)), 0.0);
            }
        }
}

TEST(CellHomography, MirroredCellStillGetsPositiveDenominators)
{
    // A map that turns the cell over: its null vector may come out with either sign.
    const Cell from = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
    const Cell to = {{{100, 0}, {0, 0}, {0, 120}, {100, 110}}};
    const CellHomography fit = numerics::fitCellHomography(from, to, 0.5);
    ASSERT_EQ(HomographyStatus::Ok, fit.status);
    for (const Point2& p : from)
        EXPECT_GT(Denominator(fit.h, p), 0.0);
}

struct FailureCase {
    const char* name;
    Cell from;
    Cell to;
    double maxError;
    HomographyStatus status;
};

class CellHomographyFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CellHomographyFailure, IsReportedWithNoCoefficients)
{
    const FailureCase& c = GetParam();
    const CellHomography fit = numerics::fitCellHomography(c.from, c.to, c.maxError);
    EXPECT_EQ(c.status, fit.status) << numerics::describe(fit.status);
    for (double e : fit.h)
        EXPECT_EQ(0.0, e);
}

const Cell kSquare = {{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}};

INSTANTIATE_TEST_SUITE_P(
    Numerics, CellHomographyFailure,
    ::testing::Values(
        FailureCase{"collinear_raw", {{{0, 0}, {500, 10}, {1000, 20}, {0, 1000}}}, kSquare, 0.5,
                    HomographyStatus::Degenerate},
        FailureCase{"collinear_expected", kSquare, {{{0, 0}, {4095, 0}, {2000, 0}, {0, 4095}}},
                    0.5, HomographyStatus::Degenerate},
        FailureCase{"all_raw_collinear", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}, kSquare, 0.5,
                    HomographyStatus::Degenerate},
        FailureCase{"coinciding", {{{7, 7}, {7, 7}, {7, 7}, {7, 7}}}, kSquare, 0.5,
                    HomographyStatus::Degenerate},
        FailureCase{"not_finite", {{{0, 0}, {NAN, 0}, {1000, 1000}, {0, 1000}}}, kSquare, 0.5,
                    HomographyStatus::Degenerate},
        FailureCase{"crossed", kSquare, {{{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}}}, 0.5,
                    HomographyStatus::HorizonInCell},
        FailureCase{"corner_missed",
                    {{{3, 1}, {1017, 9}, {1001, 1013}, {11, 997}}},
                    kSquare, 1e-300, HomographyStatus::ReprojectionError}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
