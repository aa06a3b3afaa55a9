#include <gtest/gtest.h>

#include "CRect.h"

#include <climits>
#include <ostream>

static std::ostream& operator<<(std::ostream& out, const CRect& r)
{
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

static std::ostream& operator<<(std::ostream& out, const CPoint& p)
{
    return out << "(" << p.x << "," << p.y << ")";
}

static std::ostream& operator<<(std::ostream& out, const CSize& s)
{
    return out << "[" << s.cx << "," << s.cy << "]";
}

TEST(GeometryClasses, PackedValuesSplitIntoSignedHalves)
{
    const struct
    {
        unsigned long packed;
        int low, high;
    } cases[] = {
        {0xFFFF0005ul, 5, -1},
        {131071ul, -1, 1},
        {0x7FFF8000ul, -32768, 32767},
        {0ul, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPoint(static_cast<long>(c.packed)), CPoint(c.low, c.high)) << std::hex << c.packed;
        // The size reads its high half unsigned.
        const int cy = static_cast<int>(c.packed >> 16);
        EXPECT_EQ(CSize(c.packed), CSize(c.low, cy)) << std::hex << c.packed;
    }
}

TEST(GeometryClasses, PointAndSizeArithmetic)
{
    CPoint p(10, 20);
    const CSize s(3, 4);
    EXPECT_EQ(p + s, CPoint(13, 24));
    EXPECT_EQ(p - s, CPoint(7, 16));
    EXPECT_EQ(p + CPoint(1, 1), CPoint(11, 21));
    const CSize difference = p - CPoint(4, 5);
    EXPECT_EQ(difference, CSize(6, 15));
    EXPECT_EQ(-p, CPoint(-10, -20));
    EXPECT_EQ(s + s, CSize(6, 8));
    EXPECT_EQ(s - CSize(1, 1), CSize(2, 3));
    EXPECT_EQ(-s, CSize(-3, -4));
    const CPoint sizePlusPoint = s + CPoint(1, 2);
    const CPoint sizeMinusPoint = s - CPoint(1, 2);
    EXPECT_EQ(sizePlusPoint, CPoint(4, 6));
    EXPECT_EQ(sizeMinusPoint, CPoint(2, 2));

    p += s;
    p -= CPoint(3, 4);
    p.Offset(1, -1);
    EXPECT_EQ(p, CPoint(11, 19));
    EXPECT_NE(p, CPoint(11, 20));
    CSize t = s;
    t += CSize(1, 1);
    t -= CSize(2, 2);
    EXPECT_EQ(t, CSize(2, 3));

    const tagRECT r = {0, 0, 10, 10};
    EXPECT_EQ(CPoint(2, 3) + &r, CRect(2, 3, 12, 13));
    EXPECT_EQ(CPoint(2, 3) - &r, CRect(-2, -3, 8, 7));
    EXPECT_EQ(CSize(2, 3) + &r, CRect(2, 3, 12, 13));
    EXPECT_EQ(CSize(2, 3) - &r, CRect(-2, -3, 8, 7));
}

TEST(GeometryClasses, RectConstructionAndMeasures)
{
    const CRect fromCorners(CPoint(1, 2), CPoint(5, 9));
    EXPECT_EQ(fromCorners, CRect(1, 2, 5, 9));
    const CRect fromSize(CPoint(1, 2), CSize(4, 7));
    EXPECT_EQ(fromSize, fromCorners);
    const tagRECT raw = {1, 2, 5, 9};
    EXPECT_EQ(CRect(&raw), fromCorners);
    EXPECT_EQ(fromCorners.Width(), 4);
    EXPECT_EQ(fromCorners.Height(), 7);
    EXPECT_EQ(fromCorners.SizeF(), CSize(4, 7));
    EXPECT_EQ(CRect(5, 5, 0, 0).Width(), -5);
    EXPECT_TRUE(CRect(0, 0, 0, 0).IsRectNull());
    EXPECT_FALSE(CRect(0, 0, 0, 1).IsRectNull());
    EXPECT_TRUE(CRect(0, 0, 0, 1).IsRectEmpty());
    EXPECT_TRUE(fromCorners.PtInRect(CPoint(1, 2)));
    EXPECT_FALSE(fromCorners.PtInRect(CPoint(5, 2)));
    EXPECT_TRUE(fromCorners.EqualRect(&raw));
    EXPECT_FALSE(fromCorners != raw);
}

TEST(GeometryClasses, CenterPointTruncatesTowardZero)
{
    const struct
    {
        CRect r;
        CPoint centre;
    } cases[] = {
        {CRect(-3, -3, 0, 0), CPoint(-1, -1)},
        {CRect(0, 0, 3, 3), CPoint(1, 1)},
        {CRect(0, 0, 10, 20), CPoint(5, 10)},
        {CRect(INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX), CPoint(INT_MAX - 1, INT_MAX - 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.r.CenterPoint(), c.centre) << c.r;
}

TEST(GeometryClasses, CornersAreReferencesIntoTheRect)
{
    CRect r(1, 2, 3, 4);
    EXPECT_EQ(r.TopLeft(), CPoint(1, 2));
    EXPECT_EQ(r.BottomRight(), CPoint(3, 4));
    r.TopLeft() = CPoint(-1, -2);
    r.BottomRight().Offset(10, 10);
    EXPECT_EQ(r, CRect(-1, -2, 13, 14));
    tagRECT* asRect = r;
    EXPECT_EQ(asRect, static_cast<tagRECT*>(&r));
}

TEST(GeometryClasses, NormalizeSwapAndMove)
{
    CRect r(10, 20, 0, 5);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(0, 5, 10, 20));
    r.SwapLeftRight();
    EXPECT_EQ(r, CRect(10, 5, 0, 20));
    CRect::SwapLeftRight(r);
    EXPECT_EQ(r, CRect(0, 5, 10, 20));

    r.MoveToXY(100, 200);
    EXPECT_EQ(r, CRect(100, 200, 110, 215));
    r.MoveToX(-5);
    r.MoveToY(7);
    EXPECT_EQ(r, CRect(-5, 7, 5, 22));
    r.MoveToXY(CPoint(0, 0));
    EXPECT_EQ(r, CRect(0, 0, 10, 15));
}

TEST(GeometryClasses, OffsetInflateAndDeflate)
{
    CRect r(0, 0, 10, 10);
    r.OffsetRect(CPoint(1, 2));
    r += CSize(1, 1);
    r -= CPoint(2, 3);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    EXPECT_EQ(r + CPoint(1, 1), CRect(1, 1, 11, 11));
    EXPECT_EQ(r - CSize(1, 1), CRect(-1, -1, 9, 9));

    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(-1, -2, 11, 12));
    r.DeflateRect(CSize(1, 2));
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(-1, -2, 13, 14));
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));

    const tagRECT amounts = {1, 2, 3, 4};
    EXPECT_EQ(r + &amounts, CRect(-1, -2, 13, 14));
    EXPECT_EQ(r - &amounts, CRect(1, 2, 7, 6));
    r += &amounts;
    r -= &amounts;
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
}

TEST(GeometryClasses, IntersectionUnionAndScaling)
{
    const CRect a(0, 0, 10, 10);
    const CRect b(5, 5, 20, 20);
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
    EXPECT_EQ(a & CRect(10, 0, 20, 10), CRect(0, 0, 0, 0));

    CRect c = a;
    c &= b;
    EXPECT_EQ(c, CRect(5, 5, 10, 10));
    c |= a;
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c.SubtractRect(a, CRect(0, 0, 4, 10)));
    EXPECT_EQ(c, CRect(4, 0, 10, 10));

    EXPECT_EQ(CRect(1, 3, 5, -7).MulDiv(1, 2), CRect(1, 2, 3, -4));
}
