// The sample pictures: the shared transparency pictures and the line width stroke.
#include <QImage>
#include <QPainter>

#include "GoldenImage.h"
#include "GuiDrawing.h"
#include "GuiSizes.h"
#include "PropertiesTabTestSupport.h"
#include "SDGraphicsContext.h"

namespace gui_drawing_test {

// Two small pictures of the kind a host installs: an opaque and a half transparent square.
QList<QPixmap> HostPictures()
{
    QPixmap opaque(24, 24), half(24, 24);
    opaque.fill(QColor(200, 30, 30));
    half.fill(QColor(30, 30, 200, 128));
    QPainter painter(&half);
    painter.fillRect(4, 4, 16, 16, QColor(255, 255, 255, 200));
    return {opaque, half};
}

QImage Canvas(int width, int height)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

// Runs `draw` on a drawing context over the canvas and returns the canvas.
template <class Draw>
QImage DrawOn(QImage canvas, Draw draw)
{
    {
        const SDGraphicsContextPtr context(new SDGraphicsContext(&canvas));
        draw(context);
    }
    return canvas;
}

bool AllTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

constexpr zbtest::GoldenTolerance kTolerance{2, 0.01};

class GuiDrawingTest : public OffscreenWidgetTest {};

TEST_F(GuiDrawingTest, TransparencyItemsDrawNothingUntilAHostInstallsPictures)
{
    EXPECT_TRUE(GuiDrawing::renderTransparencyItem(GuiSizes::TransparencyItemSize, 0).isNull());
    const QImage drawn = DrawOn(Canvas(42, 42), [](const SDGraphicsContextPtr& context) {
        GuiDrawing::renderTransparencyExample(0, context, CRect(0, 0, 41, 41));
    });
    EXPECT_TRUE(AllTransparent(drawn));
}

TEST_F(GuiDrawingTest, InstalledPicturesAreCopiedOutAndDrawnAtTheirPlace)
{
    GuiDrawing::setTransparencyPixmaps(HostPictures());
    QList<QPixmap> copied;
    GuiDrawing::getTransparencyPixmaps(copied);
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied.at(1).size(), QSize(24, 24));

    const QPixmap item = GuiDrawing::renderTransparencyItem(GuiSizes::TransparencyItemSize, 1);
    ASSERT_EQ(item.size(), GuiSizes::TransparencyItemSize);
    EXPECT_TRUE(zbtest::MatchesGolden(item.toImage(), "transparency-item-1", kTolerance));
    EXPECT_TRUE(GuiDrawing::renderTransparencyItem(GuiSizes::TransparencyItemSize, 2).isNull());
    EXPECT_TRUE(GuiDrawing::renderTransparencyItem(GuiSizes::TransparencyItemSize, -1).isNull());

    const QImage example = DrawOn(Canvas(42, 42), [](const SDGraphicsContextPtr& context) {
        GuiDrawing::renderTransparencyExample(0, context, CRect(3, 3, 39, 39));
    });
    EXPECT_TRUE(zbtest::MatchesGolden(example, "transparency-example-0", kTolerance));

    GuiDrawing::setTransparencyPixmaps({});
    GuiDrawing::getTransparencyPixmaps(copied);
    EXPECT_TRUE(copied.isEmpty());
}

TEST_F(GuiDrawingTest, LineExampleIsAVerticalBlackStrokeInTheMiddle)
{
    const QImage drawn = DrawOn(Canvas(28, 50), [](const SDGraphicsContextPtr& context) {
        GuiDrawing::renderLineExample(3, context, CRect(0, 0, 27, 49));
    });
    const QColor middle = drawn.pixelColor(13, 25);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_LT(middle.red() + middle.green() + middle.blue(), 60);
    EXPECT_EQ(qAlpha(drawn.pixel(2, 25)), 0) << "a width of 6 stays near the middle";
    EXPECT_EQ(qAlpha(drawn.pixel(13, 2)), 0) << "the stroke starts 15 below the top";
}

TEST_F(GuiDrawingTest, LineExampleOutsideTheWidthTableDrawsNothing)
{
    for (int index : {-1, 8, 100}) {
        const QImage drawn = DrawOn(Canvas(28, 50), [index](const SDGraphicsContextPtr& context) {
            GuiDrawing::renderLineExample(index, context, CRect(0, 0, 27, 49));
        });
        EXPECT_TRUE(AllTransparent(drawn)) << index;
    }
}

TEST_F(GuiDrawingTest, TheBundleHoldsItsIconsAtTheirSizes)
{
    const std::pair<const char*, QSize> icons[] = {
        {":/resources/eyedropper_16x16.png", {16, 16}}, {":/resources/bold.png", {16, 16}},
        {":/resources/italic.png", {16, 16}},           {":/resources/underline.png", {16, 16}},
        {":/resources/subscript.png", {16, 16}},        {":/resources/superscript.png", {16, 16}},
        {":/resources/Transparency_Fade1_24X24.png", {24, 24}},
        {":/resources/Transparency_Fade5_24X24.png", {24, 24}},
    };
    for (const auto& icon : icons)
        EXPECT_EQ(QImage(icon.first).size(), icon.second) << icon.first;
}

}  // namespace gui_drawing_test
