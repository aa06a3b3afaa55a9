#include "RenderTestSupport.h"
#include "SDClipper.h"
#include "SDGraphicsPath.h"
#include "SDSolidBrush.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace sd_clipper_test {

using namespace render_test_support;

class SDClipperTest : public ::testing::Test {
protected:
    void SetUp() override { StartOffscreenApplication(); }
};

void ExpectBounds(const SDGraphicsContextPtr& context, const RectF& expected)
{
    RectF bounds;
    ASSERT_EQ(S_OK, context->GetVisibleClipBounds(&bounds));
    EXPECT_EQ(expected.X, bounds.X);
    EXPECT_EQ(expected.Y, bounds.Y);
    EXPECT_EQ(expected.Width, bounds.Width);
    EXPECT_EQ(expected.Height, bounds.Height);
}

void FillAll(const SDGraphicsContextPtr& context, unsigned argb)
{
    const SDSolidBrush brush{Color(argb)};
    context->FillRectangle(&brush, RectF(0, 0, 100, 100));
}

TEST_F(SDClipperTest, NestedGuardsClipAndRestoreInReverseOrder)
{
    const QImage image = Paint(100, 100, [](const SDGraphicsContextPtr& context) {
        {
            const SDClipper outer(context, RectF(10, 10, 50, 50), SDCombineModeIntersect);
            ExpectBounds(context, RectF(10, 10, 50, 50));
            {
                const SDClipper inner(context, RectF(20, 20, 10, 10), SDCombineModeIntersect);
                ExpectBounds(context, RectF(20, 20, 10, 10));
                FillAll(context, 0xFFFF0000u);
            }
            ExpectBounds(context, RectF(10, 10, 50, 50));
        }
        ExpectBounds(context, RectF(0, 0, 100, 100));
        FillAll(context, 0x80000000u);
    });
    EXPECT_TRUE(PixelNear(image, 25, 25, 0xFF7F0000u, 1));
    EXPECT_TRUE(PixelNear(image, 15, 15, 0x80000000u, 1));
    EXPECT_TRUE(PixelNear(image, 90, 90, 0x80000000u, 1));
}

TEST_F(SDClipperTest, EmptyContextChangesNothing)
{
    const QImage image = Paint(100, 100, [](const SDGraphicsContextPtr& context) {
        context->SetClip(RectF(5, 5, 10, 10));
        {
            const SDClipper guard(SDGraphicsContextPtr(), RectF(50, 50, 20, 20), SDCombineModeIntersect);
            ExpectBounds(context, RectF(5, 5, 10, 10));
        }
        ExpectBounds(context, RectF(5, 5, 10, 10));
        FillAll(context, 0xFF00FF00u);
    });
    EXPECT_EQ(100, InkedPixels(image));
}

TEST_F(SDClipperTest, RestoresTheBoundsOfAShapedClip)
{
    const QImage image = Paint(100, 100, [](const SDGraphicsContextPtr& context) {
        auto ellipse = boost::make_shared<SDGraphicsPath>();
        ellipse->AddEllipse(20, 20, 40, 40);
        context->SetClip(ellipse);
        {
            const SDClipper guard(context, RectF(0, 0, 10, 10), SDCombineModeIntersect);
        }
        FillAll(context, 0xFF0000FFu);
    });
    // The corner of the ellipse's box is painted: the box came back, not the ellipse.
    EXPECT_TRUE(PixelNear(image, 21, 21, 0xFF0000FFu));
    EXPECT_TRUE(PixelClear(image, 19, 19));
    EXPECT_TRUE(PixelClear(image, 61, 40));
}

}  // namespace sd_clipper_test
