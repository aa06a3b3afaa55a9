#include "DrawingTestSupport.h"
#include "GoldenImage.h"

#include "SDBackingStore.h"
#include "SDBitmap.h"
#include "SDDoubleBufferingGraphicsContext.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDRoundRect.h"
#include "SDSolidBrush.h"
#include "TestSandbox.h"
#include "ZentaDrawImageHelper.h"

#include <QImage>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

QImage Pixels(const SDBitmapPtr& bitmap)
{
    return static_cast<QImage*>(bitmap->GetRawDevice())->copy();
}

}  // namespace

class Stores : public DrawingTest {};

TEST_F(Stores, OpaqueStoreStartsPink)
{
    SDBackingStore store(8, 6, false);
    const QImage pixels = Pixels(store.GetOneTimeReadOnlyBitmap());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(pixels.pixel(x, y), 0xFFFF1493u) << x << "," << y;
    SDBackingStore transparent(4, 4, true);
    EXPECT_EQ(Pixels(transparent.Detach()).pixel(2, 2), 0u);
    EXPECT_EQ(store.GetWidth(), 8);
    EXPECT_EQ(store.GetHeight(), 6);
}

TEST_F(Stores, ClearingWithTransparentBlackAndBlending)
{
    SDBackingStore store(4, 4, false);
    store.Clear(Color(0u));
    EXPECT_EQ(Pixels(store.Detach()).pixel(1, 1), 0u);
    store.Clear(Color(0xFF0000FFu));
    store.Clear(Color(0x80FF0000u));
    const QRgb blended = Pixels(store.Detach()).pixel(1, 1);
    EXPECT_NEAR(qRed(blended), 128, 2);
    EXPECT_NEAR(qBlue(blended), 127, 2);
    EXPECT_EQ(qAlpha(blended), 255);
}

TEST_F(Stores, CanPaintComparesSizes)
{
    SDBackingStore store(20, 20, true);
    EXPECT_TRUE(store.CanPaint(500, 500, 10, 10));
    EXPECT_FALSE(store.CanPaint(500.0f, 500.0f, 10.0f, 10.0f));
    EXPECT_TRUE(store.CanPaint(10.0f, 10.0f, 10.0f, 10.0f));
    EXPECT_FALSE(store.CanPaint(0, 0, 21, 1));
    EXPECT_EQ(store.Detach(), store.Detach());
    EXPECT_EQ(store.GetGraphics(), store.GetGraphics());
}

TEST_F(Stores, ZeroAndNegativeSizesStayEmpty)
{
    for (const auto& size : {QSize(0, 0), QSize(-5, 10), QSize(10, -1)}) {
        SDBackingStore store(size.width(), size.height(), false);
        EXPECT_FALSE(store.CanPaint(0, 0, 1, 1)) << size.width() << "x" << size.height();
        store.Clear(Color(0xFF000000u));
        EXPECT_EQ(store.Detach()->GetWidth(), 0u);
        SDDoubleBufferingGraphicsContext buffer(size.width(), size.height(), false);
        EXPECT_EQ(buffer.GetBufferBitmap()->GetWidth(), 0u);
    }
}

TEST_F(Stores, SavingByExtension)
{
    SDBackingStore store(4, 4, false);
    const struct {
        const char* name;
        std::string magic;
    } cases[] = {{"shot.JPG", "\xFF\xD8"}, {"shot.jpeg", "\xFF\xD8"}, {"shot.bmp", "BM"}, {"shot.png", "\x89P"},
                 {"shot.unknown", ""}};  // a format Qt does not write: nothing
    for (const auto& c : cases) {
        const CAtlString path = Sandboxed(c.name);
        store.Save(path);
        EXPECT_EQ(Magic(path, 2), c.magic) << c.name;
    }
    // The only dot lies in a folder's name: a PNG.
    const CAtlString folder = Sandboxed("dir.jpg");
    ASSERT_TRUE(zbtest::WriteText(QString(folder).toStdString() + "/keep", ""));
    const CAtlString inFolder = folder + CAtlString(L"/picture");
    store.Save(inFolder);
    EXPECT_EQ(Magic(inFolder, 2), "\x89P");
    // The extension decides, whatever the type says.
    store.Save(Sandboxed("typed.png"), L"image/jpeg");
    EXPECT_EQ(Magic(Sandboxed("typed.png"), 2), "\x89P");
    store.Save(Sandboxed("nothing.png"), L"image/webp");
    EXPECT_FALSE(zbtest::Exists(zbtest::SandboxPath("nothing.png")));
}

TEST_F(Stores, RenderCopiesUnscaled)
{
    SDBackingStore store(6, 4, false);
    QImage target = WhiteImage(20, 20);
    SDGraphicsContextPtr context(new SDGraphicsContext(&target));
    EXPECT_EQ(store.Render(context, 2.7f, 3.2f, 2, 2, 0, 0, false), S_OK);
    EXPECT_EQ(store.Render(context, 10, 10, 0, 0, 0, 0, true), S_OK);
    context.reset();
    EXPECT_EQ(InkedPixels(target, QRect(0, 0, 20, 20)), 4 + 24);
    EXPECT_EQ(target.pixel(2, 3), 0xFFFF1493u);
    EXPECT_EQ(target.pixel(15, 13), 0xFFFF1493u);
}

TEST_F(Stores, DoubleBufferHandsOverItsPicture)
{
    SDBitmapPtr picture;
    {
        SDDoubleBufferingGraphicsContext buffer(10, 10, true);
        SDSolidBrush brush(Color(0xFF00FF00u));
        buffer.FillRectangle(&brush, 2, 2, 3, 3);
        EXPECT_EQ(buffer.GetHBITMAP(), nullptr);
        picture = buffer.GetBufferBitmap();
    }
    Color pixel;
    picture->GetPixel(3, 3, &pixel);
    EXPECT_EQ(pixel.GetValue(), 0xFF00FF00u);
    picture->GetPixel(0, 0, &pixel);
    EXPECT_EQ(pixel.GetValue(), 0u);
}

TEST_F(Stores, PixelsOutliveTheirLastPainter)
{
    {
        SDDoubleBufferingGraphicsContext unclaimed(16, 16, false);  // nobody takes the picture
        SDSolidBrush brush(Color(0xFF00FF00u));
        unclaimed.FillRectangle(&brush, 0, 0, 16, 16);
    }
    SDGraphicsContextPtr kept;
    {
        SDBackingStore store(16, 16, true);
        kept = store.GetGraphics();
    }
    SDSolidBrush brush(Color(0xFF0000FFu));
    EXPECT_EQ(kept->FillRectangle(&brush, 0, 0, 8, 8), S_OK);  // into the store's pixels, still there
    kept.reset();
}

TEST_F(Stores, RoundRectangleOfRadiusZeroIsTheInsetRectangle)
{
    SDRoundRect rect(RectF(0, 0, 20, 10), 0, true);
    const QRectF bounds = rect.GetRawPath()->boundingRect();
    EXPECT_EQ(bounds, QRectF(1, 1, 18, 8));
    for (int radius : {0, -4, 30}) {
        SDRoundRect odd(RectF(0, 0, 6, 6), radius, true);
        odd.CreateFramePath();
        const QPainterPath& path = *odd.GetRawPath();
        for (int i = 0; i < path.elementCount(); ++i)
            ASSERT_TRUE(std::isfinite(path.elementAt(i).x) && std::isfinite(path.elementAt(i).y)) << radius;
    }
}

// The frame's corners sit 1 further in; its right-hand arcs stop one degree short.
TEST_F(Stores, RoundRectangleFrameArcEnds)
{
    const double rad = M_PI / 180;
    const struct {
        const char* corner;
        double x, y;
    } cases[] = {
        {"top left, at 270", 8, 2},
        {"top right, at 359", 32 + 6 * std::cos(359 * rad), 8 + 6 * std::sin(359 * rad)},
        {"bottom right, at 89", 32 + 6 * std::cos(89 * rad), 22 + 6 * std::sin(89 * rad)},
        {"bottom left, at 180", 2, 22},
    };
    SDRoundRect rect(RectF(0, 0, 40, 30), 6, true);
    rect.CreateFramePath();
    const QPainterPath& path = *rect.GetRawPath();
    for (const auto& c : cases) {
        bool found = false;
        for (int i = 0; i < path.elementCount() && !found; ++i)
            found = std::fabs(path.elementAt(i).x - c.x) < 1e-3 && std::fabs(path.elementAt(i).y - c.y) < 1e-3;
        EXPECT_TRUE(found) << c.corner << " (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(Stores, RoundRectangleRing)
{
    SDBackingStore store(64, 40, true);
    SDGraphicsContextPtr context = store.GetGraphics();
    context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    SDRoundRect rect(RectF(2, 2, 60, 36), 8, true);
    rect.FillAndFrameIt(context, SDBrushPtr(new SDSolidBrush(Color(0xFF204080u))),
                        SDBrushPtr(new SDSolidBrush(Color(0xFFF0E0A0u))));
    const QImage pixels = Pixels(store.Detach());
    // Along the middle row: frame from x + 2 to x + 4, inner from x + 4.
    EXPECT_EQ(qAlpha(pixels.pixel(3, 20)), 0);
    EXPECT_EQ(pixels.pixel(5, 20), 0xFF204080u);
    EXPECT_EQ(pixels.pixel(10, 20), 0xFFF0E0A0u);
    EXPECT_TRUE(zbtest::MatchesGolden(pixels, "round-rect-ring", {48, 0.01}));

    SDBackingStore framed(64, 40, true);
    SDRoundRect top(RectF(2, 2, 60, 36), 8, false);
    top.FillIt(framed.GetGraphics(), SDBrushPtr(new SDSolidBrush(Color(0xFF000000u))));
    top.FrameIt(framed.GetGraphics(), SDPenPtr(new SDPen(Color(0xFFFF0000u), 1)), false);
    const QImage square = Pixels(framed.Detach());
    EXPECT_NE(qAlpha(square.pixel(3, 36)), 0);  // the bottom corners stay square
    EXPECT_EQ(qAlpha(square.pixel(3, 3)), 0);    // the top ones are rounded
}

TEST_F(Stores, ScalingAndShrinking)
{
    SDImagePtr wide(new SDImage(QPixmap::fromImage(WhiteImage(400, 100))));
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{200, 200, 200, 50}, {200, 20, 200, 20}, {0, 0, 1, 1}, {-10, 50, 1, 1}};
    for (const auto& c : cases) {
        const CAtlString path = Sandboxed("shrunk.png");
        ASSERT_TRUE(ZentaDrawImageHelper::ShrinkToFile(wide, path, c.width, c.height)) << c.width;
        const QImage written(QString(path), "PNG");
        EXPECT_EQ(written.size(), QSize(c.expectedWidth, c.expectedHeight)) << c.width << "x" << c.height;
    }
    SDImagePtr tall(new SDImage(QPixmap::fromImage(WhiteImage(50, 100))));
    ASSERT_TRUE(ZentaDrawImageHelper::ShrinkToFile(tall, Sandboxed("tall.jpg"), 200, 40));
    EXPECT_EQ(Magic(Sandboxed("tall.jpg"), 2), "\xFF\xD8");
    EXPECT_EQ(QImage(QString(Sandboxed("tall.jpg"))).size(), QSize(20, 40));
    EXPECT_FALSE(ZentaDrawImageHelper::ShrinkToFile(SDImagePtr(new SDImage), Sandboxed("none.png"), 10, 10));

    EXPECT_FALSE(ZentaDrawImageHelper::ScaleImage(0, 10, wide));
    EXPECT_FALSE(ZentaDrawImageHelper::ScaleImage(10, -1, wide));
    EXPECT_FALSE(ZentaDrawImageHelper::ScaleImage(10, 10, SDImagePtr(new SDImage)));
    const SDBitmapPtr scaled = ZentaDrawImageHelper::ScaleImage(8, 2, wide);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->GetWidth(), 8u);
}

TEST_F(Stores, TransparentPictures)
{
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    SDImagePtr picture(new SDImage(QPixmap::fromImage(red)));
    const struct {
        int transparency;
        QRgb expected;
    } cases[] = {{0, qRgb(255, 0, 0)}, {255, qRgb(255, 255, 255)}};
    for (const auto& c : cases) {
        QImage target = WhiteImage(4, 4);
        SDGraphicsContextPtr context(new SDGraphicsContext(&target));
        DrawTransparentImage(context, picture, c.transparency, RectF(0, 0, 4, 4));
        EXPECT_EQ(context->GetSmoothingMode(), eSDSmoothingModeAntiAlias);
        context.reset();
        EXPECT_EQ(target.pixel(2, 2), c.expected) << c.transparency;
    }
}
