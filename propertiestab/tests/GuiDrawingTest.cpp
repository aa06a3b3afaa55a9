// The sample pictures: line caps, dash styles, line widths, the shared transparency pictures and
// the line width stroke.
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <QPainter>

#include "GoldenImage.h"
#include "GuiDrawing.h"
#include "GuiSizes.h"
#include "PaintingTestSupport.h"
#include "PropertiesTabTestSupport.h"
#include "SDGraphicsContext.h"

namespace gui_drawing_test {

using painting_test_support::Inked;
using painting_test_support::InkedSpan;
using painting_test_support::InkIn;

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

// A rendered sample as unpremultiplied pixels.
QImage Image(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_ARGB32); }

// Pixels whose alpha differs by more than a quarter from the pixel of the mirrored picture.
int DifferFromMirror(const QImage& a, const QImage& other)
{
    const QImage b = other.mirrored(true, false);
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 64;
    return count;
}

TEST_F(GuiDrawingTest, LineCapPictureCarriesTheCapAtTheChosenEnd)
{
    const QSize size(100, 20);
    const QImage start = Image(GuiDrawing::renderLineCap(size, eSDLineCapArrowAnchor, true));
    const QImage end = Image(GuiDrawing::renderLineCap(size, eSDLineCapArrowAnchor, false));
    ASSERT_EQ(start.size(), size);
    ASSERT_EQ(end.size(), size);
    EXPECT_EQ(qAlpha(start.pixel(0, 0)), 0) << "the picture starts transparent";
    // The line from 15 to 85 at the middle, the arrow head wider than the line at one end only.
    EXPECT_NEAR(InkedSpan(start, 10).first, 15, 6);
    EXPECT_NEAR(InkedSpan(start, 10).second, 85, 6);
    EXPECT_GT(InkIn(start, QRect(8, 0, 17, 8)), 0);
    EXPECT_EQ(InkIn(start, QRect(70, 0, 30, 8)), 0);
    EXPECT_EQ(InkIn(end, QRect(0, 0, 30, 8)), 0);
    EXPECT_GT(InkIn(end, QRect(75, 0, 17, 8)), 0);
    // The sample is symmetric about the middle: the end picture mirrors the start one.
    EXPECT_LE(DifferFromMirror(start, end), 20);
    // No check mark: nothing above the line in the check column.
    EXPECT_EQ(InkIn(Image(GuiDrawing::renderLineCap(size, eSDLineCap(16), true)), QRect(0, 0, 17, 8)), 0);
}

TEST_F(GuiDrawingTest, LineStylePictureRunsFromItsOriginToEightShortOfTheRight)
{
    const struct {
        int x, y;
        eSDDashStyle style;
        int row;  // top + height / 2 of the rectangle (x, y, 100, 24)
    } cases[] = {
        {0, 0, eSDDashStyleSolid, 12},
        {10, 4, eSDDashStyleSolid, 14},
        {20, 0, eSDDashStyleDash, 12},
    };
    for (const auto& c : cases) {
        const QImage picture = Image(GuiDrawing::renderLineStyleItem(c.x, c.y, QSize(100, 24), c.style));
        ASSERT_EQ(picture.size(), QSize(100, 24));
        const auto span = InkedSpan(picture, c.row);
        EXPECT_NEAR(span.first, c.x, 1) << c.x;
        if (c.style == eSDDashStyleSolid)
            EXPECT_NEAR(span.second, 91, 1) << c.x;
        else
            EXPECT_LE(span.second, 92) << c.x;
        EXPECT_EQ(InkIn(picture, QRect(0, 0, 100, c.row - 2)), 0) << c.x;
        EXPECT_EQ(InkIn(picture, QRect(0, c.row + 2, 100, 22 - c.row)), 0) << c.x;
        // A solid line has no gap, a dashed one has.
        int gaps = 0;
        for (int x = span.first; x <= span.second; ++x)
            gaps += !Inked(picture, x, c.row);
        EXPECT_EQ(gaps > 0, c.style != eSDDashStyleSolid) << c.x;
    }
    EXPECT_EQ(Image(GuiDrawing::renderLineStyleItem(QSize(100, 24), eSDDashStyleSolid)),
              Image(GuiDrawing::renderLineStyleItem(0, 0, QSize(100, 24), eSDDashStyleSolid)));
}

TEST_F(GuiDrawingTest, LineWidthPictureIsARoundCappedBlackLineInsideFiveOfEachSide)
{
    const QImage picture = Image(GuiDrawing::renderLineWidthItem(GuiSizes::LineWidthItemSize, 10));
    ASSERT_EQ(picture.size(), GuiSizes::LineWidthItemSize);
    // Centre line y = 17 from 5 + 10 / 3 = 8 to 115 - 8 = 107; the round caps reach 5 further.
    const auto span = InkedSpan(picture, 17);
    EXPECT_NEAR(span.first, 3, 1);
    EXPECT_NEAR(span.second, 111, 1);
    const QColor middle = picture.pixelColor(60, 17);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_EQ(middle.red() + middle.green() + middle.blue(), 0);
    // Rows 12 to 21 only: no check mark reaching below the line.
    EXPECT_EQ(InkIn(picture, QRect(0, 0, 120, 12)), 0);
    EXPECT_EQ(InkIn(picture, QRect(0, 22, 120, 13)), 0);
    // Nothing in the margins.
    EXPECT_EQ(InkIn(picture, QRect(0, 0, 2, 35)), 0);
    EXPECT_EQ(InkIn(picture, QRect(114, 0, 6, 35)), 0);
    EXPECT_TRUE(zbtest::MatchesGolden(picture, "line-width-item-10", kTolerance));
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
