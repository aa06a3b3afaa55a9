#include "RenderTestSupport.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelRenderers.h"
#include "ZmlPanelView.h"

#include <gtest/gtest.h>

namespace panel_renderers_test {

using namespace render_test_support;

class PanelRenderersTest : public ::testing::Test {
protected:
    void SetUp() override { StartOffscreenApplication(); }
};

QImage PaintQuillonPanel(const RectF* update)
{
    const auto view = MakeSizedView<ZmlPanelView, ZmlPanelModel>(101, 41);
    return Paint(104, 44, [&](const SDGraphicsContextPtr& context) { RenderQuillonPanel(*view, context, update); });
}

TEST_F(PanelRenderersTest, QuillonPanelFillsTwoGradientsInsideAFrame)
{
    // 101 x 41: the upper fill (0, 0, 100, 31) runs 0xF5 to 0xD2, the lower (0, 30, 100, 11)
    // 0xD2 to 0xEB, the frame (0, 0)-(100, 40). The update area does not limit it.
    const RectF corner(0, 0, 1, 1);
    const QImage image = PaintQuillonPanel(&corner);
    EXPECT_TRUE(PixelNear(image, 50, 15, 0xFFE3E3E3u, 3));
    EXPECT_TRUE(PixelNear(image, 50, 3, 0xFFF2F2F2u, 3));
    EXPECT_TRUE(PixelNear(image, 50, 35, 0xFFDEDEDEu, 3));
    constexpr unsigned kFrame = 0xFF828282u;
    EXPECT_EQ(kFrame, image.pixel(50, 0));
    EXPECT_EQ(kFrame, image.pixel(0, 20));
    EXPECT_TRUE(image.pixel(100, 20) == kFrame || image.pixel(99, 20) == kFrame);
    EXPECT_TRUE(image.pixel(50, 40) == kFrame || image.pixel(50, 39) == kFrame);
    // Nothing beyond the frame.
    EXPECT_TRUE(PixelClear(image, 102, 20));
    EXPECT_TRUE(PixelClear(image, 50, 42));
}

TEST_F(PanelRenderersTest, QuillonPanelNeedsAnUpdateRectangleAndAContext)
{
    EXPECT_TRUE(Blank(PaintQuillonPanel(nullptr)));
    const auto view = MakeSizedView<ZmlPanelView, ZmlPanelModel>(101, 41);
    const RectF update(0, 0, 101, 41);
    RenderQuillonPanel(*view, SDGraphicsContextPtr(), &update);
}

}  // namespace panel_renderers_test
