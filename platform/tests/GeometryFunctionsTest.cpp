#include <gtest/gtest.h>

#include "WinGeometry.h"

#include <climits>
#include <iterator>
#include <ostream>

static bool operator==(const tagRECT& a, const tagRECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& out, const tagRECT& r)
{
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

constexpr tagRECT kZero = {0, 0, 0, 0};
constexpr tagRECT kGarbage = {-7, -7, -7, -7};

struct RectCase
{
    tagRECT a;
    tagRECT b;
    BOOL result;
    tagRECT expected;
};

void CheckTable(BOOL (*op)(tagRECT*, const tagRECT*, const tagRECT*), const RectCase* cases,
                size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const RectCase& c = cases[i];
        tagRECT dst = kGarbage;
        EXPECT_EQ(op(&dst, &c.a, &c.b), c.result) << "case " << i << ": " << c.a << " " << c.b;
        EXPECT_EQ(dst, c.expected) << "case " << i << ": " << c.a << " " << c.b;
    }
}

} // namespace

TEST(GeometryFunctions, MulDivRoundsHalvesAwayFromZero)
{
    const struct
    {
        int a, b, c, expected;
    } cases[] = {
        {7, 1, 2, 4},
        {-7, 1, 2, -4},
        {7, -1, 2, -4},
        {7, 1, -2, -4},
        {-7, 1, -2, 4},
        {5, 1, 3, 2},
        {4, 1, 3, 1},
        {0, 5, 3, 0},
        {1, 1, 0, -1},
        {65536, 65536, 1, -1},
        {INT_MAX, 1, 1, INT_MAX},
        {INT_MIN, 1, 1, -1}, // -2147483648 is outside the range
        {INT_MIN, 1, 2, -1073741824},
        {INT_MIN, -1, 2, 1073741824},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {100, 200, INT_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(GeometryFunctions, IntersectRect)
{
    const RectCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, kZero}, // touching edges
        {{0, 0, 10, 10}, {0, 10, 10, 20}, FALSE, kZero},
        {{0, 0, 10, 10}, {3, 3, 3, 8}, FALSE, kZero}, // empty b inside a
        {{10, 10, 0, 0}, {0, 0, 10, 10}, FALSE, kZero}, // flipped a is empty
        {{-10, -10, -1, -1}, {-5, -20, 5, -5}, TRUE, {-5, -10, -1, -5}},
    };
    CheckTable(IntersectRect, cases, std::size(cases));

    tagRECT dst = kGarbage;
    const tagRECT r = {0, 0, 1, 1};
    EXPECT_EQ(IntersectRect(&dst, nullptr, &r), FALSE);
    EXPECT_EQ(IntersectRect(&dst, &r, nullptr), FALSE);
    EXPECT_EQ(dst, kGarbage);
    EXPECT_EQ(IntersectRect(nullptr, &r, &r), FALSE);
}

TEST(GeometryFunctions, UnionRect)
{
    const RectCase cases[] = {
        {{0, 0, 0, 0}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, {5, 5, 5, 9}, TRUE, {1, 2, 3, 4}},
        {{0, 0, 10, 10}, {20, -5, 30, 5}, TRUE, {0, -5, 30, 10}},
        {{0, 0, 0, 5}, {3, 3, 1, 1}, FALSE, kZero},
    };
    CheckTable(UnionRect, cases, std::size(cases));

    tagRECT dst = kGarbage;
    const tagRECT r = {1, 2, 3, 4};
    EXPECT_EQ(UnionRect(&dst, nullptr, &r), TRUE); // a null rectangle counts as empty
    EXPECT_EQ(dst, r);
    EXPECT_EQ(UnionRect(&dst, nullptr, nullptr), FALSE);
    EXPECT_EQ(dst, kZero);
    EXPECT_EQ(UnionRect(nullptr, &r, &r), FALSE);
}

TEST(GeometryFunctions, SubtractRect)
{
    const RectCase cases[] = {
        {{0, 0, 10, 10}, {0, 0, 4, 10}, TRUE, {4, 0, 10, 10}},    // left strip
        {{0, 0, 10, 10}, {6, -1, 12, 11}, TRUE, {0, 0, 6, 10}},   // right strip
        {{0, 0, 10, 10}, {-1, 0, 11, 3}, TRUE, {0, 3, 10, 10}},   // top strip
        {{0, 0, 10, 10}, {0, 7, 10, 10}, TRUE, {0, 0, 10, 7}},    // bottom strip
        {{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {0, 0, 10, 10}},     // a hole
        {{0, 0, 10, 10}, {3, 0, 6, 10}, TRUE, {0, 0, 10, 10}},    // a middle band
        {{0, 0, 10, 10}, {0, 0, 5, 5}, TRUE, {0, 0, 10, 10}},     // a corner
        {{0, 0, 10, 10}, {20, 20, 30, 30}, TRUE, {0, 0, 10, 10}}, // apart
        {{0, 0, 10, 10}, {-5, -5, 20, 20}, FALSE, kZero},         // covered
        {{0, 0, 10, 10}, {0, 0, 10, 10}, FALSE, kZero},
        {{5, 5, 5, 9}, {0, 0, 1, 1}, FALSE, kZero}, // empty a
    };
    CheckTable(SubtractRect, cases, std::size(cases));

    const tagRECT a = {0, 0, 10, 10};
    tagRECT dst = kGarbage;
    EXPECT_EQ(SubtractRect(&dst, &a, nullptr), TRUE);
    EXPECT_EQ(dst, a);
    EXPECT_EQ(SubtractRect(nullptr, &a, &a), FALSE);
}

TEST(GeometryFunctions, DestinationMayBeASource)
{
    tagRECT a = {0, 0, 10, 10};
    const tagRECT b = {5, 5, 20, 20};
    EXPECT_EQ(IntersectRect(&a, &a, &b), TRUE);
    EXPECT_EQ(a, (tagRECT{5, 5, 10, 10}));
    EXPECT_EQ(UnionRect(&a, &b, &a), TRUE);
    EXPECT_EQ(a, b);
    tagRECT c = {0, 0, 10, 10};
    const tagRECT strip = {0, 0, 4, 10};
    EXPECT_EQ(SubtractRect(&c, &c, &strip), TRUE);
    EXPECT_EQ(c, (tagRECT{4, 0, 10, 10}));
}

TEST(GeometryFunctions, PointsAndEmptinessUseExclusiveEdges)
{
    const tagRECT r = {0, 0, 10, 10};
    const struct
    {
        tagPOINT pt;
        BOOL inside;
    } points[] = {{{0, 0}, TRUE}, {{9, 9}, TRUE}, {{10, 5}, FALSE}, {{5, 10}, FALSE}, {{-1, 5}, FALSE}};
    for (const auto& p : points)
        EXPECT_EQ(PtInRect(&r, p.pt), p.inside) << p.pt.x << "," << p.pt.y;
    EXPECT_EQ(PtInRect(nullptr, {0, 0}), FALSE);

    const tagRECT line = {0, 0, 10, 0};
    const tagRECT flipped = {10, 0, 0, 10};
    EXPECT_FALSE(IsRectEmpty(&r));
    EXPECT_TRUE(IsRectEmpty(&line));
    EXPECT_TRUE(IsRectEmpty(&flipped));
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(GeometryFunctions, SettersCopyAndCompareRefuseNullPointers)
{
    tagRECT r = kGarbage;
    EXPECT_EQ(SetRect(&r, 1, 2, 3, 4), TRUE);
    EXPECT_EQ(r, (tagRECT{1, 2, 3, 4}));
    tagRECT copy = kGarbage;
    EXPECT_EQ(CopyRect(&copy, &r), TRUE);
    EXPECT_EQ(EqualRect(&copy, &r), TRUE);
    EXPECT_EQ(SetRectEmpty(&copy), TRUE);
    EXPECT_EQ(copy, kZero);
    EXPECT_EQ(EqualRect(&copy, &r), FALSE);

    EXPECT_EQ(SetRect(nullptr, 1, 2, 3, 4), FALSE);
    EXPECT_EQ(SetRectEmpty(nullptr), FALSE);
    EXPECT_EQ(CopyRect(nullptr, &r), FALSE);
    EXPECT_EQ(CopyRect(&copy, nullptr), FALSE);
    EXPECT_EQ(EqualRect(&r, nullptr), FALSE);
    EXPECT_EQ(EqualRect(nullptr, nullptr), FALSE);
    EXPECT_EQ(OffsetRect(nullptr, 1, 1), FALSE);
    EXPECT_EQ(InflateRect(nullptr, 1, 1), FALSE);
}

TEST(GeometryFunctions, OffsetAndInflateMoveEdges)
{
    tagRECT r = {0, 0, 10, 10};
    EXPECT_EQ(OffsetRect(&r, 3, -2), TRUE);
    EXPECT_EQ(r, (tagRECT{3, -2, 13, 8}));
    EXPECT_EQ(InflateRect(&r, 1, 2), TRUE);
    EXPECT_EQ(r, (tagRECT{2, -4, 14, 10}));
    EXPECT_EQ(InflateRect(&r, -1, -2), TRUE);
    EXPECT_EQ(r, (tagRECT{3, -2, 13, 8}));

    tagRECT edge = {0, 0, INT_MAX, 1};
    EXPECT_EQ(OffsetRect(&edge, 1, 0), TRUE); // wraps like the machine's integers
    EXPECT_EQ(edge.right, INT_MIN);
}
