#include "RenderTestSupport.h"
#include "SDGraphicsPath.h"
#include "ZmlEmberonPath.h"
#include "ZmlEmberonRenderers.h"

#include <QPainterPath>

#include <gtest/gtest.h>

namespace emberon_renderers_test {

using namespace render_test_support;

constexpr unsigned kLight = 0xFFF5F5F5u;

class EmberonRenderersTest : public ::testing::Test {
protected:
    void SetUp() override { StartOffscreenApplication(); }
};

QImage PaintCollapse(DirectionType direction, unsigned long state)
{
    const RectF face(0, 0, 30, 30);
    return Paint(30, 30, [&](const SDGraphicsContextPtr& context) {
        RenderEmberonCollapseButton(context, &face, &face, direction, state);
    });
}

QImage PaintPanel(int style)
{
    const RectF rect(0, 0, 60, 40);
    return Paint(
        60, 40,
        [&](const SDGraphicsContextPtr& context) {
            RenderEmberonFTPanel(context, &rect, static_cast<WidgetStyleEnum>(style));
        },
        true);
}

std::vector<QPointF> Points(const SDGraphicsPath& path)
{
    std::vector<QPointF> points;
    const QPainterPath& raw = *path.GetRawPath();
    for (int i = 0; i < raw.elementCount(); ++i)
        points.emplace_back(raw.elementAt(i).x, raw.elementAt(i).y);
    return points;
}

TEST_F(EmberonRenderersTest, ButtonIsFlatAndLightWhenPressedOrHot)
{
    struct Case
    {
        bool pressed;
        bool hot;
        bool flat;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        for (bool enabled : {false, true}) {
            const QImage image = PaintFace(&RenderEmberonButton, 32, 32, c.pressed, c.hot, enabled);
            SCOPED_TRACE(testing::Message() << c.pressed << c.hot << enabled);
            // The top band and the body.
            EXPECT_EQ(c.flat, PixelNear(image, 16, 4, kLight));
            EXPECT_EQ(c.flat, PixelNear(image, 16, 20, kLight));
            EXPECT_TRUE(PixelNear(image, 16, 20, c.flat ? kLight : 0xFFB5BBBEu, c.flat ? 0 : 12));
        }
    }
}

TEST_F(EmberonRenderersTest, IdleButtonShowsALightBandOverAGreyBody)
{
    const QImage image = PaintFace(&RenderEmberonButton, 32, 32, false, false, true);
    // The band runs from 0xDCE1E6 at its top to 0xA0A5AA; the body from there to 0xD2DCDC.
    EXPECT_TRUE(PixelNear(image, 16, 2, 0xFFD2D7DCu, 16));
    EXPECT_TRUE(PixelNear(image, 16, 7, 0xFFA0A5AAu, 16));
    EXPECT_TRUE(PixelNear(image, 16, 28, 0xFFCDD7D8u, 16));
}

TEST_F(EmberonRenderersTest, FlatToolbarButtonPaintsOnlyWhenPressed)
{
    for (int flags = 0; flags < 4; ++flags) {
        EXPECT_TRUE(Blank(PaintFace(&RenderFlatEmberonToolbarButton, 30, 30, false, flags & 1, flags & 2)));
        const QImage pressed = PaintFace(&RenderFlatEmberonToolbarButton, 30, 30, true, flags & 1, flags & 2);
        EXPECT_TRUE(PixelNear(pressed, 15, 15, kLight));
    }
}

TEST_F(EmberonRenderersTest, GripPaintsTwelveSmallSquares)
{
    for (unsigned long state : {0ul, 7ul}) {
        const RectF face(3, 2, 24, 24);
        const QImage image = Paint(30, 30, [&](const SDGraphicsContextPtr& context) {
            RenderEmberonGripButton(context, &face, &face, state);
        });
        EXPECT_EQ(12 * 9, InkedPixels(image));
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 4; ++row) {
                const int x = 3 + 6 + 5 * column, y = 2 + 1 + 5 * row;
                SCOPED_TRACE(testing::Message() << column << ", " << row);
                for (int dx = 0; dx < 3; ++dx)
                    for (int dy = 0; dy < 3; ++dy)
                        EXPECT_EQ(255, qAlpha(image.pixel(x + dx, y + dy)));
                // Light at the top left, darker towards the bottom right.
                EXPECT_GT(qRed(image.pixel(x, y)), qRed(image.pixel(x + 2, y + 2)));
            }
        }
    }
}

TEST_F(EmberonRenderersTest, CollapseBackgroundOnlyWhileHoveredAndDown)
{
    for (unsigned long state : {0ul, 1ul, 2ul, 4ul, 5ul, 6ul, 7ul}) {
        const bool background = (state & 6) == 6;
        for (DirectionType direction : {DIR_LEFT, DIR_RIGHT, DIR_UP}) {
            const QImage image = PaintCollapse(direction, state);
            SCOPED_TRACE(testing::Message() << state << " " << int(direction));
            EXPECT_EQ(background, PixelNear(image, 2, 15, kLight));
            EXPECT_EQ(background, PixelNear(image, 27, 3, kLight));
        }
    }
}

TEST_F(EmberonRenderersTest, ChevronsPointTheirDirection)
{
    // 30 x 30: c = 29, t = 29 / 3; the first chevron's base at x 13.9, its tip at 5.4.
    const QImage left = PaintCollapse(DIR_LEFT, 0);
    const QImage right = PaintCollapse(DIR_RIGHT, 0);
    // Near the base the chevron is tall, near the tip thin.
    EXPECT_TRUE(PixelNear(left, 13, 9, 0xFF3C3C3Cu));
    EXPECT_TRUE(PixelClear(left, 6, 9));
    EXPECT_TRUE(PixelNear(right, 6, 9, 0xFF3C3C3Cu));
    EXPECT_TRUE(PixelClear(right, 13, 9));
    // The light edge shows above the dark one along the top.
    EXPECT_TRUE(PixelNear(left, 13, 6, kLight) || PixelNear(left, 12, 6, kLight));
    EXPECT_TRUE(Blank(PaintCollapse(DIR_UP, 0)));
    EXPECT_TRUE(Blank(PaintCollapse(DIR_DOWN, 2)));
}

TEST_F(EmberonRenderersTest, ChevronsIgnoreTheFacePosition)
{
    for (DirectionType direction : {DIR_LEFT, DIR_RIGHT}) {
        auto paint = [direction](float x, float y) {
            const RectF face(x, y, 30, 30);
            return Paint(40, 40, [&](const SDGraphicsContextPtr& context) {
                RenderEmberonCollapseButton(context, &face, &face, direction, 0);
            });
        };
        const QImage atOrigin = paint(0, 0);
        EXPECT_FALSE(Blank(atOrigin));
        EXPECT_EQ(atOrigin, paint(7, 5)) << int(direction);
    }
}

TEST_F(EmberonRenderersTest, FloatingPanelLeavesSmoothingOnHighQuality)
{
    const RectF rect(0, 0, 60, 40);
    for (int style : {17, 18, 23}) {
        eSDSmoothingMode after = eSDSmoothingModeInvalid;
        Paint(60, 40, [&](const SDGraphicsContextPtr& context) {
            context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
            RenderEmberonFTPanel(context, &rect, static_cast<WidgetStyleEnum>(style));
            after = context->GetSmoothingMode();
        });
        EXPECT_EQ(style == 17 ? eSDSmoothingModeAntiAlias : eSDSmoothingModeHighQuality, after) << style;
    }
}

TEST_F(EmberonRenderersTest, FloatingPanelIsSquareOnItsDockedSide)
{
    struct Case
    {
        int style;
        bool squareLeft;
        bool horizontal;
    };
    const Case cases[] = {{18, true, true},  {19, false, true}, {20, true, false},
                          {21, false, false}, {22, true, false}, {23, false, false}};
    for (const Case& c : cases) {
        const QImage image = PaintPanel(c.style);
        SCOPED_TRACE(c.style);
        // The rounded side's corners stay transparent, the square side's are framed.
        const int roundX = c.squareLeft ? 58 : 1, squareX = c.squareLeft ? 1 : 58;
        EXPECT_TRUE(PixelClear(image, roundX, 0));
        EXPECT_TRUE(PixelClear(image, roundX, 1));
        EXPECT_TRUE(PixelClear(image, roundX, 38));
        EXPECT_EQ(255, qAlpha(image.pixel(squareX, 1)));
        EXPECT_EQ(255, qAlpha(image.pixel(squareX, 37)));
        // The frame is 2 wide: the two outermost columns of the square side are wholly its colour.
        const int edge = c.squareLeft ? 0 : 59, inward = c.squareLeft ? 1 : -1;
        EXPECT_TRUE(PixelNear(image, edge, 20, 0xFF545454u));
        EXPECT_TRUE(PixelNear(image, edge + inward, 20, 0xFF545454u));
        EXPECT_FALSE(PixelNear(image, edge + 2 * inward, 20, 0xFF545454u));
        // Light to shadow along the gradient's axis.
        const QRgb start = c.horizontal ? image.pixel(5, 20) : image.pixel(30, 4);
        const QRgb end = c.horizontal ? image.pixel(54, 20) : image.pixel(30, 35);
        EXPECT_GT(qRed(start), qRed(end) + 40);
        EXPECT_TRUE(PixelNear(image, 30, 20, c.horizontal ? 0xFFCACDCFu : 0xFFCACDCFu, 12));
    }
}

// Pixels neither clear nor opaque: only smoothed edges leave them.
int PartlyCovered(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0 && qAlpha(image.pixel(x, y)) != 255;
    return count;
}

TEST_F(EmberonRenderersTest, PanelOutlineIsSmoothedWhateverTheContextsMode)
{
    const RectF rect(0, 0, 60, 40);
    const QImage outline = Paint(60, 40, [&](const SDGraphicsContextPtr& context) {
        RenderEmberonFTPanel(context, &rect, STYLE_EMBERON_FLOATING_TOOLBAR);
    });
    EXPECT_GT(PartlyCovered(outline), 0);
}

TEST_F(EmberonRenderersTest, OtherStylesPaintNoPanel)
{
    for (int style : {0, 9, 17, 24, 25})
        EXPECT_TRUE(Blank(PaintPanel(style))) << style;
    const QImage image = Paint(10, 10, [](const SDGraphicsContextPtr& context) {
        RenderEmberonFTPanel(context, nullptr, STYLE_EMBERON_FLOATING_TOOLBAR);
    });
    EXPECT_TRUE(Blank(image));
}

TEST_F(EmberonRenderersTest, PanelPathOfTheRightSide)
{
    SDGraphicsPath path;
    const RectF bounds(7, 9, 50, 30);
    GetEmberonFTPath(path, &bounds, 10, DIR_RIGHT);
    const std::vector<QPointF> points = Points(path);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(QPointF(49, 0), points.front());
    EXPECT_EQ(QPointF(49, 29), points[1]);
    EXPECT_EQ(QPointF(50, 0), points.back());
    for (const QPointF& p : points) {
        EXPECT_GE(p.x(), 1);
        EXPECT_LE(p.x(), 50);
        EXPECT_GE(p.y(), 0);
        EXPECT_LE(p.y(), 29);
    }
}

TEST_F(EmberonRenderersTest, PanelPathOfTheLeftSideInBothForms)
{
    const RectF bounds(0, 0, 50.7f, 30.9f);
    SDGraphicsPath sided, unsided;
    GetEmberonFTPath(sided, &bounds, 10, DIR_LEFT);
    GetEmberonFTPath(unsided, &bounds, 123.0f, 10);
    const std::vector<QPointF> points = Points(sided);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(QPointF(1, 29), points.front());
    EXPECT_EQ(QPointF(1, 0), points[1]);
    EXPECT_EQ(QPointF(1, 29), points.back());
    // The top right corner is rounded: the outline passes (49, 10), not (49, 0).
    EXPECT_NE(points.end(), std::find(points.begin(), points.end(), QPointF(49, 10)));
    EXPECT_EQ(points.end(), std::find(points.begin(), points.end(), QPointF(49, 0)));
    EXPECT_EQ(points, Points(unsided));
}

TEST_F(EmberonRenderersTest, PanelPathOfOtherSidesAddsNothing)
{
    const RectF bounds(0, 0, 50, 30);
    for (DirectionType side : {DIR_UP, DIR_DOWN}) {
        SDGraphicsPath path;
        GetEmberonFTPath(path, &bounds, 10, side);
        EXPECT_TRUE(path.IsEmpty());
    }
    SDGraphicsPath path;
    GetEmberonFTPath(path, nullptr, 10, DIR_LEFT);
    EXPECT_TRUE(path.IsEmpty());
}

}  // namespace emberon_renderers_test
