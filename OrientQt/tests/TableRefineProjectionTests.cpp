// The corner cameras' refinement from the six orientation points.

#include "TableModelSupport.h"

#include "TableCalibration/TableGeometry.h"
#include "TableCalibration/TableRefineProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace tablecal;

const double kHalfRoot = std::sqrt(0.5);
const double kDegree = M_PI / 180;

// The corner cameras' true turns from their diagonals (from x towards y) and positions.
struct CornerGeometry {
    const char* name;
    double turn[4];
    double position[4][2];
};

const CornerGeometry kIdeal{"ideal", {0, 0, 0, 0}, {{0, 1}, {0, 0}, {1.78, 0}, {1.78, 1}}};
const CornerGeometry kMovedAndTurned{"moved by 0.02 and turned by 1 degree",
                                     {kDegree, kDegree, -kDegree, kDegree},
                                     {{0.02, 0.98}, {-0.02, 0.02}, {1.79 + 0.02, -0.02}, {1.79 - 0.02, 1.02}}};

// Ideal matrices with the corner cameras of the geometry in the slots of the map.
void placeCorners(const CornerGeometry& g, const char* map, ProjMatrix_t* matrices)
{
    fInitIdealProjectionMatrices(matrices);
    for (int c = 0; c < 4; ++c)
        matrices[static_cast<int>(map[c])] = tablemodel::cameraLookingAlong(
            g.position[c][0], g.position[c][1], tablemodel::kCornerDiagonals[c] + g.turn[c]);
}

// The six orientation points that the cameras of `truth` see.
std::vector<OrientOrCalibPoint_t> orientationPoints(const ProjMatrix_t* truth)
{
    std::vector<OrientOrCalibPoint_t> points;
    for (const Point_t& target : tablemodel::orientationTargets())
        points.push_back(tablemodel::observationOf(truth, target.x, target.y));
    return points;
}

// A table whose corner cameras (in the map's slots) are those of the geometry, and the six
// orientation points its cameras saw.
struct SeenTable {
    SeenTable(const CornerGeometry& g, const char* map = kCornerCameraMap)
    {
        placeCorners(g, map, truth);
        points = orientationPoints(truth);
    }
    // Refines ideal matrices over the points.
    bool refine(ProjMatrix_t* matrices, const char* map = kCornerCameraMap) const
    {
        fInitIdealProjectionMatrices(matrices);
        return TableRefineProjection(points.data(), map, matrices);
    }

    ProjMatrix_t truth[kCameraCount];
    std::vector<OrientOrCalibPoint_t> points;
};

// The largest difference between the corner cameras' tangents of the six targets.
double largestTangentError(const ProjMatrix_t* truth, const ProjMatrix_t* refined, const char* map)
{
    double largest = 0;
    for (const Point_t& target : tablemodel::orientationTargets())
        for (int c = 0; c < 4; ++c) {
            const int k = map[c];
            largest = std::max(largest, std::fabs(tablemodel::tangentOf(truth[k], target.x, target.y)
                                                  - tablemodel::tangentOf(refined[k], target.x, target.y)));
        }
    return largest;
}

void expectMatrixNear(const ProjMatrix_t& actual, const ProjMatrix_t& expected, double tolerance, const char* what)
{
    const double* a = &actual.a0;
    const double* e = &expected.a0;
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(a[i], e[i], tolerance) << what << " element " << i;
}

// The ideal corner matrices of a table of that width.
ProjMatrix_t idealCorner(int c, double width)
{
    const double d = kHalfRoot;
    const ProjMatrix_t corners[4] = {{d, d, -d, d, -d, d},
                                     {-d, d, 0, d, d, 0},
                                     {-d, -d, width * d, -d, d, width * d},
                                     {d, -d, (1 - width) * d, -d, -d, (1 + width) * d}};
    return corners[c];
}

class TableRefinement : public ::testing::Test {
protected:
    void SetUp() override { fInitializeIdealUndistortionLUT(); }
};

TEST_F(TableRefinement, CornerMatricesOfTheStartValuesAreTheIdealOnes)
{
    for (int c = 0; c < 4; ++c) {
        const double x = kRefineStart[4 + 2 * c];
        const double y = kRefineStart[5 + 2 * c];
        expectMatrixNear(cornerProjection(c, 0, x, y), idealCorner(c, 1.79), 1e-15, "start");
        expectMatrixNear(cornerProjection(c, 0, x == 0 ? 0 : 1.78, y), _PM_ideal[c], 1e-9, "ideal");
    }
}

// Points whose corner tangents are those of the start values in the residuals' own model.
TEST_F(TableRefinement, TangentsOfTheStartValuesStopAtOnce)
{
    const double T = std::tan(0.7854);
    const double* p = kRefineStart;
    std::vector<OrientOrCalibPoint_t> points;
    for (const Point_t& t : tablemodel::orientationTargets()) {
        OrientOrCalibPoint_t point{};
        point.x = t.x;
        point.y = t.y;
        const double along[4] = {t.x - p[4], t.y - p[7], p[8] - t.x, p[11] - t.y};
        const double across[4] = {p[5] - t.y, t.x - p[6], t.y - p[9], p[10] - t.x};
        for (int c = 0; c < 4; ++c) {
            const double tangent = (along[c] - T * across[c]) / (T * along[c] + across[c]);
            const RawEdge_t edge = tablemodel::reportOfTangent(tangent, std::hypot(along[c], across[c]));
            ASSERT_EQ(edge.seen, 1);
            point.edge1[c] = edge.edge1;
            point.edge2[c] = edge.edge2;
            point.visible[c] = 1;
        }
        points.push_back(point);
    }
    CornerObservations observations;
    ASSERT_TRUE(gatherCornerObservations(points.data(), kCornerCameraMap, observations));
    double fitted[kRefinedParameters];
    EXPECT_EQ(fitCornerCameras(observations, fitted), 1);

    ProjMatrix_t matrices[kCameraCount];
    fInitIdealProjectionMatrices(matrices);
    ASSERT_TRUE(TableRefineProjection(points.data(), kCornerCameraMap, matrices));
    for (int c = 0; c < 4; ++c)
        expectMatrixNear(matrices[c], idealCorner(c, 1.79), 1e-12, "refined");
}

TEST_F(TableRefinement, RefinedMatricesReproduceTheTrueTangents)
{
    for (const CornerGeometry* g : {&kIdeal, &kMovedAndTurned}) {
        const SeenTable table(*g);
        ProjMatrix_t refined[kCameraCount];
        ASSERT_TRUE(table.refine(refined));
        EXPECT_LT(largestTangentError(table.truth, refined, kCornerCameraMap), 1e-4) << g->name;
        // The fit found the cameras where they are: both rows vanish there.
        for (int c = 0; c < 4; ++c) {
            const ProjMatrix_t& m = refined[c];
            const double x = g->position[c][0];
            const double y = g->position[c][1];
            EXPECT_NEAR(m.a0 * x + m.a1 * y + m.a2, 0.0, 1e-4) << g->name << " camera " << c;
            EXPECT_NEAR(m.b0 * x + m.b1 * y + m.b2, 0.0, 1e-4) << g->name << " camera " << c;
        }
    }
}

TEST_F(TableRefinement, ACameraThatSawNothingKeepsItsStartValues)
{
    SeenTable table(kMovedAndTurned);
    for (OrientOrCalibPoint_t& point : table.points)
        point.visible[2] = 0;
    CornerObservations observations;
    ASSERT_TRUE(gatherCornerObservations(table.points.data(), kCornerCameraMap, observations));
    double fitted[kRefinedParameters];
    fitCornerCameras(observations, fitted);
    EXPECT_NEAR(fitted[2], 0.0, 1e-12);
    EXPECT_NEAR(fitted[8], 1.79, 1e-12);
    EXPECT_NEAR(fitted[9], 0.0, 1e-12);

    ProjMatrix_t refined[kCameraCount];
    ASSERT_TRUE(table.refine(refined));
    expectMatrixNear(refined[2], idealCorner(2, 1.79), 1e-12, "unseen camera");
    ProjMatrix_t truthOfSeen[kCameraCount];
    std::memcpy(truthOfSeen, table.truth, sizeof truthOfSeen);
    truthOfSeen[2] = refined[2];
    EXPECT_LT(largestTangentError(truthOfSeen, refined, kCornerCameraMap), 1e-4);
}

TEST_F(TableRefinement, OnlyTheMappedCamerasChange)
{
    const char map[4] = {4, 1, 2, 3};
    const SeenTable table(kMovedAndTurned, map);
    ProjMatrix_t refined[kCameraCount];
    ASSERT_TRUE(table.refine(refined, map));
    for (int k = 0; k < kCameraCount; ++k) {
        const bool mapped = k >= 1 && k <= 4;
        EXPECT_EQ(std::memcmp(&refined[k], &_PM_ideal[k], sizeof(ProjMatrix_t)) != 0, mapped) << k;
    }
    EXPECT_LT(largestTangentError(table.truth, refined, map), 1e-4);
}

TEST_F(TableRefinement, ASecondRunGivesTheSameMatrices)
{
    const SeenTable table(kMovedAndTurned);
    ProjMatrix_t first[kCameraCount];
    ASSERT_TRUE(table.refine(first));
    ProjMatrix_t second[kCameraCount];
    std::memcpy(second, first, sizeof first);
    ASSERT_TRUE(TableRefineProjection(table.points.data(), kCornerCameraMap, second));
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);
}

TEST_F(TableRefinement, AMapEntryOffTheCamerasChangesNothing)
{
    const SeenTable table(kMovedAndTurned);
    for (const char* map : {"\x00\x01\x02\x14", "\x00\xff\x02\x03"}) {
        const char entries[4] = {map[0], map[1], map[2], map[3]};
        ProjMatrix_t matrices[kCameraCount];
        fInitIdealProjectionMatrices(matrices);
        EXPECT_FALSE(TableRefineProjection(table.points.data(), entries, matrices));
        EXPECT_EQ(std::memcmp(matrices, _PM_ideal, sizeof matrices), 0);
    }
}

TEST_F(TableRefinement, ObservationsOffTheLensTableOrNotVisibleAreLeftOut)
{
    SeenTable table(kIdeal);
    table.points[0].visible[1] = 0;
    table.points[1].edge2[3] = 499.0;
    CornerObservations observations;
    ASSERT_TRUE(gatherCornerObservations(table.points.data(), kCornerCameraMap, observations));
    for (int j = 0; j < kOrientationPoints; ++j)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(observations.v[j][c], (j == 0 && c == 1) || (j == 1 && c == 3) ? 0 : 1) << j << " " << c;
    const OrientOrCalibPoint_t& third = table.points[2];
    EXPECT_NEAR(observations.e[2][0], tablemodel::tangentOf(table.truth[0], third.x, third.y), 1e-12);
}

TEST_F(TableRefinement, ResidualsOfTheSeenPairsComeFirstInOrder)
{
    const double X[6] = {0.5, 1.0, 0, 0, 0, 0};
    const double Y[6] = {0.25, 0.75, 0, 0, 0, 0};
    const double e[6][4] = {{0.1, 0, -0.2, 0}, {0, 0, 0, 0.3}};
    const int v[6][4] = {{1, 0, 1, 0}, {0, 0, 0, 1}};
    const double o[4] = {0.7854, 0.7854, 0.7854, 0.7854};
    VecDoub r;
    reproj4(kRefineStart, e, X, Y, o, v, r);
    ASSERT_EQ(r.size(), kRefineResiduals);
    const double T = std::tan(0.7854);
    EXPECT_DOUBLE_EQ(r[0], 0.5 * (1 - T * 0.1) - (T + 0.1) * (1 - 0.25));
    EXPECT_DOUBLE_EQ(r[1], (1.79 - 0.5) * (1 + T * 0.2) - (T - 0.2) * 0.25);
    EXPECT_DOUBLE_EQ(r[2], (1 - 0.75) * (1 - T * 0.3) - (T + 0.3) * (1.79 - 1.0));
    for (int i = 3; i < kRefineResiduals; ++i)
        EXPECT_EQ(r[i], 0.0) << i;
}

} // namespace
