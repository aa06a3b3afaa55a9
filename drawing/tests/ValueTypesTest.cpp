#include <gtest/gtest.h>

#include "SDQtConvert.h"

TEST(ValueTypes, DefaultColourIsOpaqueBlack)
{
    EXPECT_EQ(Color().GetValue(), 0xFF000000u);
    EXPECT_EQ(ConvertColorToQColor(Color()).alpha(), 255);
}

TEST(ValueTypes, ColourRoundTripsThroughQt)
{
    const Color halfRed(0x80FF0000u);
    const QColor qt = ConvertColorToQColor(halfRed);
    EXPECT_EQ(qt.alpha(), 128);
    EXPECT_EQ(qt.red(), 255);
    EXPECT_EQ(qt.green(), 0);
    EXPECT_EQ(qt.blue(), 0);
    EXPECT_EQ(ConvertQColorToColor(qt).GetValue(), 0x80FF0000u);
}

TEST(ValueTypes, LegacyColourSwapsRedAndBlue)
{
    EXPECT_EQ(Color(0x80112233u).ToCOLORREF(), 0x00332211u);
    EXPECT_EQ(Color::FromCOLORREF(0x00332211u).GetValue(), 0xFF112233u);
}

TEST(ValueTypes, LineCapsMapToQtCaps)
{
    const struct {
        int cap;
        Qt::PenCapStyle qt;
    } cases[] = {{0, Qt::FlatCap}, {1, Qt::SquareCap}, {2, Qt::RoundCap}, {17, Qt::FlatCap},
                 {20, Qt::FlatCap}, {-1, Qt::FlatCap}};
    for (const auto& c : cases)
        EXPECT_EQ(ConverteSDLineCaptoQtPenCapStyle(eSDLineCap(c.cap)), c.qt) << c.cap;
}

TEST(ValueTypes, PointArraysConvertBothWays)
{
    const PointF points[] = {{1.5f, -2}, {1e6f, 0.25f}};
    QPointF qt[2];
    ConvertPointFtoQPointF(points, 2, qt);
    EXPECT_EQ(qt[1], QPointF(1e6, 0.25));
    PointF back[2];
    ConvertQPointFtoPointF(qt, 2, back);
    EXPECT_TRUE(back[0].Equals(points[0]));
    EXPECT_TRUE(back[1].Equals(points[1]));
}

TEST(ValueTypes, RectanglesHoldTheirLeftAndTopEdgesOnly)
{
    const RectF r(10, 20, 30, 40);
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{10, 20, true}, {39.9f, 59.9f, true}, {40, 30, false}, {20, 60, false}, {9.9f, 30, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, r.Contains(c.x, c.y)) << c.x << ", " << c.y;
    EXPECT_FALSE(RectF(0, 0, 0, 0).Contains(0, 0));

    RectF grown = r;
    grown.Inflate(5, 2);
    EXPECT_EQ(5, grown.X);
    EXPECT_EQ(18, grown.Y);
    EXPECT_EQ(40, grown.Width);
    EXPECT_EQ(44, grown.Height);
    grown.Inflate(-5, -2);
    EXPECT_EQ(r.X, grown.X);
    EXPECT_EQ(r.Height, grown.Height);
}
