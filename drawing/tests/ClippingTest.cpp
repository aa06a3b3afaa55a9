#include "DrawingTestSupport.h"
#include "SDClipping.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(Clipping, SegmentsAgainstABox)
{
    PointF out1, out2;
    const PointF left1{-20, 5}, left2{-10, 8};
    EXPECT_FALSE(SDClipLine(0, 0, 10, 10, &left1, &left2, &out1, &out2));
    const PointF in1{1, 2}, in2{8, 9};
    ASSERT_TRUE(SDClipLine(0, 0, 10, 10, &in1, &in2, &out1, &out2));
    EXPECT_TRUE(out1.Equals(in1));
    EXPECT_TRUE(out2.Equals(in2));
    const PointF across1{-10, 5}, across2{20, 5};
    ASSERT_TRUE(SDClipLine(0, 0, 10, 10, &across1, &across2, &out1, &out2));
    EXPECT_TRUE(out1.Equals(PointF(0, 5)));
    EXPECT_TRUE(out2.Equals(PointF(10, 5)));
    const PointF corner1{-5, 5}, corner2{5, -5};  // touches the corner only
    EXPECT_TRUE(SDClipLine(0, 0, 10, 10, &corner1, &corner2, &out1, &out2));
    EXPECT_EQ(SDComputeOutcode(0, 0, 10, 10, 11, -1), 8 | 2);
    EXPECT_EQ(SDComputeOutcode(0, 0, 10, 10, -1, 11), 4 | 1);
}

TEST(Clipping, PolygonInsideTheRectangleStaysAsItIs)
{
    const PointF triangle[] = {{2, 2}, {8, 2}, {5, 8}};
    PointF out[9];
    int count = -1;
    EXPECT_EQ(SDPolygonClip(triangle, out, 3, &count, 9, RectF(0, 0, 10, 10)), S_OK);
    ASSERT_EQ(count, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(out[i].Equals(triangle[i])) << i;
}

TEST(Clipping, LargerSquareBecomesTheRectangle)
{
    const QPointF square[] = {{-10, -10}, {20, -10}, {20, 20}, {-10, 20}};
    QPointF out[12];
    int count = -1;
    EXPECT_EQ(SDPolygonClip(square, out, 4, &count, 12, RectF(0, 0, 10, 10)), S_OK);
    ASSERT_EQ(count, 4);
    // The crossings' parameter is rounded to single precision.
    for (const QPointF& corner : {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)})
        EXPECT_TRUE(std::any_of(out, out + 4, [&](const QPointF& p) {
            return std::abs(p.x() - corner.x()) < 1e-5 && std::abs(p.y() - corner.y()) < 1e-5;
        })) << corner.x() << "," << corner.y();
}

TEST(Clipping, OneEdgeKeepsItsInnerSide)
{
    // A downward edge at x = 5: with the clockwise flag its inside is x <= 5, else x >= 5.
    const PointF square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    PointF out[12];
    int count = 0;
    ASSERT_EQ(SDPolygonClip(square, out, 4, &count, 12, PointF(5, 0), PointF(5, 10), true), S_OK);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i)
        EXPECT_LE(out[i].X, 5);
    ASSERT_EQ(SDPolygonClip(square, out, 4, &count, 12, PointF(5, 0), PointF(5, 10), false), S_OK);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i)
        EXPECT_GE(out[i].X, 5);
    EXPECT_EQ(SDPolygonClip(square, out, 4, &count, 12, PointF(5, 5), PointF(5, 5), true), S_OK);
    EXPECT_EQ(count, 0);  // an edge of no length has no inside
    EXPECT_EQ(SDPolygonClip(square, out, 0, &count, 12, PointF(5, 0), PointF(5, 10), true), S_OK);
    EXPECT_EQ(count, 0);
}

TEST(Clipping, NeverWritesPastTheRoomGiven)
{
    const std::vector<QPointF> comb = Comb(20, -10, 50);
    const int n = int(comb.size());
    const int room = n / 2;
    std::vector<QPointF> out(size_t(room) + 4, QPointF(-777, -777));
    int count = -1;
    EXPECT_EQ(SDPolygonClip(comb.data(), out.data(), n, &count, room, RectF(0, 0, 100, 20)), E_FAIL);
    EXPECT_EQ(count, room);
    for (size_t i = size_t(room); i < out.size(); ++i)
        EXPECT_EQ(out[i], QPointF(-777, -777)) << i;  // the guard after the room is untouched

    std::vector<PointF> floatComb(comb.size()), floatOut(size_t(room) + 1, PointF(-7, -7));
    for (size_t i = 0; i < comb.size(); ++i)
        floatComb[i] = PointF(float(comb[i].x()), float(comb[i].y()));
    EXPECT_EQ(SDPolygonClip(floatComb.data(), floatOut.data(), n, &count, room, PointF(0, 0),
                            PointF(100, 0), true),
              E_FAIL);
    EXPECT_EQ(count, room);
    EXPECT_TRUE(floatOut[size_t(room)].Equals(PointF(-7, -7)));
}
