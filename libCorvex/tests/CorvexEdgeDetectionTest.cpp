#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "CEdgeDetection.h"
#include "CIPUtility.h"

namespace edgedetectiontest {

struct Window {
    int rows;
    int columns;
    std::vector<unsigned char> pixels;

    Window(int r, int c, unsigned char value = 0) : rows(r), columns(c), pixels(size_t(r) * c, value) {}
    unsigned char& at(int r, int c) { return pixels[size_t(r) * columns + c]; }
    // Fills rows [r0, r1) x columns [c0, c1).
    void Fill(int r0, int r1, int c0, int c1, unsigned char value)
    {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                at(r, c) = value;
    }
};

// Gradients and magnitude |gx| + |gy| of a window, as candidate localisation forms them.
struct Gradients {
    std::vector<short> gx, gy, magnitude;

    explicit Gradients(const Window& w) : gx(w.pixels.size()), gy(w.pixels.size()), magnitude(w.pixels.size())
    {
        CEdgeDetection::CalFirstDerivatives(gx.data(), gy.data(), w.pixels.data(), w.rows, w.columns);
        for (size_t i = 0; i < magnitude.size(); ++i)
            magnitude[i] = static_cast<short>(std::abs(gx[i]) + std::abs(gy[i]));
    }
};

std::set<std::pair<int, int>> MarkedPixels(const std::vector<unsigned char>& map, int columns, unsigned char value)
{
    std::set<std::pair<int, int>> marked;
    for (size_t i = 0; i < map.size(); ++i)
        if (map[i] == value)
            marked.insert({int(i) / columns, int(i) % columns});
    return marked;
}

// Smoothing -----------------------------------------------------------------------------------

TEST(CorvexEdgeDetectionTest, SmoothingSpreadsASinglePixelWithTheKernelWeights)
{
    Window w(5, 5);
    w.at(2, 2) = 160;
    CEdgeDetection::GaussianSmooth(w.pixels.data(), 5, 5);
    const struct {
        int r, c;
        int expected;
    } cases[] = {
        {2, 2, 40},  // centre weight 4/16
        {1, 2, 20}, {3, 2, 20}, {2, 1, 20}, {2, 3, 20},  // direct neighbours 2/16
        {1, 1, 10}, {1, 3, 10}, {3, 1, 10}, {3, 3, 10},  // diagonals 1/16
        {0, 2, 0},  {2, 0, 0},  {4, 4, 0},               // the border keeps its values
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, w.at(c.r, c.c)) << c.r << "," << c.c;
}

TEST(CorvexEdgeDetectionTest, SmoothingLeavesBordersFlatAreasAndTinyWindowsAlone)
{
    const struct {
        const char* name;
        int rows, columns;
        bool brightCorner;
    } cases[] = {
        {"flat 6 x 7", 6, 7, false},
        {"two rows", 2, 8, true},
        {"two columns", 8, 2, true},
        {"bright border pixel of 4 x 4", 4, 4, true},
    };
    for (const auto& c : cases) {
        Window w(c.rows, c.columns, 90);
        if (c.brightCorner)
            w.at(0, 0) = 250;
        const std::vector<unsigned char> before = w.pixels;
        CEdgeDetection::GaussianSmooth(w.pixels.data(), c.rows, c.columns);
        if (c.rows < 3 || c.columns < 3) {
            EXPECT_EQ(before, w.pixels) << c.name;
            continue;
        }
        EXPECT_EQ(before[0], w.pixels[0]) << c.name;
        // The interior pixel next to the bright corner takes its 1/16 share.
        EXPECT_EQ(c.brightCorner ? (250 + 15 * 90) / 16 : 90, w.at(1, 1)) << c.name;
    }
}

// Derivatives ---------------------------------------------------------------------------------

TEST(CorvexEdgeDetectionTest, DerivativesGrowRightAndDownAndLeaveTheBorderZero)
{
    // Steps of 100 at column 4 or row 4 of an 8 x 8 window.
    const struct {
        const char* name;
        bool vertical;   // step between columns 3 and 4, else between rows 3 and 4
        bool rising;     // bright on the right / bottom side
        int r, c;
        short gx, gy;
    } cases[] = {
        {"rising column step, left of it", true, true, 3, 3, 200, 0},
        {"rising column step, right of it", true, true, 3, 4, 200, 0},
        {"rising column step, away from it", true, true, 3, 6, 0, 0},
        {"falling column step", true, false, 5, 4, -200, 0},
        {"rising row step", false, true, 4, 2, 0, 200},
        {"falling row step", false, false, 3, 5, 0, -200},
        {"border column", true, true, 3, 0, 0, 0},
        {"border row", false, true, 7, 3, 0, 0},
    };
    for (const auto& c : cases) {
        Window w(8, 8, c.rising ? 0 : 100);
        if (c.vertical)
            w.Fill(0, 8, 4, 8, c.rising ? 100 : 0);
        else
            w.Fill(4, 8, 0, 8, c.rising ? 100 : 0);
        std::vector<short> gx(64, 77), gy(64, 77);
        CEdgeDetection::CalFirstDerivatives(gx.data(), gy.data(), w.pixels.data(), 8, 8);
        EXPECT_EQ(c.gx, gx[c.r * 8 + c.c]) << c.name;
        EXPECT_EQ(c.gy, gy[c.r * 8 + c.c]) << c.name;
    }
}

TEST(CorvexEdgeDetectionTest, DerivativesOfASlopeAreHalvedSobelSums)
{
    Window w(5, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            w.at(r, c) = static_cast<unsigned char>(10 * c + 3 * r);
    Gradients g(w);
    // Sobel x of a slope of 10 a column: 4 x 2 x 10 = 80, halved 40; y: 4 x 2 x 3 = 24, halved 12.
    EXPECT_EQ(40, g.gx[2 * 5 + 2]);
    EXPECT_EQ(12, g.gy[2 * 5 + 2]);
}

// Non-maximum suppression -----------------------------------------------------------------

TEST(CorvexEdgeDetectionTest, SuppressionKeepsTheLastPixelOfAPlateauAcrossTheStep)
{
    // A step edge gives equal magnitudes on both sides of it: only the pixel on the far side of the
    // plateau, along the gradient, survives; the line is one pixel wide.
    const struct {
        const char* name;
        bool vertical;
        bool rising;
        int survivorIndex;  // column (vertical step) or row of the survivors
    } cases[] = {
        {"rising column step", true, true, 6},
        {"falling column step", true, false, 6},
        {"rising row step", false, true, 5},
        {"falling row step", false, false, 4},  // gradient upward: the upper pixel is the last one
    };
    for (const auto& c : cases) {
        Window w(10, 12, c.rising ? 10 : 110);
        if (c.vertical)
            w.Fill(0, 10, 6, 12, c.rising ? 110 : 10);
        else
            w.Fill(5, 10, 0, 12, c.rising ? 110 : 10);
        Gradients g(w);
        std::vector<unsigned char> edges(w.pixels.size(), 55);
        const int survivors = CEdgeDetection::NonMaxSuppression(edges.data(), g.magnitude.data(), g.gx.data(),
                                                                g.gy.data(), 10, 12);
        std::set<std::pair<int, int>> expected;
        if (c.vertical)
            for (int r = 2; r <= 7; ++r)
                expected.insert({r, c.survivorIndex});
        else
            for (int col = 2; col <= 9; ++col)
                expected.insert({c.survivorIndex, col});
        EXPECT_EQ(int(expected.size()), survivors) << c.name;
        EXPECT_EQ(expected, MarkedPixels(edges, 12, 127)) << c.name;
        EXPECT_EQ(expected.size() + MarkedPixels(edges, 12, 0).size(), edges.size()) << c.name << ": map cleared";
    }
}

TEST(CorvexEdgeDetectionTest, SuppressionFindsNothingInFlatOrShortWindows)
{
    const struct {
        const char* name;
        int rows, columns;
        bool step;
    } cases[] = {
        {"flat window", 12, 12, false},
        {"four rows with a step", 4, 12, true},
    };
    for (const auto& c : cases) {
        Window w(c.rows, c.columns, 40);
        if (c.step)
            w.Fill(0, c.rows, 6, c.columns, 200);
        Gradients g(w);
        std::vector<unsigned char> edges(w.pixels.size(), 127);
        EXPECT_EQ(0, CEdgeDetection::NonMaxSuppression(edges.data(), g.magnitude.data(), g.gx.data(), g.gy.data(),
                                                       c.rows, c.columns))
            << c.name;
        EXPECT_EQ(std::vector<unsigned char>(edges.size(), 0), edges) << c.name;
    }
}

TEST(CorvexEdgeDetectionTest, SuppressionFollowsDiagonalGradients)
{
    // A diagonal ridge of magnitude 100 - 30 d at distance d from it, the gradient across it: the
    // ridge survives and the pixels two away from it do not. Ridge r == c with an up-right gradient,
    // and the anti-diagonal with a down-right one.
    for (int anti = 0; anti < 2; ++anti) {
        const int n = 14;
        std::vector<short> gx(n * n, 0), gy(n * n, 0), magnitude(n * n, 0);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const int d = anti ? std::abs(r + c - (n - 1)) : std::abs(r - c);
                const int i = r * n + c;
                magnitude[i] = static_cast<short>(d <= 3 ? 100 - 30 * d : 0);
                gx[i] = static_cast<short>(magnitude[i] / 2);
                gy[i] = static_cast<short>(anti ? magnitude[i] / 2 : -magnitude[i] / 2);
            }
        std::vector<unsigned char> edges(n * n);
        CEdgeDetection::NonMaxSuppression(edges.data(), magnitude.data(), gx.data(), gy.data(), n, n);
        for (int r = 2; r <= n - 3; ++r)
            for (int c = 2; c <= n - 3; ++c) {
                const int d = anti ? std::abs(r + c - (n - 1)) : std::abs(r - c);
                if (d == 0)
                    EXPECT_EQ(127, edges[r * n + c]) << "anti " << anti << " at " << r << "," << c;
                else if (d % 2 == 0)
                    EXPECT_EQ(0, edges[r * n + c]) << "anti " << anti << " at " << r << "," << c;
            }
    }
}

// Otsu threshold of a list ------------------------------------------------------------------

TEST(CorvexEdgeDetectionTest, OtsuOfAListSplitsAtTheLastLevelOfTheLowerClass)
{
    const int kWholeList = 1000;
    const struct {
        const char* name;
        std::vector<unsigned char> values;
        int count;  // kWholeList: the list's size
        unsigned char highest;
        int expected;
    } cases[] = {
        {"two levels", {10, 10, 50, 50}, kWholeList, 127, 10},
        {"two levels, uneven", {5, 90, 90, 90, 90, 90}, kWholeList, 127, 5},
        {"three clusters", {127, 127, 127, 127, 127, 127, 127, 127, 127, 127, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
                            20, 20, 5}, kWholeList, 127, 40},
        {"flat list", {30, 30, 30, 30}, kWholeList, 127, 0},
        {"empty list", {}, kWholeList, 127, 0},
        {"negative count", {10, 50}, -5, 127, 0},
        {"highest level 0", {0, 0, 1}, kWholeList, 0, 0},
        {"values above the highest level are left out", {200, 250, 3, 3, 9, 9}, kWholeList, 127, 3},
    };
    for (const auto& c : cases) {
        const int count = c.count == kWholeList ? int(c.values.size()) : c.count;
        const int first = CEdgeDetection::CalVarThresh(c.values.data(), count, c.highest);
        EXPECT_EQ(c.expected, first) << c.name;
        EXPECT_EQ(first, CEdgeDetection::CalVarThresh(c.values.data(), count, c.highest)) << c.name << " again";
    }
}

// Hysteresis labelling ----------------------------------------------------------------------

struct SurvivorMap {
    int rows, columns;
    std::vector<unsigned char> edges;
    std::vector<short> magnitude;

    SurvivorMap(int r, int c) : rows(r), columns(c), edges(size_t(r) * c, 0), magnitude(size_t(r) * c, 0) {}
    void Survivor(int r, int c, short m)
    {
        edges[size_t(r) * columns + c] = 127;
        magnitude[size_t(r) * columns + c] = m;
    }
    unsigned char Edge(int r, int c) const { return edges[size_t(r) * columns + c]; }
    int Label() { return CEdgeDetection::EdgeLabelling(edges.data(), magnitude.data(), 0, rows, columns); }
};

TEST(CorvexEdgeDetectionTest, LabellingRejectsWindowsWithTooFewOrTooWeakSurvivors)
{
    const struct {
        const char* name;
        std::vector<short> magnitudes;  // along row 5 from column 2
    } cases[] = {
        {"three strong survivors", {120, 120, 120}},
        {"eight survivors all below 10", {9, 8, 9, 7, 9, 9, 3, 9}},
        {"only zero magnitudes", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SurvivorMap map(12, 20);
        for (size_t i = 0; i < c.magnitudes.size(); ++i)
            map.Survivor(5, 2 + int(i), c.magnitudes[i]);
        const std::vector<unsigned char> before = map.edges;
        EXPECT_EQ(0, map.Label()) << c.name;
        EXPECT_EQ(before, map.edges) << c.name << ": the map is left as it was";
    }
}

TEST(CorvexEdgeDetectionTest, LabellingKeepsWeakPixelsConnectedToStrongOnes)
{
    // Otsu over these survivors gives 40: strong from 40, weak 10..39, none below 10.
    SurvivorMap map(20, 20);
    for (int c = 2; c < 12; ++c) {
        map.Survivor(5, c, 127);
        map.Survivor(8, c, 40);
    }
    map.Survivor(6, 12, 20);    // diagonal neighbour of (5, 11)
    map.Survivor(7, 13, 15);    // chained on through the weak (6, 12)
    map.Survivor(15, 15, 20);   // isolated weak
    map.Survivor(12, 5, 5);     // below the low threshold
    map.Survivor(9, 2, 300);    // full magnitude counts for the strong test
    const int accepted = map.Label();
    const struct {
        int r, c;
        int expected;
    } cases[] = {
        {5, 2, 1}, {5, 11, 1}, {8, 2, 1}, {8, 11, 1}, {9, 2, 1},
        {6, 12, 1}, {7, 13, 1}, {15, 15, 0}, {12, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, map.Edge(c.r, c.c)) << c.r << "," << c.c;
    EXPECT_EQ(23, accepted);
    EXPECT_EQ(size_t(accepted), MarkedPixels(map.edges, 20, 1).size());
    EXPECT_TRUE(MarkedPixels(map.edges, 20, 127).empty());
}

TEST(CorvexEdgeDetectionTest, LabellingCountsEverySurvivorOfALargeWindow)
{
    // More survivors than a 16-bit count holds: every one is listed and judged.
    const int rows = 256, columns = 640;
    SurvivorMap map(rows, columns);
    int survivors = 0;
    for (int r = 2; r < rows - 2; ++r)
        for (int c = 2; c < columns - 2; ++c) {
            map.Survivor(r, c, static_cast<short>((r + c) % 2 ? 127 : 60));
            ++survivors;
        }
    ASSERT_GT(survivors, 65535);
    EXPECT_EQ(survivors, map.Label());
}

// Component labelling -----------------------------------------------------------------------

struct Labelled {
    int count;
    std::vector<unsigned short> labels;
};

Labelled LabelShape(const std::vector<const char*>& shape)
{
    const int rows = int(shape.size());
    const int columns = int(std::string(shape[0]).size());
    std::vector<unsigned char> image(size_t(rows) * columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            image[size_t(r) * columns + c] = shape[r][c] == '#' ? 1 : 0;
    Labelled out{0, std::vector<unsigned short>(image.size(), 999)};
    out.count = CEdgeDetection::LabelSCRegions(image.data(), out.labels.data(), 0, rows, columns);
    return out;
}

TEST(CorvexEdgeDetectionTest, ComponentsAreEightConnected)
{
    const struct {
        const char* name;
        std::vector<const char*> shape;
        int expected;
    } cases[] = {
        {"empty", {"......", "......", "......"}, 0},
        {"strokes touching at a corner", {"........", ".##.....", ".##.....", "...##...", "...##...", "........"}, 1},
        {"anti-diagonal touch", {"........", "....##..", "...#....", "..#.....", "........"}, 1},
        {"two apart", {"........", ".#...#..", ".#...#..", "........"}, 2},
        {"V closed by one pixel below its gap", {".......", ".#.#...", "..#....", "......."}, 1},
        {"gap bridged from the up-left into the up-right", {"......", ".#..#.", "..##..", "......"}, 1},
        {"U shape", {".......", ".#...#.", ".#...#.", ".#####.", "......."}, 1},
        {"three prongs joined below", {".........", ".#.#.#...", ".#.#.#...", ".#####...", "........."}, 1},
        {"prongs joined right to left, then a third",
         {"..........", ".....#.#..", "...#.#.#..", ".#.#.###..", ".###......", ".........."}, 2},
        {"a pair joined through a root that is in neither label", {".......", ".#.#.#.", ".#..#..", ".####..",
                                                                     "......."}, 1},
        {"pixels on the border are not labelled", {"#..#", "....", "#..#"}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, LabelShape(c.shape).count) << c.name;
}

TEST(CorvexEdgeDetectionTest, ComponentsAreNumberedByTheirFirstPixel)
{
    const Labelled l = LabelShape({
        "..........",
        ".#......#.",
        ".#..#...#.",
        ".#..#.###.",
        ".####.....",
        "..........",
    });
    ASSERT_EQ(2, l.count);
    const int columns = 10;
    // The left shape joins labels 1 and 2 (opened at (1,1) and (2,4)); the right one is a third label.
    EXPECT_EQ(1, l.labels[1 * columns + 1]);
    EXPECT_EQ(1, l.labels[2 * columns + 4]);
    EXPECT_EQ(1, l.labels[4 * columns + 2]);
    EXPECT_EQ(2, l.labels[1 * columns + 8]);
    EXPECT_EQ(2, l.labels[3 * columns + 6]);
    EXPECT_EQ(0, l.labels[0]);
    EXPECT_EQ(0, l.labels[5 * columns + 9]);
}

TEST(CorvexEdgeDetectionTest, ACombOfTheWholeWindowResolvesToOneComponent)
{
    // Teeth on every other column of the first interior row and a solid block below record an
    // equivalence at every other pixel of every row: close to the table's capacity.
    const int rows = 256, columns = 640;
    std::vector<unsigned char> image(size_t(rows) * columns, 0);
    for (int c = 1; c < columns - 1; c += 2)
        image[columns + c] = 1;
    for (int r = 2; r < rows - 1; ++r)
        for (int c = 1; c < columns - 1; ++c)
            image[size_t(r) * columns + c] = 1;
    std::vector<unsigned short> labels(image.size());
    CIPUtility::BeginFrame();
    EXPECT_EQ(1, CEdgeDetection::LabelSCRegions(image.data(), labels.data(), 0, rows, columns));
    EXPECT_FALSE(CIPUtility::FrameOverflowed());
    for (int r = 2; r < rows - 1; ++r)
        ASSERT_EQ(1, labels[size_t(r) * columns + 300]) << r;
}

TEST(CorvexEdgeDetectionTest, WindowsLargerThanTheTablesAreRefused)
{
    std::vector<unsigned char> image(size_t(257) * 641, 1);
    std::vector<unsigned short> labels(image.size(), 5);
    EXPECT_EQ(0, CEdgeDetection::LabelSCRegions(image.data(), labels.data(), 0, 257, 641));
    std::vector<short> magnitude(image.size(), 100), gx(image.size(), 0), gy(image.size(), 0);
    EXPECT_EQ(0, CEdgeDetection::NonMaxSuppression(image.data(), magnitude.data(), gx.data(), gy.data(), 257, 641));
    EXPECT_EQ(0, CEdgeDetection::EdgeLabelling(image.data(), magnitude.data(), 0, 257, 641));
}

}  // namespace edgedetectiontest
