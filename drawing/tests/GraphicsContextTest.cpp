#include "DrawingTestSupport.h"
#include "GoldenImage.h"

#include "CAtlString.h"
#include "SDAnchorCaps.h"
#include "SDBitmap.h"
#include "SDCustomLineCap.h"
#include "SDFont.h"
#include "SDGraphicsContext.h"
#include "SDGraphicsPath.h"
#include "SDHatchBrush.h"
#include "SDMatrix.h"
#include "SDPen.h"
#include "SDRegion.h"
#include "SDSolidBrush.h"
#include "SDStringFormat.h"
#include "SDTextureBrush.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <QPixmap>

#include <cmath>
#include <memory>

namespace {

// A context on a white picture of the size.
struct Canvas {
    explicit Canvas(int width, int height) : image(WhiteImage(width, height)), context(new SDGraphicsContext(&image)) {}
    QImage Finished()
    {
        context.reset();
        return image;
    }
    QImage image;
    SDGraphicsContextPtr context;
};

const CAtlString kFamily(L"DejaVu Sans");

// Pixels in which Qt's own clipping of the whole polyline, drawn with the same pen on white,
// differs from the picture.
int DifferingFromQtsClip(const QImage& drawn, const PointF* points, int count, const QRectF& clip, const SDPen& pen)
{
    QImage reference = WhiteImage(drawn.width(), drawn.height());
    QPainter painter(&reference);
    painter.setClipRect(clip);
    painter.setPen(*pen.GetRawPen());
    std::vector<QPointF> all;
    for (int i = 0; i < count; ++i)
        all.emplace_back(points[i].X, points[i].Y);
    painter.drawPolyline(all.data(), count);
    painter.end();
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != reference.pixel(x, y);
    return differing;
}

}  // namespace

class Context : public DrawingTest {};

TEST_F(Context, SmoothingModes)
{
    Canvas canvas(4, 4);
    QPainter& painter = *canvas.context->GetPainter();
    const struct {
        int mode;
        HRESULT result;
        bool antialiased;
    } cases[] = {{4, S_OK, true}, {3, S_OK, false}, {0, S_OK, true}, {-1, S_OK, false}, {2, S_OK, true},
                 {7, E_INVALIDARG, true}, {1, S_OK, false}, {-2, E_INVALIDARG, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(canvas.context->SetSmoothingMode(eSDSmoothingMode(c.mode)), c.result) << c.mode;
        EXPECT_EQ(canvas.context->GetSmoothingMode(), c.mode) << c.mode;  // stored whatever it is
        EXPECT_EQ(painter.testRenderHint(QPainter::Antialiasing), c.antialiased) << c.mode;
    }
    EXPECT_EQ(canvas.context->SetTextRenderingHint(eSDTextRenderingHint(1)), S_OK);
    EXPECT_FALSE(painter.testRenderHint(QPainter::TextAntialiasing));
    EXPECT_EQ(canvas.context->SetTextRenderingHint(eSDTextRenderingHint(5)), S_OK);
    EXPECT_TRUE(painter.testRenderHint(QPainter::TextAntialiasing));
    EXPECT_EQ(canvas.context->SetTextRenderingHint(eSDTextRenderingHint(6)), E_INVALIDARG);
    EXPECT_EQ(canvas.context->GetTextRenderingHint(), 6);
    canvas.context->SetUseNonROP2Highlighter(true);
    EXPECT_TRUE(canvas.context->GetUseNonROP2Highlighter());
    EXPECT_FALSE(canvas.context->IsPDF() || canvas.context->IsPrint() || canvas.context->NeedHandleFlip());
}

TEST_F(Context, PolylinePointCounts)
{
    Canvas canvas(20, 20);
    SDPen pen(Color(0xFF000000u), 2);
    const PointF points[] = {{2, 2}, {18, 18}};
    const struct {
        int count;
        const SDPen* pen;
        HRESULT result;
    } cases[] = {{1, &pen, E_FAIL}, {0, &pen, E_FAIL}, {-1, &pen, E_INVALIDARG}, {2, nullptr, E_INVALIDARG}};
    for (const auto& c : cases)
        EXPECT_EQ(canvas.context->DrawLines(c.pen, points, c.count), c.result) << c.count;
    EXPECT_EQ(InkedPixels(canvas.Finished(), QRect(0, 0, 20, 20)), 0);
}

TEST_F(Context, TransformsApplyInTheCurrentSystem)
{
    Canvas canvas(4, 4);
    canvas.context->TranslateTransform(10, 0);
    canvas.context->ScaleTransform(2, 2);
    SDMatrixPtr matrix(new SDMatrix);
    ASSERT_EQ(canvas.context->GetTransform(matrix), S_OK);
    PointF p(1, 1);
    matrix->TransformPoints(&p, 1);
    EXPECT_FLOAT_EQ(p.X, 12);
    EXPECT_FLOAT_EQ(p.Y, 2);
    SDMatrixPtr shift(new SDMatrix);
    shift->Translate(1, 0);
    canvas.context->MultiplyTransform(shift);  // applied to points first
    canvas.context->GetTransform(matrix);
    p = PointF(0, 0);
    matrix->TransformPoints(&p, 1);
    EXPECT_FLOAT_EQ(p.X, 12);
    EXPECT_EQ(canvas.context->GetTransform(SDMatrixPtr()), E_INVALIDARG);
    EXPECT_EQ(canvas.context->SetTransform(SDMatrixPtr()), E_INVALIDARG);
    canvas.context->ResetTransform();
    EXPECT_TRUE(canvas.context->GetPainter()->worldTransform().isIdentity());
}

TEST_F(Context, ClipIsReplacedAndReported)
{
    Canvas canvas(100, 80);
    RectF bounds;
    EXPECT_EQ(canvas.context->GetVisibleClipBounds(nullptr), E_INVALIDARG);
    ASSERT_EQ(canvas.context->GetVisibleClipBounds(&bounds), S_OK);  // no clip: the viewport
    EXPECT_EQ(bounds.Width, 100);
    EXPECT_EQ(bounds.Height, 80);
    canvas.context->SetClip(RectF(10, 10, 50, 50));
    canvas.context->SetClip(RectF(40, 30, 20, 10), SDCombineModeIntersect);
    canvas.context->GetVisibleClipBounds(&bounds);
    EXPECT_EQ(bounds.X, 40);
    EXPECT_EQ(bounds.Y, 30);
    EXPECT_EQ(bounds.Width, 20);
    EXPECT_EQ(bounds.Height, 10);
    SDGraphicsPathPtr path(new SDGraphicsPath);
    EXPECT_EQ(canvas.context->SetClip(path, SDCombineModeReplace), E_NOTIMPL);
    EXPECT_EQ(canvas.context->SetClip(SDGraphicsPathPtr()), E_INVALIDARG);
    canvas.context->SaveContext();
    canvas.context->ResetClip();
    EXPECT_FALSE(canvas.context->GetPainter()->hasClipping());
    canvas.context->RestoreContext();
    EXPECT_TRUE(canvas.context->GetPainter()->hasClipping());
}

TEST_F(Context, StrokeWhollyOutsideTheClipDrawsNothing)
{
    Canvas canvas(100, 100);
    canvas.context->SetClip(RectF(20, 20, 40, 40));
    SDPen pen(Color(0xFF000000u), 3);
    std::unique_ptr<SDCustomLineCap> arrow(CreateLineCap(eSDLineCapArrowAnchor));
    pen.SetCustomEndCap(arrow.get());
    const PointF far[] = {{-5000, -5000}, {-4000, 3000}, {5000, 90}, {95, 95}};
    EXPECT_EQ(canvas.context->DrawLines(&pen, far, 4), S_OK);
    canvas.context->SetClip(RectF(20, 20, 0, 0));  // an empty clip draws nothing at all
    const PointF inside[] = {{30, 30}, {50, 50}};
    EXPECT_EQ(canvas.context->DrawLines(&pen, inside, 2), S_OK);
    EXPECT_EQ(InkedPixels(canvas.Finished(), QRect(0, 0, 100, 100)), 0);

    // Nor does any of it reach the painter: recorded, the stroke adds nothing to the clip alone.
    const auto recorded = [&](bool draw) {
        QPicture picture;
        {
            SDGraphicsContext context(&picture);
            context.SetClip(RectF(20, 20, 40, 40));
            if (draw)
                context.DrawLines(&pen, far, 4);
        }
        return picture.size();
    };
    EXPECT_EQ(recorded(true), recorded(false));
}

TEST_F(Context, PartlyVisibleStrokeDrawsItsVisiblePart)
{
    const PointF stroke[] = {{-3000, 70}, {30, 10}, {70, 60}, {110, 20}, {4000, 4000}};
    Canvas canvas(100, 80);
    canvas.context->SetClip(RectF(10, 5, 80, 70));
    SDPen pen(Color(0xFF1040C0u), 4);
    pen.SetLineJoin(eSDLineJoinRound);
    ASSERT_EQ(canvas.context->DrawLines(&pen, stroke, 5), S_OK);
    const QImage clipped = canvas.Finished();
    EXPECT_TRUE(zbtest::MatchesGolden(clipped, "stroke-visible-part"));

    // The same as Qt's own clipping of the whole stroke, but for rounding at the cut points.
    EXPECT_LT(DifferingFromQtsClip(clipped, stroke, 5, QRectF(10, 5, 80, 70), pen), 20);
}

TEST_F(Context, DashedPolylineKeepsItsPhaseAcrossTheClip)
{
    Canvas canvas(160, 60);
    canvas.context->SetClip(RectF(10, 10, 140, 40));
    SDPen pen(Color(0xFF000000u), 2);
    pen.SetDashStyle(eSDDashStyleDash);
    // Leaves the clip at the top and comes back; the re-entering run starts at the last whole period.
    const PointF points[] = {{12, 30}, {40, 30}, {60, -200}, {90, -200}, {110, 30}, {148, 30}};
    ASSERT_EQ(canvas.context->DrawLines(&pen, points, 6), S_OK);
    EXPECT_TRUE(zbtest::MatchesGolden(canvas.Finished(), "dashed-clip"));

    // Whole periods (12 for a width of 2) end at the corner (84, -150), where the stroke turns
    // back into the clip; it crosses the test box 153 further on, three quarters into a period.
    // Started again at that corner the dashes fall where they fall in the whole stroke.
    const PointF returning[] = {{12, 30}, {48, 30}, {48, -150}, {84, -150}, {84, 48}, {148, 48}};
    const QRectF clip(10, 10, 140, 40);
    Canvas again(160, 60);
    again.context->SetClip(RectF(10, 10, 140, 40));
    ASSERT_EQ(again.context->DrawLines(&pen, returning, 6), S_OK);
    EXPECT_LT(DifferingFromQtsClip(again.Finished(), returning, 6, clip, pen), 10);

    // A dashed pen of no width has no period to keep: drawn as it is, never divided by 0.
    Canvas hairline(160, 60);
    hairline.context->SetClip(RectF(10, 10, 140, 40));
    SDPen thin(Color(0xFF000000u), 0);
    thin.SetDashStyle(eSDDashStyleDot);
    ASSERT_EQ(hairline.context->DrawLines(&thin, points, 6), S_OK);
    EXPECT_GT(InkedPixels(hairline.Finished(), QRect(10, 10, 140, 40)), 20);
}

TEST_F(Context, AnchorCapsAtBothEnds)
{
    Canvas canvas(200, 60);
    canvas.context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
    const eSDLineCap kinds[] = {eSDLineCapSquareAnchor, eSDLineCapRoundAnchor, eSDLineCapDiamondAnchor,
                                eSDLineCapArrowAnchor};
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<SDCustomLineCap> cap(CreateLineCap(kinds[i]));
        SDPen pen(Color(0xFF802020u), 3);
        pen.SetCustomStartCap(cap.get());
        pen.SetCustomEndCap(cap.get());
        const float x = 15 + i * 48.0f;
        canvas.context->DrawLine(&pen, PointF(x, 50), PointF(x + 25, 10));
    }
    EXPECT_TRUE(zbtest::MatchesGolden(canvas.Finished(), "anchor-caps", {48, 0.01}));
}

TEST_F(Context, CapGeometry)
{
    SDPen pen(Color(), 2);
    const RectF arrow = DetermineCapRect(eSDLineCapArrowAnchor, &pen, PointF(0, 0), PointF(10, 0));
    EXPECT_FLOAT_EQ(arrow.X + arrow.Width, 13.25f);  // the tip 3.25 beyond the end
    EXPECT_FLOAT_EQ(arrow.X, 8.25f);                 // the base 1.75 behind it
    EXPECT_FLOAT_EQ(arrow.Height, 5);
    const RectF round = DetermineCapRect(eSDLineCapRoundAnchor, &pen, PointF(0, 0), PointF(10, 0));
    EXPECT_FLOAT_EQ(round.Width, 4.4f);
    EXPECT_FLOAT_EQ(round.X, 10 - 2.2f);
    const RectF none = DetermineCapRect(eSDLineCapRound, &pen, PointF(0, 0), PointF(10, 0));
    EXPECT_EQ(none.Width, 0);
    const RectF still = DetermineCapRect(eSDLineCapArrowAnchor, &pen, PointF(5, 5), PointF(5, 5));
    EXPECT_EQ(still.Width, 0);  // no direction, no outline
    const PointF unit = unitVector(PointF(3, 4));
    EXPECT_FLOAT_EQ(unit.X, 0.6f);
    const PointF across = perpendicularVector(PointF(1, 0));
    EXPECT_EQ(across.X, 0);
    EXPECT_EQ(across.Y, 1);
}

TEST_F(Context, ArcsTurnClockwiseAndPiesAsGiven)
{
    Canvas canvas(60, 60);
    SDPen pen(Color(0xFF000000u), 3);
    SDSolidBrush brush(Color(0xFF000000u));
    canvas.context->DrawArc(&pen, 10, 10, 40, 40, 0, 90);
    QImage arc = canvas.Finished();
    EXPECT_GT(InkedPixels(arc, QRect(30, 30, 30, 30)), 10);  // the bottom-right quarter
    EXPECT_EQ(InkedPixels(arc, QRect(30, 0, 30, 28)), 0);

    Canvas pie(60, 60);
    pie.context->FillPie(&brush, RectF(10, 10, 40, 40), 0, 90);
    QImage filled = pie.Finished();
    EXPECT_GT(InkedPixels(filled, QRect(32, 12, 16, 16)), 100);  // the top-right quarter
    EXPECT_EQ(InkedPixels(filled, QRect(32, 32, 16, 16)), 0);
}

TEST_F(Context, FillsUnderAClip)
{
    Canvas canvas(60, 60);
    canvas.context->SetClip(RectF(20, 20, 20, 20));
    SDSolidBrush brush(Color(0xFF000000u));
    EXPECT_EQ(canvas.context->FillRectangle(nullptr, RectF(0, 0, 60, 60)), E_INVALIDARG);
    EXPECT_EQ(canvas.context->FillRectangle(&brush, RectF(-1e6f, -1e6f, 2e6f, 2e6f)), S_OK);
    const PointF triangle[] = {{-1e5f, -1e5f}, {1e5f, 30}, {-1e5f, 1e5f}};
    EXPECT_EQ(canvas.context->FillPolygon(&brush, triangle, 3), S_OK);
    EXPECT_EQ(canvas.context->FillPolygon(&brush, triangle, 0), E_INVALIDARG);
    SDGraphicsPath path;
    path.AddEllipse(-500, -500, 1000, 1000);
    EXPECT_EQ(canvas.context->FillPath(&brush, &path), S_OK);
    const QImage image = canvas.Finished();
    EXPECT_EQ(InkedPixels(image, QRect(20, 20, 20, 20)), 400);
    EXPECT_EQ(InkedPixels(image, QRect(0, 0, 60, 60)), 400);
}

TEST_F(Context, FillUnderAnEmptyClipLeavesNoBrushForTheNextOutline)
{
    Canvas canvas(60, 60);
    canvas.context->SetClip(RectF(20, 20, 0, 0));
    SDSolidBrush brush(Color(0xFF000000u));
    const PointF square[] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    EXPECT_EQ(canvas.context->FillPolygon(&brush, square, 4), S_OK);
    canvas.context->ResetClip();
    SDPen pen(Color(0xFF000000u), 1);
    EXPECT_EQ(canvas.context->DrawPolygon(&pen, square, 4), S_OK);
    EXPECT_EQ(InkedPixels(canvas.Finished(), QRect(20, 20, 20, 20)), 0);
}

TEST_F(Context, FillRulesAndPathClips)
{
    // A five-pointed star drawn in one stroke: its centre is covered twice.
    PointF star[5];
    for (int k = 0; k < 5; ++k) {
        const double angle = (-90 + 144 * k) * M_PI / 180;
        star[k] = PointF(float(30 + 25 * std::cos(angle)), float(30 + 25 * std::sin(angle)));
    }
    SDSolidBrush brush(Color(0xFF000000u));
    const struct {
        int mode;
        bool centreFilled;
    } rules[] = {{0, false}, {1, true}, {7, false}};
    for (bool clipped : {false, true}) {
        for (const auto& r : rules) {
            Canvas canvas(60, 60);
            if (clipped)
                canvas.context->SetClip(RectF(0, 0, 60, 60));
            ASSERT_EQ(canvas.context->FillPolygon(&brush, star, 5, eSDFillMode(r.mode)), S_OK);
            const QImage image = canvas.Finished();
            EXPECT_EQ(InkedPixels(image, QRect(29, 29, 2, 2)) == 4, r.centreFilled) << r.mode << " " << clipped;
            EXPECT_EQ(InkedPixels(image, QRect(29, 8, 2, 2)), 4) << r.mode << " " << clipped;  // a point
        }
    }
    Canvas canvas(60, 60);
    SDGraphicsPathPtr round(new SDGraphicsPath);
    round->AddEllipse(10, 10, 40, 40);
    ASSERT_EQ(canvas.context->SetClip(round), S_OK);
    canvas.context->FillRectangle(&brush, 0, 0, 60, 60);
    const QImage image = canvas.Finished();
    EXPECT_EQ(InkedPixels(image, QRect(28, 28, 4, 4)), 16);
    EXPECT_EQ(InkedPixels(image, QRect(10, 10, 4, 4)), 0);  // the corner of the path's box
}

TEST_F(Context, FillThatNeedsMoreRoomThanThreePointsAPointGoesToQtsClip)
{
    // Every tooth crosses the clip's top and bottom: the cut needs more room.
    std::vector<PointF> comb;
    for (const QPointF& p : Comb(12, -100, 200))
        comb.emplace_back(float(p.x()), float(p.y()));
    Canvas canvas(60, 60);
    canvas.context->SetClip(RectF(0, 20, 60, 20));
    SDSolidBrush brush(Color(0xFF000000u));
    EXPECT_EQ(canvas.context->FillPolygon(&brush, comb.data(), int(comb.size())), S_OK);
    const QImage image = canvas.Finished();
    EXPECT_GT(InkedPixels(image, QRect(0, 20, 60, 20)), 300);
    EXPECT_EQ(InkedPixels(image, QRect(0, 0, 60, 20)), 0);
}

TEST_F(Context, TexturedRectanglesTileFromTheOrigin)
{
    QImage tile(2, 2, QImage::Format_ARGB32);
    tile.fill(Qt::white);
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    SDTextureBrush brush(SDImagePtr(new SDImage(QPixmap::fromImage(tile))), eSDWrapModeTile);
    Canvas canvas(10, 10);
    canvas.context->FillRectangle(&brush, RectF(3, 3, 4, 4));
    const QImage image = canvas.Finished();
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 0, 0));  // even coordinates, as from (0, 0)
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(InkedPixels(image, QRect(0, 0, 10, 10)), 4);
}

TEST_F(Context, ImagesAndTheirResults)
{
    Canvas canvas(20, 20);
    SDImagePtr empty(new SDImage);
    EXPECT_EQ(canvas.context->DrawImage(empty, RectF(0, 0, 5, 5), 0.f, 0.f, 5.f, 5.f, eSDUnitPixel), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawImage(empty, RectF(0, 0, 5, 5), 0, 0, 5, 5, eSDUnitPixel), E_FAIL);
    EXPECT_EQ(canvas.context->DrawImage(empty, RectF(0, 0, 5, 5)), E_FAIL);
    EXPECT_EQ(canvas.context->DrawImage(empty, 0, 0, 5, 5), E_FAIL);
    EXPECT_EQ(canvas.context->DrawImage(empty, PointF(0, 0)), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawImage(NULL_SDImagePtr, 1, 1), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawImage(empty, 0, 0, 0, 0, 5, 5, eSDUnitPixel), E_FAIL);
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    SDImagePtr picture(new SDImage(QPixmap::fromImage(red)));
    EXPECT_EQ(canvas.context->DrawImage(picture, 2, 2), S_OK);
    EXPECT_EQ(canvas.context->DrawImage(picture, RectF(10, 10, 8, 8)), S_OK);
    const QImage image = canvas.Finished();
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(17, 17), qRgb(255, 0, 0));
    EXPECT_EQ(InkedPixels(image, QRect(0, 0, 20, 20)), 16 + 64);
    EXPECT_FALSE(SDGraphicsContext::FromImage(NULL_SDImagePtr));
    EXPECT_FALSE(SDGraphicsContext::FromImage(SDImagePtr(new SDImage)));
}

TEST_F(Context, PictureAtAPointUnderAClipIsCutToTheClip)
{
    // Each pixel's red is its x, its green its y.
    QImage ramp(20, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ramp.setPixel(x, y, qRgb(x, y, 200));
    SDImagePtr picture(new SDImage(QPixmap::fromImage(ramp)));
    const struct {
        PointF at;
        QRgb atClip;  // the pixel at (6, 6)
    } cases[] = {
        {{0, 0}, qRgb(6, 6, 200)},  // outside the clip grown by 3: the cut part at its own place
        {{3, 3}, qRgb(5, 5, 200)},  // inside it: the cut part put at the point
    };
    for (const auto& c : cases) {
        Canvas canvas(20, 20);
        canvas.context->SetClip(RectF(5, 5, 4, 4));
        EXPECT_EQ(canvas.context->DrawImage(picture, c.at), S_OK);
        const QImage image = canvas.Finished();
        EXPECT_EQ(image.pixel(6, 6), c.atClip) << c.at.X;
        EXPECT_EQ(InkedPixels(image, QRect(0, 0, 20, 20)), 16) << c.at.X;
    }
    Canvas closed(20, 20);
    closed.context->SetClip(RectF(5, 5, 0, 0));
    EXPECT_EQ(closed.context->DrawImage(picture, PointF(0, 0)), S_OK);
    EXPECT_EQ(InkedPixels(closed.Finished(), QRect(0, 0, 20, 20)), 0);
}

TEST_F(Context, TextAnchoredAtAPoint)
{
    Canvas canvas(200, 80);
    SDFont font(kFamily, 12);
    SDSolidBrush brush(Color(0xFF000000u));
    SDStringFormat format(eSDSFTypeGenericDefault);
    format.SetAlignment(eSDStringAlignmentNear);
    format.SetLineAlignment(eSDStringAlignmentNear);
    const CAtlString text(L"Wide text");
    EXPECT_EQ(canvas.context->DrawString(text, -1, nullptr, PointF(50, 10), &format, &brush), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawString(text, -1, &font, PointF(50, 10), nullptr, &brush), E_INVALIDARG);
    ASSERT_EQ(canvas.context->DrawString(text, -1, &font, PointF(50, 10), &format, &brush), S_OK);
    EXPECT_EQ(canvas.context->GetPainter()->pen().style(), Qt::NoPen);  // text leaves no pen
    const int lineHeight = QFontMetrics(*font.GetRawFont()).height();
    const QImage image = canvas.Finished();
    EXPECT_EQ(InkedPixels(image, QRect(0, 0, 49, 80)), 0);  // the left edge at origin.x
    EXPECT_GT(InkedPixels(image, QRect(50, 10 + lineHeight, 150, lineHeight)), 20);  // on the second line
    EXPECT_EQ(InkedPixels(image, QRect(0, 10 + 2 * lineHeight + 1, 200, 40)), 0);
    EXPECT_EQ(InkedPixels(image, QRect(0, 0, 200, 10 + lineHeight - 1)), 0);
}

TEST_F(Context, MeasuringText)
{
    Canvas canvas(300, 100);
    SDFont font(kFamily, 12);
    RectF box;
    EXPECT_EQ(canvas.context->MeasureString(CAtlString(L"Text"), -1, nullptr, PointF(5, 6), &box), E_INVALIDARG);
    ASSERT_EQ(canvas.context->MeasureString(CAtlString(L"Text"), -1, &font, PointF(5, 6), &box), S_OK);
    EXPECT_EQ(box.X, 5);
    EXPECT_EQ(box.Y, 6);
    EXPECT_GT(box.Width, 10);
    EXPECT_NEAR(font.GetHeight(canvas.context), box.Height, 1);  // the font is left on the painter
    SDStringFormat format;
    RectF wide, narrow;
    canvas.context->MeasureString(CAtlString(L"one two three"), -1, &font, RectF(0, 0, 300, 100), &format, &wide);
    canvas.context->MeasureString(CAtlString(L"one two three"), -1, &font, RectF(0, 0, 40, 100), &format, &narrow);
    EXPECT_GT(narrow.Height, wide.Height);  // wrapped
    SDStringFormat measured;
    const SDCharacterRange range(0, 1);
    measured.SetMeasurableCharacterRanges(1, &range);
    SDRegion regions[1];
    EXPECT_EQ(canvas.context->MeasureCharacterRanges(CAtlString(L"x"), 1, &font, RectF(0, 0, 100, 40), &measured, 1,
                                                     regions),
              S_OK);
    EXPECT_TRUE(regions[0].IsEmpty());  // never filled
    EXPECT_EQ(canvas.context->MeasureCharacterRanges(CAtlString(L"x"), 1, nullptr, RectF(), &measured, 0, nullptr),
              E_INVALIDARG);
}

TEST_F(Context, TrimmedTextEndsInAnEllipsis)
{
    Canvas canvas(160, 60);
    SDFont font(kFamily, 10);
    SDSolidBrush brush(Color(0xFF000000u));
    SDStringFormat format(eSDSFTypeGenericDefault);
    format.SetTrimming(eSDStringTrimmingEllipsisCharacter);
    const RectF layout(5, 5, 150, 18);  // one line
    const CAtlString text(L"A sentence far too long for the little box it is given");
    ASSERT_EQ(canvas.context->DrawString(text, -1, &font, layout, &format, &brush), S_OK);
    const QImage image = canvas.Finished();
    EXPECT_EQ(InkedPixels(image, QRect(156, 0, 4, 60)), 0);
    // Glyphs differ between renderers by a little: a loose comparison.
    EXPECT_TRUE(zbtest::MatchesGolden(image, "trimmed-text", {96, 0.03}));
}

TEST_F(Context, OutlinesAndTheirResults)
{
    Canvas canvas(60, 60);
    SDPen pen(Color(0xFF000000u), 1);
    SDSolidBrush brush(Color(0xFF000000u));
    const PointF triangle[] = {{5, 5}, {25, 5}, {15, 20}};
    EXPECT_EQ(canvas.context->DrawPolygon(&pen, triangle, 0), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawPolygon(nullptr, triangle, 3), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawPolygon(&pen, triangle, 3), S_OK);
    EXPECT_EQ(canvas.context->DrawEllipse(nullptr, RectF(0, 0, 5, 5)), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawEllipse(&pen, 30, 5, 20, 15), S_OK);
    EXPECT_EQ(canvas.context->FillEllipse(nullptr, 1, 1, 2, 2), E_INVALIDARG);
    EXPECT_EQ(canvas.context->FillEllipse(&brush, RectF(50, 50, -10, -10)), S_OK);  // normalised
    EXPECT_EQ(canvas.context->DrawRectangle(nullptr, 1, 1, 2, 2), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawPath(&pen, nullptr), E_INVALIDARG);
    EXPECT_EQ(canvas.context->FillPath(nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(canvas.context->DrawHighlighterForSinglePoint(&pen, RectF(0, 0, 60, 60)), S_OK);
    EXPECT_EQ(canvas.context->GetHDC(), &canvas.image);
    const QImage image = canvas.Finished();
    EXPECT_GT(InkedPixels(image, QRect(0, 0, 28, 22)), 20);
    EXPECT_GT(InkedPixels(image, QRect(29, 4, 23, 18)), 20);
    EXPECT_GT(InkedPixels(image, QRect(41, 41, 9, 9)), 40);
    EXPECT_EQ(InkedPixels(image, QRect(0, 24, 38, 36)), 0);  // nothing else: no highlighter dot
}

TEST_F(Context, RectanglesUnderAClipAreCutPolylines)
{
    Canvas canvas(60, 60);
    canvas.context->SetClip(RectF(0, 0, 30, 60));
    SDPen pen(Color(0xFF000000u), 1);
    EXPECT_EQ(canvas.context->DrawRectangle(&pen, 10, 10, 1000, 20), S_OK);
    const QImage image = canvas.Finished();
    EXPECT_GT(InkedPixels(image, QRect(10, 9, 20, 2)), 15);
    EXPECT_EQ(InkedPixels(image, QRect(30, 0, 30, 60)), 0);
}

TEST_F(Context, EveryFigureOfAPathGetsItsOwnCaps)
{
    Canvas canvas(100, 40);
    std::unique_ptr<SDCustomLineCap> round(CreateLineCap(eSDLineCapRoundAnchor));
    SDPen pen(Color(0xFF000000u), 4);
    pen.SetCustomStartCap(round.get());
    SDGraphicsPath path;
    path.AddLine(10, 20, 30, 20);
    path.AddLine(60, 20, 80, 20);
    EXPECT_EQ(canvas.context->DrawPath(&pen, &path), S_OK);
    const QImage image = canvas.Finished();
    // A round cap of 8 at each figure's start, wider than the stroke's 4.
    EXPECT_GT(InkedPixels(image, QRect(8, 15, 4, 3)), 0);
    EXPECT_GT(InkedPixels(image, QRect(58, 15, 4, 3)), 0);
    EXPECT_EQ(InkedPixels(image, QRect(40, 0, 15, 40)), 0);
}

TEST_F(Context, ContextsWithoutAPainterAndOnPictures)
{
    SDGraphicsContext window(static_cast<HWND>(nullptr));
    EXPECT_FALSE(window.GetPainter());
    EXPECT_EQ(window.GetHDC(), nullptr);
    SDGraphicsContext metafile(static_cast<SDMetaFile*>(nullptr));
    EXPECT_FALSE(metafile.GetPainter());

    SDBitmapPtr bitmap(new SDBitmap(8, 8));
    {
        SDGraphicsContextPtr context = SDGraphicsContext::FromImage(bitmap);
        ASSERT_TRUE(context);
        SDSolidBrush brush(Color(0xFF0000FFu));
        context->FillRectangle(&brush, 0, 0, 4, 4);
    }
    Color pixel;
    bitmap->GetPixel(1, 1, &pixel);
    EXPECT_EQ(pixel.GetValue(), 0xFF0000FFu);
    QImage device = WhiteImage(4, 4);
    SDGraphicsContextPtr onDevice = SDGraphicsContext::FromHDC(&device);
    EXPECT_EQ(onDevice->GetHDC(), &device);
}

TEST_F(Context, TextAtATopLeftPoint)
{
    Canvas canvas(120, 40);
    SDFont font(kFamily, 12);
    SDSolidBrush brush(Color(0xFF000000u));
    EXPECT_EQ(canvas.context->DrawString(CAtlString(L"Hg"), 2, &font, PointF(20, 10), nullptr), E_INVALIDARG);
    ASSERT_EQ(canvas.context->DrawString(CAtlString(L"Hg"), 2, &font, PointF(20, 10), &brush), S_OK);
    const int lineHeight = QFontMetrics(*font.GetRawFont()).height();
    const QImage image = canvas.Finished();
    EXPECT_GT(InkedPixels(image, QRect(20, 10, 40, lineHeight)), 20);
    EXPECT_EQ(InkedPixels(image, QRect(0, 0, 120, 9)), 0);
    EXPECT_EQ(InkedPixels(image, QRect(0, 0, 19, 40)), 0);
}

TEST_F(Context, TrimmedLinesNeverPassTheWidthOfThoseThatFitted)
{
    SDFont font(kFamily, 10);
    SDSolidBrush brush(Color(0xFF000000u));
    const CAtlString text(L"Several words that wrap over more lines than the box can hold at all");
    for (int trimming : {eSDStringTrimmingEllipsisCharacter, eSDStringTrimmingEllipsisWord, eSDStringTrimmingEllipsisPath}) {
        SDStringFormat format(eSDSFTypeGenericDefault);
        format.SetTrimming(trimming);
        Canvas canvas(140, 80);
        const int lineHeight = QFontMetrics(*font.GetRawFont()).height();
        const RectF layout(10, 10, 100, float(2 * lineHeight + 2));  // two lines
        ASSERT_EQ(canvas.context->DrawString(text, -1, &font, layout, &format, &brush), S_OK) << trimming;
        const QImage image = canvas.Finished();
        EXPECT_EQ(InkedPixels(image, QRect(111, 0, 29, 80)), 0) << trimming;
        EXPECT_EQ(InkedPixels(image, QRect(0, 12 + 2 * lineHeight, 140, 40)), 0) << trimming;
        EXPECT_GT(InkedPixels(image, QRect(10, 10, 100, 2 * lineHeight)), 50) << trimming;
    }
}
