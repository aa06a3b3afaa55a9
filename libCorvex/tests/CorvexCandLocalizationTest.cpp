#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "CCandLocalization.h"
#include "CEdgeDetection.h"

namespace candlocalizationtest {

// Edge detector inputs of a window holding one bright box, prepared as candidate localisation
// prepares them: smoothed image, gradients, accepted edges inside the dilated mask, weights
// (2 inside the box, 1 on its ring) and the intensity inside the dilated mask.
struct BoxWindow {
    int rows, columns;
    int top, left, bottom, right;  // the box, inclusive
    std::vector<unsigned char> image, edges, weights, intensity;
    std::vector<short> gx, gy, magnitude;

    BoxWindow(int r, int c, int t, int l, int b, int rt, unsigned char background = 20, unsigned char bright = 200)
        : rows(r), columns(c), top(t), left(l), bottom(b), right(rt), image(size_t(r) * c, background),
          edges(image.size()), weights(image.size()), intensity(image.size()), gx(image.size()), gy(image.size()),
          magnitude(image.size())
    {
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= rt; ++x)
                image[size_t(y) * c + x] = bright;
        CEdgeDetection::GaussianSmooth(image.data(), r, c);
        CEdgeDetection::CalFirstDerivatives(gx.data(), gy.data(), image.data(), r, c);
        for (size_t i = 0; i < image.size(); ++i)
            magnitude[i] = static_cast<short>(std::abs(gx[i]) + std::abs(gy[i]));
        const int survivors =
            CEdgeDetection::NonMaxSuppression(edges.data(), magnitude.data(), gx.data(), gy.data(), r, c);
        accepted = CEdgeDetection::EdgeLabelling(edges.data(), magnitude.data(), survivors, r, c);
        for (int y = 0; y < r; ++y)
            for (int x = 0; x < c; ++x) {
                const size_t i = size_t(y) * c + x;
                const bool inside = y >= t && y <= b && x >= l && x <= rt;
                const bool ring = !inside && ((y >= t - 1 && y <= b + 1 && x >= l && x <= rt) ||
                                              (x >= l - 1 && x <= rt + 1 && y >= t && y <= b));
                weights[i] = inside ? 2 : ring ? 1 : 0;
                if (!inside && !ring)
                    edges[i] = 0;
                intensity[i] = inside || ring ? image[i] : 0;
            }
    }

    std::vector<short> Bound(int cx, int cy) const
    {
        std::vector<short> result(4, 0);
        CCandLocalization::CalCandBound(result.data(), edges.data(), gx.data(), gy.data(), magnitude.data(),
                                        weights.data(), intensity.data(), static_cast<short>(cx),
                                        static_cast<short>(cy), static_cast<short>(rows),
                                        static_cast<short>(columns));
        return result;
    }

    int accepted = 0;
};

// Whole boundary search --------------------------------------------------------------------

TEST(CorvexCandLocalizationTest, ABrightBoxIsFoundAtItsEdges)
{
    const struct {
        const char* name;
        int rows, columns, top, left, bottom, right;
    } cases[] = {
        {"wide box", 30, 36, 9, 10, 20, 23},
        {"tall box", 40, 24, 6, 8, 33, 15},
        {"small box", 20, 20, 7, 7, 12, 12},
    };
    for (const auto& c : cases) {
        const BoxWindow w(c.rows, c.columns, c.top, c.left, c.bottom, c.right);
        ASSERT_GT(w.accepted, 3) << c.name;
        const std::vector<short> box = w.Bound((c.left + c.right) / 2, (c.top + c.bottom) / 2);
        // Edges of a smoothed step lie on the step or one pixel past it.
        EXPECT_NEAR(c.left, box[CAND_LEFT], 1) << c.name;
        EXPECT_NEAR(c.right, box[CAND_RIGHT], 1) << c.name;
        EXPECT_NEAR(c.top, box[CAND_TOP], 1) << c.name;
        EXPECT_NEAR(c.bottom, box[CAND_BOTTOM], 1) << c.name;
    }
}

TEST(CorvexCandLocalizationTest, NoBoxWithoutARisingAndAFallingEdgeAroundTheCentre)
{
    const struct {
        const char* name;
        int cx, cy;
        bool onlyFalling;  // every vertical edge turned into a falling one
        int rows;          // 0: the window's own
    } cases[] = {
        {"centre left of every rising edge", 5, 14, false, 0},
        {"centre right of every falling edge", 30, 14, false, 0},
        {"no rising edge", 16, 14, true, 0},
        {"centre outside the window", 16, 40, false, 0},
        {"more rows than the tables", 16, 14, false, 300},
    };
    for (const auto& c : cases) {
        BoxWindow w(30, 36, 9, 10, 20, 23);
        if (c.onlyFalling)
            for (short& g : w.gx)
                g = static_cast<short>(-std::abs(g));
        std::vector<short> result(4, 0);
        CCandLocalization::CalCandBound(result.data(), w.edges.data(), w.gx.data(), w.gy.data(), w.magnitude.data(),
                                        w.weights.data(), w.intensity.data(), static_cast<short>(c.cx),
                                        static_cast<short>(c.cy), static_cast<short>(c.rows ? c.rows : w.rows),
                                        static_cast<short>(w.columns));
        EXPECT_EQ(0, result[CAND_LEFT]) << c.name;
    }
}

TEST(CorvexCandLocalizationTest, OverlappingEdgePeaksBoundEachSideByItsOwnPeak)
{
    // Rising edges in columns 5..8 (rows 2..9), falling ones in columns 7..10 or 12..13 (rows
    // 10..17). Overlapping peaks give each side its own peak's columns: a strong rising pixel at
    // (3, 8) and a strong falling one at (14, 7) are the boundaries there. Separate peaks give the
    // left side the span up to the falling peak, which holds a strong rising pixel at (4, 11).
    const struct {
        const char* name;
        int fallingFirst, fallingLast;
        bool separate;
    } cases[] = {
        {"overlapping peaks", 7, 10, false},
        {"separate peaks", 12, 13, true},
    };
    for (const auto& c : cases) {
        const int rows = 20, columns = 20;
        std::vector<unsigned char> edges(rows * columns, 0), weights(rows * columns, 2), intensity(rows * columns, 100);
        std::vector<short> gx(rows * columns, 0), gy(rows * columns, 0), magnitude(rows * columns, 0);
        auto edge = [&](int r, int col, short g) {
            edges[r * columns + col] = 1;
            gx[r * columns + col] = g;
            magnitude[r * columns + col] = static_cast<short>(std::abs(g));
        };
        for (int r = 2; r <= 9; ++r)
            for (int col = 5; col <= 8; ++col)
                edge(r, col, 10);
        for (int r = 10; r <= 17; ++r)
            for (int col = c.fallingFirst; col <= c.fallingLast; ++col)
                edge(r, col, -10);
        if (c.separate) {
            edge(4, 11, 200);
        } else {
            edge(3, 8, 200);
            edge(14, 7, -200);
        }
        std::vector<short> result(4, 0);
        CCandLocalization::CalCandBound(result.data(), edges.data(), gx.data(), gy.data(), magnitude.data(),
                                        weights.data(), intensity.data(), 8, 10, rows, columns);
        if (c.separate) {
            EXPECT_EQ(11, CCandLocalization::pusVBounds[0][4]) << c.name;
        } else {
            EXPECT_EQ(8, CCandLocalization::pusVBounds[0][3]) << c.name;
            EXPECT_EQ(7, CCandLocalization::pusVBounds[1][14]) << c.name;
        }
    }
}

// Projections and peaks ----------------------------------------------------------------------

TEST(CorvexCandLocalizationTest, ProjectionsSumWeightedMagnitudesOfMarkedInteriorPixels)
{
    const int rows = 5, columns = 6;
    std::vector<unsigned char> map(rows * columns, 0), weights(rows * columns, 2);
    std::vector<short> magnitude(rows * columns, 10);
    map[1 * columns + 2] = 1;
    map[3 * columns + 2] = 1;
    weights[3 * columns + 2] = 1;
    map[2 * columns + 4] = 1;
    map[0 * columns + 3] = 1;  // border row: not counted
    map[2 * columns + 5] = 1;  // border column: not counted
    std::vector<CEP> columnsEP(columns);
    CCandLocalization::CalVEP(columnsEP.data(), map.data(), magnitude.data(), weights.data(), rows, columns);
    EXPECT_EQ(30, columnsEP[2].m_nGradSum);
    EXPECT_EQ(3, columnsEP[2].m_sWeight);
    EXPECT_EQ(20, columnsEP[4].m_nGradSum);
    EXPECT_EQ(0, columnsEP[3].m_nGradSum);
    EXPECT_EQ(0, columnsEP[5].m_nGradSum);

    // Rows between their boundaries only: row 2's [1, 3] leaves out column 4.
    const unsigned short leftBounds[rows] = {0, 1, 1, 3, 0};
    const unsigned short rightBounds[rows] = {0, 4, 3, 2, 0};
    std::vector<CEP> rowsEP(rows);
    CCandLocalization::CalHEP(rowsEP.data(), map.data(), magnitude.data(), leftBounds, rightBounds, weights.data(),
                              rows, columns);
    EXPECT_EQ(20, rowsEP[1].m_nGradSum);
    EXPECT_EQ(0, rowsEP[2].m_nGradSum);
    EXPECT_EQ(0, rowsEP[3].m_nGradSum) << "left above right: no column";
    // A fresh record is {0, 0, 640, 0}.
    EXPECT_EQ(640, rowsEP[0].m_sFirst);
    EXPECT_EQ(0, rowsEP[0].m_sLast);
}

TEST(CorvexCandLocalizationTest, PeaksAreRunsOfPositiveSumsStrongestFirst)
{
    struct Expected {
        short start, end;
        int strength;
        short weight;
    };
    const struct {
        const char* name;
        std::vector<int32_t> sums;
        std::vector<short> weights;
        std::vector<Expected> peaks;
    } cases[] = {
        {"three runs", {0, 5, 5, 0, 3, 0, 0, 7, 7, 7}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {{7, 9, 21, 3}, {1, 2, 10, 2}, {4, 4, 3, 1}}},
        {"weighted", {4, 0, 4}, {2, 0, 1}, {{0, 0, 8, 2}, {2, 2, 4, 1}}},
        {"equal strengths keep their order", {6, 0, 3, 3, 0, 6}, {1, 1, 1, 1, 1, 1},
         {{0, 0, 6, 1}, {2, 3, 6, 2}, {5, 5, 6, 1}}},
        {"negative sums split runs", {2, -4, 9}, {1, 1, 1}, {{2, 2, 9, 1}, {0, 0, 2, 1}}},
        {"nothing above zero", {0, -1, 0}, {1, 1, 1}, {}},
    };
    for (const auto& c : cases) {
        std::vector<CPeak> peaks(c.sums.size());
        peaks[0].m_nStrength = 99;
        short count = 55;
        CCandLocalization::PeakFinding(peaks.data(), count, c.sums.data(), c.weights.data(),
                                       static_cast<short>(c.sums.size()));
        ASSERT_EQ(c.peaks.size(), size_t(count)) << c.name;
        for (size_t i = 0; i < c.peaks.size(); ++i) {
            EXPECT_EQ(c.peaks[i].start, peaks[i].m_sStart) << c.name << " peak " << i;
            EXPECT_EQ(c.peaks[i].end, peaks[i].m_sEnd) << c.name << " peak " << i;
            EXPECT_EQ(c.peaks[i].strength, peaks[i].m_nStrength) << c.name << " peak " << i;
            EXPECT_EQ(c.peaks[i].weight, peaks[i].m_sWeight) << c.name << " peak " << i;
        }
        for (size_t i = c.peaks.size(); i < peaks.size(); ++i)
            EXPECT_EQ(0, peaks[i].m_nStrength) << c.name << ": records past the peaks are cleared";
    }
}

TEST(CorvexCandLocalizationTest, AStrongLongRunDoesNotWrapIntoAWeakPeak)
{
    std::vector<int32_t> sums(640, 518160);
    std::vector<short> weights(640, 508);
    sums[0] = 0;
    sums[2] = 0;
    std::vector<CPeak> peaks(640);
    short count = 0;
    CCandLocalization::PeakFinding(peaks.data(), count, sums.data(), weights.data(), 640);
    ASSERT_EQ(2, count);
    EXPECT_EQ(3, peaks[0].m_sStart);
    EXPECT_EQ(639, peaks[0].m_sEnd);
    EXPECT_GT(peaks[0].m_nStrength, peaks[1].m_nStrength);
}

// Per-row boundaries ---------------------------------------------------------------------------

struct BoundWindow {
    static const int kRows = 12, kColumns = 30;
    std::vector<short> g = std::vector<short>(kRows * kColumns, 0);
    void Set(int r, int c, short v) { g[r * kColumns + c] = v; }
    std::vector<unsigned short> Bounds(int first, int last, unsigned char side) const
    {
        std::vector<unsigned short> bounds(kRows, 77);
        CCandLocalization::CalVerticalBound(bounds.data(), g.data(), kRows, kColumns, static_cast<short>(first),
                                            static_cast<short>(last), side);
        return bounds;
    }
};

TEST(CorvexCandLocalizationTest, RowsWithoutABoundaryTakeTheNearerNeighbours)
{
    BoundWindow w;
    w.Set(4, 10, 50);
    w.Set(8, 20, 50);
    // Each filled row is the nearest row above the next one: rows 5 to 7 all take row 4's column;
    // the first rows copy row 4, the last ones row 8; the border rows stay 0.
    const std::vector<unsigned short> expected = {0, 10, 10, 10, 10, 10, 10, 10, 20, 20, 20, 0};
    EXPECT_EQ(expected, w.Bounds(1, 28, 0));
    EXPECT_EQ(expected, w.Bounds(1, 28, 1));
    EXPECT_EQ(std::vector<unsigned short>(BoundWindow::kRows, 0), BoundWindow().Bounds(1, 28, 0));
}

TEST(CorvexCandLocalizationTest, BoundaryTiesGoOutwardAndTheRangeLimitsTheColumns)
{
    const struct {
        const char* name;
        int first, last;
        unsigned char side;
        unsigned short expected;
    } cases[] = {
        {"left side takes the left column", 1, 28, 0, 5},
        {"right side takes the right column", 1, 28, 1, 9},
        {"range without column 5", 6, 28, 0, 9},
        {"range without column 9", 1, 8, 1, 5},
        {"range without both", 11, 28, 0, 0},
    };
    for (const auto& c : cases) {
        BoundWindow w;
        w.Set(6, 5, 30);
        w.Set(6, 9, 30);
        EXPECT_EQ(c.expected, w.Bounds(c.first, c.last, c.side)[6]) << c.name;
    }
    // The score adds the neighbouring columns and rows: a weak pixel beside strong ones wins.
    BoundWindow w;
    w.Set(6, 5, 40);
    w.Set(6, 12, 10);
    w.Set(5, 12, 35);
    w.Set(7, 13, 35);
    EXPECT_EQ(12, w.Bounds(1, 28, 0)[6]);
}

// Top and bottom rows ------------------------------------------------------------------------

struct RowIntensity {
    static const int kRows = 40, kColumns = 10;
    std::vector<unsigned char> image = std::vector<unsigned char>(kRows * kColumns, 100);
    void Row(int r, unsigned char v)
    {
        for (int c = 0; c < kColumns; ++c)
            image[r * kColumns + c] = v;
    }
};

CPeak Peak(short start, short end, int strength)
{
    CPeak p;
    p.m_sStart = start;
    p.m_sEnd = end;
    p.m_nStrength = strength;
    return p;
}

TEST(CorvexCandLocalizationTest, TopAndBottomComeFromATallPairOrFromPeaksAndEmptyRows)
{
    const struct {
        const char* name;
        std::vector<CPeak> tops, bottoms;
        std::vector<std::pair<int, unsigned char>> rows;  // rows of other intensity
        short top, bottom;
    } cases[] = {
        {"pair taller than the limit", {Peak(5, 6, 100)}, {Peak(20, 22, 80)}, {}, 5, 22},
        {"strongest pair", {Peak(5, 6, 100), Peak(8, 9, 10)}, {Peak(20, 22, 80), Peak(25, 26, 90)}, {}, 5, 26},
        {"pair only as tall as the limit", {Peak(5, 6, 100)}, {Peak(14, 15, 80)}, {{18, 30}, {25, 30}}, 5, 18},
        {"emptiest row below is empty", {Peak(5, 6, 100)}, {Peak(14, 15, 80)}, {{18, 0}}, 5, 17},
        {"strongest top peak without a pair", {Peak(5, 6, 50), Peak(8, 9, 90)}, {}, {{20, 10}}, 8, 20},
        {"no top peak in range: emptiest row upward", {Peak(0, 1, 500)}, {}, {{7, 30}, {4, 30}, {16, 0}}, 7, 15},
        {"empty top row moves down", {}, {}, {{7, 0}, {22, 5}}, 8, 22},
    };
    for (const auto& c : cases) {
        RowIntensity intensity;
        for (const auto& row : c.rows)
            intensity.Row(row.first, row.second);
        const short topRange[2] = {3, 12};
        const short bottomRange[2] = {14, 30};
        short topBottom[2] = {0, 0};
        CCandLocalization::CalHoriBound(topBottom, topRange, bottomRange, c.tops.data(), short(c.tops.size()),
                                        c.bottoms.data(), short(c.bottoms.size()), intensity.image.data(),
                                        RowIntensity::kColumns, 10);
        EXPECT_EQ(c.top, topBottom[0]) << c.name;
        EXPECT_EQ(c.bottom, topBottom[1]) << c.name;
    }
}

TEST(CorvexCandLocalizationTest, TheFinalBoxMustHoldTheCentreColumn)
{
    const struct {
        const char* name;
        short cx;
        std::vector<short> expected;
    } cases[] = {
        {"centre inside", 15, {10, 20, 5, 15}},
        {"centre right of the boundaries", 25, {0, 20, 5, 15}},
        {"centre left of the boundaries", 9, {0, 20, 5, 15}},
    };
    for (const auto& c : cases) {
        std::vector<unsigned short> leftBounds(256, 10), rightBounds(256, 20);
        leftBounds[3] = 2;  // outside the final rows: not counted
        const int columns = 30;
        std::vector<unsigned char> intensity(40 * columns, 0);
        for (int r = 5; r <= 15; ++r)
            for (int col = 10; col <= 20; ++col)
                intensity[r * columns + col] = r == 5 || r == 15 ? 50 : 100;
        std::vector<short> result = {10, 20, 5, 15};
        CCandLocalization::BoundDetermination(result.data(), leftBounds.data(), rightBounds.data(), nullptr, 0,
                                              nullptr, 0, c.cx, 10, intensity.data(), columns);
        EXPECT_EQ(c.expected, result) << c.name;
    }
}

TEST(CorvexCandLocalizationTest, ACentreRowOutsideTheFirstBoxIsNoDivisionByZero)
{
    // Rows cy - 4 .. cy + 4 miss the box [20, 25]: no rows to average the width over.
    std::vector<unsigned short> leftBounds(256, 10), rightBounds(256, 20);
    const int columns = 30;
    std::vector<unsigned char> intensity(40 * columns, 100);
    const struct {
        short cy;
    } cases[] = {{15}, {14}, {30}, {29}};
    for (const auto& c : cases) {
        std::vector<short> result = {10, 20, 20, 25};
        CCandLocalization::BoundDetermination(result.data(), leftBounds.data(), rightBounds.data(), nullptr, 0,
                                              nullptr, 0, 15, c.cy, intensity.data(), columns);
        if (result[CAND_LEFT] != 0) {
            EXPECT_LE(result[CAND_TOP], result[CAND_BOTTOM]) << c.cy;
            EXPECT_LT(result[CAND_BOTTOM], 40) << c.cy;
        }
    }
}

// Shape test ---------------------------------------------------------------------------------

struct ShapeWindow {
    static const int kRows = 24, kColumns = 24;
    std::vector<unsigned short> leftBounds = std::vector<unsigned short>(256, 0);
    std::vector<unsigned short> rightBounds = std::vector<unsigned short>(256, 0);
    std::vector<unsigned char> edges = std::vector<unsigned char>(kRows * kColumns, 0);
    std::vector<unsigned char> maps[4];  // rising, falling, top, bottom
    ShapeWindow()
    {
        for (auto& m : maps)
            m.assign(kRows * kColumns, 0);
    }
    void Rows(int top, int bottom, int left, int right)
    {
        for (int r = top; r <= bottom; ++r) {
            leftBounds[r] = static_cast<unsigned short>(left);
            rightBounds[r] = static_cast<unsigned short>(right);
        }
    }
    void Edge(int map, int r, int c)
    {
        edges[r * kColumns + c] = 1;
        maps[map][r * kColumns + c] = 1;
    }
    bool Accepts(int left, int right, int top, int bottom)
    {
        std::vector<short> result = {short(left), short(right), short(top), short(bottom)};
        CShapeAnalysis::ShapeAnalysis(result.data(), leftBounds.data(), rightBounds.data(), nullptr, edges.data(),
                                      maps[0].data(), maps[1].data(), maps[2].data(), maps[3].data(), kRows,
                                      kColumns);
        return result[CAND_LEFT] != 0;
    }
};

enum { kRising = 0, kFalling = 1, kTop = 2, kBottom = 3 };

TEST(CorvexCandLocalizationTest, ShapesAreJudgedByRoundnessAndEdgeBalance)
{
    const struct {
        const char* name;
        int top, bottom, left, right;  // box and boundaries
        int leftRows, rightRows;       // rows from top with a rising / falling edge
        int topCols, bottomCols;       // columns from left + 1 with a top / bottom edge
        bool accepted;
    } cases[] = {
        // Area 100, P = 36, roundness 0.97.
        {"10 x 10 blob with edges all round", 5, 14, 5, 14, 10, 10, 8, 8, true},
        // Area 30, P = 6: roundness 10.5 above 8.
        {"area 30 with a perimeter of 6", 2, 4, 5, 14, 1, 1, 2, 2, false},
        {"no right edge", 5, 14, 5, 14, 10, 0, 8, 8, false},
        {"no left edge", 5, 14, 5, 14, 0, 10, 8, 8, false},
        // Area 100 with bottom edges on more columns than either side has rows, and more than 5.
        {"bottom edges outnumber both sides", 5, 14, 5, 14, 7, 7, 8, 8, false},
        {"bottom edges no more than five", 5, 14, 5, 14, 4, 4, 8, 5, true},
        {"six bottom edges, sides of four rows", 5, 14, 5, 14, 4, 4, 8, 6, false},
        {"bottom edges as many as the right side's rows", 5, 14, 5, 14, 3, 7, 8, 7, true},
        // Area 24 (2 x 12): a lopsided pair of sides is rejected, a balanced one accepted.
        {"small, left side far longer", 0, 11, 5, 6, 12, 2, 0, 0, false},
        {"small, right side far longer", 0, 11, 5, 6, 2, 12, 0, 0, false},
        {"small, balanced sides", 0, 11, 5, 6, 12, 12, 0, 0, true},
        // Area 44 (2 x 22) with P = 44: roundness 0.29.
        {"thin tall strip", 0, 21, 5, 6, 22, 22, 0, 0, false},
    };
    for (const auto& c : cases) {
        ShapeWindow w;
        w.Rows(c.top, c.bottom, c.left, c.right);
        for (int i = 0; i < c.leftRows; ++i)
            w.Edge(kRising, c.top + i, c.left);
        for (int i = 0; i < c.rightRows; ++i)
            w.Edge(kFalling, c.top + i, c.right);
        for (int i = 0; i < c.topCols; ++i)
            w.Edge(kTop, c.top, c.left + 1 + i);
        for (int i = 0; i < c.bottomCols; ++i)
            w.Edge(kBottom, c.bottom, c.left + 1 + i);
        EXPECT_EQ(c.accepted, w.Accepts(c.left, c.right, c.top, c.bottom)) << c.name;
    }
}

TEST(CorvexCandLocalizationTest, ShapesOutsideTheWindowOrUpsideDownAreRejected)
{
    const struct {
        const char* name;
        int left, right, top, bottom;
    } cases[] = {
        {"top below bottom", 5, 14, 9, 8},
        {"bottom past the window", 5, 14, 5, 40},
        {"right past the window", 5, 30, 5, 14},
        {"negative top", 5, 14, -3, 14},
    };
    for (const auto& c : cases) {
        ShapeWindow w;
        w.Rows(5, 14, 5, 14);
        for (int r = 5; r <= 14; ++r) {
            w.Edge(kRising, r, 5);
            w.Edge(kFalling, r, 14);
        }
        EXPECT_TRUE(w.Accepts(5, 14, 5, 14)) << c.name << ": the well-formed box is accepted";
        EXPECT_FALSE(w.Accepts(c.left, c.right, c.top, c.bottom)) << c.name;
    }
}

}  // namespace candlocalizationtest
