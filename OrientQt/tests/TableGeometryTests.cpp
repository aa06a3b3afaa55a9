// The table's packet decoding, lens table, triangulation and matrix operations.

#include "TableModelSupport.h"

#include "TableCalibration/TableDevicePacket.h"
#include "TableCalibration/TableGeometry.h"
#include "TableCalibration/TableMatrix.h"
#include "TableCalibration/TableTriangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace tablecal;
using Bytes = std::vector<unsigned char>;

// The decoder's records, filled with garbage first so that the clearing shows.
struct Decoded {
    explicit Decoded(const Bytes& packet)
    {
        for (RawEdge_t& edge : edges)
            edge = RawEdge_t{7, 7, 3.0, 4.0};
        handedOn = DecodeDeviceDataPacketFormat3(packet.data(), static_cast<int>(packet.size()), edges);
    }
    bool handedOn = false;
    RawEdge_t edges[kCameraCount];
};

void expectCleared(const RawEdge_t& edge)
{
    EXPECT_EQ(edge.seen, 0);
    EXPECT_EQ(edge.single, 0);
    EXPECT_EQ(edge.edge1, 0.0);
    EXPECT_EQ(edge.edge2, 0.0);
}

TEST(TableDevicePacket, PacketsWithoutABlockAreNotHandedOn)
{
    const Bytes wrongStart{0xFA, 3, 0x11, 1, 1, 0x1F, 0x40, 0x20, 0x00};
    for (const Bytes& packet : {Bytes{}, Bytes{0x11, 1, 1, 0, 0, 0, 0}, wrongStart}) {
        const Decoded decoded(packet);
        EXPECT_FALSE(decoded.handedOn) << packet.size();
    }
}

TEST(TableDevicePacket, GroupsFillTheirCamerasAndALaterGroupWins)
{
    const Decoded decoded(Bytes{0xFB, 3, 0x11, 1, 0, 0x00, 0x40, 0x00, 0x80,  // overwritten
                                0x11, 1, 1, 0x1F, 0x40, 0x20, 0x00,
                                0xFB, 5, 0x11, 1, 1, 0x00, 0x41, 0x3F, 0xFF});
    ASSERT_TRUE(decoded.handedOn);
    const RawEdge_t& three = decoded.edges[3];
    EXPECT_EQ(three.seen, 1);
    EXPECT_EQ(three.single, 1);
    EXPECT_EQ(three.edge1, 125.0);
    EXPECT_EQ(three.edge2, 128.0);
    EXPECT_EQ(decoded.edges[5].edge1, 65.0 / 64);
    EXPECT_EQ(decoded.edges[5].edge2, 0x3FFF / 64.0);
    for (int c = 0; c < kCameraCount; ++c)
        if (c != 3 && c != 5)
            expectCleared(decoded.edges[c]);
}

// The largest value decodes exactly; it lies beyond the lens table, so the camera's report is
// not usable.
TEST(TableDevicePacket, AnEdgeOffTheLensTableMakesTheReportUnseen)
{
    struct Case {
        unsigned char high, low;
        double pixels;
        unsigned char seen;
    };
    for (const Case& c : {Case{0xFF, 0xFF, 1023.984375, 0}, Case{0x7C, 0xC0, 499.0, 0},
                          Case{0x7C, 0xBF, 499.0 - 1.0 / 64, 1}, Case{0x00, 0x00, 0.0, 1}}) {
        const Decoded decoded(Bytes{0xFB, 2, 0x11, 1, 1, 0x1F, 0x40, c.high, c.low});
        EXPECT_EQ(decoded.edges[2].edge2, c.pixels);
        EXPECT_EQ(decoded.edges[2].seen, c.seen) << c.pixels;
        EXPECT_EQ(decoded.edges[2].single, 1);
    }
}

TEST(TableDevicePacket, ABlockOfCameraTwentyIsSkippedWithItsGroups)
{
    const Decoded decoded(Bytes{0xFB, 20, 0x11, 1, 1, 0x10, 0x00, 0x11, 0x00, 0x11, 1, 1, 0, 0, 0, 0,
                                0xFB, 19, 0x11, 1, 1, 0x10, 0x00, 0x11, 0x00});
    ASSERT_TRUE(decoded.handedOn);
    EXPECT_EQ(decoded.edges[19].seen, 1);
    EXPECT_EQ(decoded.edges[19].edge1, 64.0);
    for (int c = 0; c < 19; ++c)
        expectCleared(decoded.edges[c]);
}

TEST(TableDevicePacket, ACutGroupEndsDecodingAndKeepsWhatCameBefore)
{
    const Decoded decoded(Bytes{0xFB, 1, 0x11, 1, 1, 0x10, 0x00, 0x11, 0x00, 0xFB, 2, 0x11, 1, 1, 0x10});
    ASSERT_TRUE(decoded.handedOn);
    EXPECT_EQ(decoded.edges[1].seen, 1);
    expectCleared(decoded.edges[2]);
}

TEST(TableDevicePacket, AByteThatIsNoBlockMarkerEndsDecoding)
{
    const Decoded decoded(Bytes{0xFB, 1, 0x11, 1, 1, 0x10, 0x00, 0x11, 0x00, 0x00, 0xFB, 2, 0x11, 1, 1, 0, 1, 0, 2});
    ASSERT_TRUE(decoded.handedOn);
    EXPECT_EQ(decoded.edges[1].seen, 1);
    expectCleared(decoded.edges[2]);
}

class TableLens : public ::testing::Test {
protected:
    void SetUp() override { fInitializeIdealUndistortionLUT(); }
};

TEST_F(TableLens, TheTableHoldsItsReferenceEntries)
{
    struct Row {
        int pixel;
        double tangent;
    };
    for (const Row& row : {Row{0, -1.13052232256488}, Row{1, -1.1229736947077}, Row{100, -0.557811694349304},
                           Row{249, -0.00172544155377756}, Row{250, 0.00172544155377758},
                           Row{400, 0.562238492839136}, Row{499, 1.13052232256488}})
        EXPECT_NEAR(g_undistTable[row.pixel], row.tangent, 1e-14) << row.pixel;
}

TEST_F(TableLens, TheTableFollowsTheNominalLensPolynomial)
{
    for (int i = 0; i < kSensorPixels; ++i) {
        const double s = (i - 249.5) / 250;
        const double nominal = 0.86272017332758 * s + 0.150889813825561 * std::pow(s, 3)
            + 0.128185551620035 * std::pow(s, 5) - 0.00522906256672013 * std::pow(s, 7)
            - 0.00225141745831891 * std::pow(s, 9);
        ASSERT_NEAR(g_undistTable[i], nominal, 2e-14) << i;
        if (i > 0)
            ASSERT_LT(g_undistTable[i - 1], g_undistTable[i]) << i;
    }
}

TEST_F(TableLens, LookupInterpolatesInsideTheTable)
{
    double tangent = 1.0;
    ASSERT_TRUE(getIdealUndistEdge(249.5, tangent));
    EXPECT_NEAR(tangent, 0.0, 1e-17);
    ASSERT_TRUE(getIdealUndistEdge(0, tangent));
    EXPECT_NEAR(tangent, -1.13052232256488, 1e-14);
    ASSERT_TRUE(getIdealUndistEdge(100.25, tangent));
    EXPECT_DOUBLE_EQ(tangent, 0.75 * g_undistTable[100] + 0.25 * g_undistTable[101]);
    ASSERT_TRUE(getIdealUndistEdge(498.999, tangent));
    EXPECT_NEAR(tangent, g_undistTable[499], 1e-5);
}

TEST_F(TableLens, LookupRefusesPositionsOffTheTable)
{
    for (double pixel : {-1e-9, -3.0, 499.0, 499.5, 1023.984375, std::numeric_limits<double>::quiet_NaN()}) {
        double tangent = 42.0;
        EXPECT_FALSE(getIdealUndistEdge(pixel, tangent)) << pixel;
        EXPECT_EQ(tangent, 42.0);
    }
}

TEST(TableCentreEdge, TheBisectorOfOppositeTangentsIsTheAxis)
{
    for (double t : {0.0, 1e-6, 0.3, 1.0, 1.13, 25.0}) {
        double centre = 1.0;
        getCenterEdge(t, -t, centre);
        EXPECT_NEAR(centre, 0.0, 1e-15) << t;
        getCenterEdge(t, t, centre);
        EXPECT_NEAR(centre, t, 1e-15 * (1 + t * t));
    }
    double centre = 0;
    getCenterEdge(0.0, 1.0, centre);
    EXPECT_NEAR(centre, std::tan(M_PI / 8), 1e-15);
}

TEST(TableIdealMatrices, EveryCameraFacesTheTableAndSeesAlongItsAxis)
{
    ProjMatrix_t matrices[kCameraCount] = {};
    fInitIdealProjectionMatrices(matrices);
    // Each camera's position and a point straight ahead of it.
    struct Axis {
        double x, y, aheadX, aheadY;
    };
    const Axis axes[kCameraCount] = {
        {0, 1, 0.5, 0.5},      {0, 0, 0.5, 0.5},      {1.78, 0, 1.28, 0.5},  {1.78, 1, 1.28, 0.5},
        {0, 0.75, 1, 0.75},    {0, 0.5, 1, 0.5},      {0, 0.25, 1, 0.25},    {0.297, 0, 0.297, 1},
        {0.593, 0, 0.593, 1},  {0.89, 0, 0.89, 1},    {1.187, 0, 1.187, 1},  {1.483, 0, 1.483, 1},
        {1.78, 0.25, 1, 0.25}, {1.78, 0.5, 1, 0.5},   {1.78, 0.75, 1, 0.75}, {1.483, 1, 1.483, 0},
        {1.187, 1, 1.187, 0},  {0.89, 1, 0.89, 0},    {0.593, 1, 0.593, 0},  {0.297, 1, 0.297, 0},
    };
    for (int c = 0; c < kCameraCount; ++c) {
        const ProjMatrix_t& m = matrices[c];
        EXPECT_EQ(std::memcmp(&m, &_PM_ideal[c], sizeof m), 0) << c;
        const Axis& a = axes[c];
        double depth = 0;
        EXPECT_NEAR(tablemodel::tangentOf(m, a.aheadX, a.aheadY, &depth), 0.0, 1e-9) << c;
        EXPECT_GT(depth, 0.0) << c;
        // The camera sits where its matrix's both rows vanish.
        EXPECT_NEAR(m.a0 * a.x + m.a1 * a.y + m.a2, 0.0, 1e-9) << c;
        EXPECT_NEAR(m.b0 * a.x + m.b1 * a.y + m.b2, 0.0, 1e-9) << c;
    }
}

// Captures what the triangulation prints.
class TableTriangulation : public TableLens {
protected:
    void SetUp() override
    {
        TableLens::SetUp();
        fInitIdealProjectionMatrices(m_matrices);
    }
    static std::string printedBy(const std::function<void()>& run)
    {
        ::testing::internal::CaptureStdout();
        run();
        return ::testing::internal::GetCapturedStdout();
    }
    void idealTangents(double x, double y, double* tangents) const
    {
        for (int c = 0; c < kCornerCameraCount; ++c)
            tangents[c] = tablemodel::tangentOf(m_matrices[c], x, y);
    }
    ProjMatrix_t m_matrices[kCameraCount];
};

TEST_F(TableTriangulation, IdealTangentsTriangulateBackQuietly)
{
    for (const Point_t& at : {Point_t{0.89, 0.5}, Point_t{0.1, 0.9}, Point_t{1.7, 0.05}}) {
        double tangents[4];
        idealTangents(at.x, at.y, tangents);
        Point_t point{-1, -1};
        const std::string printed = printedBy([&] {
            EXPECT_TRUE(TriangulateNormal(tangents, m_matrices, kCornerCameraMap, VecDoub(4, 1.0), point));
        });
        EXPECT_NEAR(point.x, at.x, 1e-12);
        EXPECT_NEAR(point.y, at.y, 1e-12);
        EXPECT_EQ(printed, "");
    }
}

TEST_F(TableTriangulation, AZeroWeightTakesACameraOut)
{
    double tangents[4];
    idealTangents(0.89, 0.5, tangents);
    tangents[2] += 0.2;
    Point_t weighted{};
    const double weights[4] = {1, 1, 0, 1};
    ASSERT_TRUE(TriangulateNormal(tangents, m_matrices, kCornerCameraMap, VecDoub(4, weights), weighted));
    EXPECT_NEAR(weighted.x, 0.89, 1e-12);
    EXPECT_NEAR(weighted.y, 0.5, 1e-12);
    Point_t even{};
    ASSERT_TRUE(TriangulateNormal(tangents, m_matrices, kCornerCameraMap, VecDoub(4, 1.0), even));
    EXPECT_GT(std::hypot(even.x - 0.89, even.y - 0.5), 1e-3);
}

// Two cameras looking along x = 0.5; the second one's line turned by `turn`.
struct ParallelCase {
    double turn;
    bool solved;
    bool singular;
    bool rankDeficient;
};

TEST_F(TableTriangulation, NearlyParallelLinesWarnAndUnsolvableOnesGiveNoPoint)
{
    for (const ParallelCase& c : {ParallelCase{0.3, true, false, false}, ParallelCase{1e-5, true, true, false},
                                  ParallelCase{1e-17, true, true, true}, ParallelCase{0.0, false, false, false}}) {
        ProjMatrix_t lines[2] = {{1, 0, -0.5, 0, 0, 1}, {1, c.turn, -0.5, 0, 0, 1}};
        const char map[2] = {0, 1};
        const double tangents[2] = {0, 0};
        Point_t point{-1, -1};
        bool solved = false;
        const std::string printed =
            printedBy([&] { solved = TriangulateNormal(tangents, lines, map, VecDoub(2, 1.0), point); });
        EXPECT_EQ(solved, c.solved) << c.turn;
        auto printedLine = [&printed](const char* line) { return printed.find(line) != std::string::npos; };
        EXPECT_EQ(printedLine("Warning - singular normal equations in triangulation\n"), c.singular) << c.turn;
        EXPECT_EQ(printedLine("Warning - rank-deficient design matrix in triangulation\n"), c.rankDeficient)
            << c.turn;
        if (c.solved) {
            EXPECT_NEAR(point.x, 0.5, 1e-12);
            EXPECT_NEAR(point.y, 0.0, 1e-9);
        } else {
            EXPECT_EQ(point.x, -1);
        }
    }
}

TEST_F(TableTriangulation, FourCornerCamerasTriangulateAContact)
{
    RawEdge_t edges[kCameraCount];
    tablemodel::contactReports(m_matrices, 0.89, 0.5, edges);
    Point_t point{};
    bool notSingle = true;
    ASSERT_TRUE(get4CamTriangPoint(edges, m_matrices, kCornerCameraMap, point, &notSingle));
    EXPECT_FALSE(notSingle);
    EXPECT_NEAR(point.x, 0.89, 1e-12);
    EXPECT_NEAR(point.y, 0.5, 1e-12);

    // Through a packet, whose edges are rounded to 1/64 pixel.
    const Bytes packet = tablemodel::formatThreePacket(edges);
    RawEdge_t decoded[kCameraCount];
    ASSERT_TRUE(DecodeDeviceDataPacketFormat3(packet.data(), static_cast<int>(packet.size()), decoded));
    ASSERT_TRUE(get4CamTriangPoint(decoded, m_matrices, kCornerCameraMap, point, &notSingle));
    EXPECT_NEAR(point.x, 0.89, 2e-4);
    EXPECT_NEAR(point.y, 0.5, 2e-4);
}

// The corner cameras' reports, each usable unless the case changes it: the first camera that is
// not usable decides.
struct CornerCase {
    const char* name;
    RawEdge_t changes[4];  // seen 2: unchanged
    bool point;
    bool notSingle;
};

TEST_F(TableTriangulation, TheFirstUnusableCornerCameraDecides)
{
    const RawEdge_t keep{2, 0, 0, 0};
    const RawEdge_t notSingle{1, 0, 0, 0};
    const RawEdge_t unseen{0, 0, 0, 0};
    const RawEdge_t offTable{1, 1, 499.5, 0};
    for (const CornerCase& c : {
             CornerCase{"all usable", {keep, keep, keep, keep}, true, false},
             CornerCase{"camera 1 not single", {keep, notSingle, keep, keep}, false, true},
             CornerCase{"camera 3 not single", {keep, keep, keep, notSingle}, false, true},
             CornerCase{"camera 0 unseen first", {unseen, notSingle, keep, keep}, false, false},
             CornerCase{"camera 2 unseen", {keep, keep, unseen, keep}, false, false},
             CornerCase{"an edge off the table", {keep, keep, offTable, notSingle}, false, false},
         }) {
        RawEdge_t edges[kCameraCount];
        tablemodel::contactReports(m_matrices, 0.89, 0.5, edges);
        for (int i = 0; i < 4; ++i) {
            const RawEdge_t& change = c.changes[i];
            if (change.seen == 2)
                continue;
            edges[i].seen = change.seen;
            edges[i].single = change.single;
            if (change.edge1 != 0)
                edges[i].edge1 = change.edge1;
        }
        Point_t point{};
        bool notSingleSeen = !c.notSingle;
        EXPECT_EQ(get4CamTriangPoint(edges, m_matrices, kCornerCameraMap, point, &notSingleSeen), c.point) << c.name;
        EXPECT_EQ(notSingleSeen, c.notSingle) << c.name;
    }
}

TEST_F(TableTriangulation, ParallelCornerLinesGiveNoPointAndNoNotSingle)
{
    ProjMatrix_t lines[kCameraCount];
    for (ProjMatrix_t& m : lines)
        m = ProjMatrix_t{1, 0, -0.5, 0, 0, 1};
    RawEdge_t edges[kCameraCount];
    for (RawEdge_t& edge : edges)
        edge = RawEdge_t{1, 1, 200.0, 299.0};
    Point_t point{};
    bool notSingle = true;
    EXPECT_FALSE(get4CamTriangPoint(edges, lines, kCornerCameraMap, point, &notSingle));
    EXPECT_FALSE(notSingle);
}

TEST_F(TableTriangulation, ACornerMapEntryOffTheCamerasGivesNoPoint)
{
    RawEdge_t edges[kCameraCount];
    tablemodel::contactReports(m_matrices, 0.89, 0.5, edges);
    for (char wrong : {char(20), char(-1)}) {
        const char map[4] = {0, 1, wrong, 3};
        Point_t point{};
        bool notSingle = true;
        EXPECT_FALSE(get4CamTriangPoint(edges, m_matrices, map, point, &notSingle));
        EXPECT_FALSE(notSingle);
    }
}

MatDoub matrix(int rows, int cols, std::initializer_list<double> values)
{
    MatDoub m(rows, cols);
    auto value = values.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m[r][c] = *value++;
    return m;
}

VecDoub vec(std::initializer_list<double> values) { return VecDoub(static_cast<int>(values.size()), values.begin()); }

TEST(TableMatrixOperations, ProductsSumsAndTransposes)
{
    const MatDoub a = matrix(2, 3, {1, 2, 3, 4, 5, 6});
    const MatDoub b = matrix(3, 2, {7, 8, 9, 10, 11, 12});
    MatDoub c(5, 5, 99.0);
    MatrixMatrixMul(a, b, c);
    EXPECT_EQ(c, matrix(2, 2, {58, 64, 139, 154}));
    MatDoub t;
    MatrixTrans(a, t);
    EXPECT_EQ(t, matrix(3, 2, {1, 4, 2, 5, 3, 6}));
    MatDoub sum;
    MatrixMatrixAdd(a, a, sum);
    EXPECT_EQ(sum, matrix(2, 3, {2, 4, 6, 8, 10, 12}));
    MatDoub eye;
    fConstructEyeMat(a, eye);
    EXPECT_EQ(eye, matrix(2, 3, {1, 0, 0, 0, 1, 0}));
    VecDoub w;
    MatrixColVecMul(a, vec({1, 0, -1}), w);
    EXPECT_EQ(w, vec({-2, -2}));
    double squares = 0;
    fdot(vec({1, -2, 3}), &squares);
    EXPECT_EQ(squares, 14.0);
    // A result may be an input.
    MatDoub square = matrix(2, 2, {1, 1, 0, 1});
    MatrixMatrixMul(square, square, square);
    EXPECT_EQ(square, matrix(2, 2, {1, 2, 0, 1}));
}

TEST(TableMatrixOperations, InverseOfSingularValuesSkipsTheNegligibleOnes)
{
    MatDoub d(3, 3, 0.0);
    d[0][1] = 5;
    VecInvMatrix(vec({4, 1e-11, -2e-11}), d);
    EXPECT_EQ(d, matrix(3, 3, {0.25, 5, 0, 0, 0, 0, 0, 0, -0.5e11}));
}

TEST(TableMatrixOperations, LeftDivisionSolvesInTheLeastSquaresAndMinimumNormSense)
{
    const MatDoub tall = matrix(3, 2, {1, 0, 0, 1, 1, 1});
    const VecDoub b = vec({1, 2, 4});
    VecDoub divided;
    VecDoub normal;
    ASSERT_TRUE(MatrixLeftDivision(tall, b, divided));
    ASSERT_TRUE(LinearLeastSquare(tall, b, normal));
    EXPECT_NEAR(divided[0], 4.0 / 3, 1e-14);
    EXPECT_NEAR(divided[1], 7.0 / 3, 1e-14);
    EXPECT_NEAR(normal[0], divided[0], 1e-14);
    EXPECT_NEAR(normal[1], divided[1], 1e-14);

    VecDoub minimum;
    ASSERT_TRUE(MatrixLeftDivision(matrix(2, 2, {1, 1, 1, 1}), vec({2, 2}), minimum));
    EXPECT_NEAR(minimum[0], 1.0, 1e-14);
    EXPECT_NEAR(minimum[1], 1.0, 1e-14);
    VecDoub wide;
    ASSERT_TRUE(MatrixLeftDivision(matrix(1, 2, {3, 4}), vec({25}), wide));
    EXPECT_NEAR(wide[0], 3.0, 1e-14);
    EXPECT_NEAR(wide[1], 4.0, 1e-14);

    VecDoub untouched = vec({7});
    EXPECT_FALSE(LinearLeastSquare(matrix(2, 2, {1, 0, 1, 0}), vec({1, 2}), untouched));
    EXPECT_FALSE(MatrixLeftDivision(tall, vec({1, 2}), untouched));
    EXPECT_EQ(untouched, vec({7}));
}

TEST(TableMatrixOperations, RankCountsTheSignificantSingularValues)
{
    struct Case {
        MatDoub a;
        int rank;
    };
    for (const Case& c : {Case{matrix(3, 2, {1, 2, 2, 4, 3, 6}), 1}, Case{matrix(3, 2, {1, 0, 0, 1, 1, 1}), 2},
                          Case{matrix(2, 2, {1, 0, 1, 1e-17}), 1}, Case{matrix(2, 2, {0, 0, 0, 0}), 0}}) {
        int rank = -1;
        ASSERT_TRUE(MatrixRank(c.a, rank));
        EXPECT_EQ(rank, c.rank);
    }
}

} // namespace
