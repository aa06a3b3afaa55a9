#include "ZmlViewTestSupport.h"

#include "RenderTestSupport.h"
#include "ZmlButtonModel.h"
#include "ZmlCloseButtonView.h"
#include "ZmlScrollButtonModel.h"
#include "ZmlScrollButtonView.h"

#include "SDSolidBrush.h"

#include <vector>

using namespace zml_view_test;
using namespace render_test_support;

namespace {

const unsigned kArrowDark = 0xff3f3f3f;
const unsigned kArrowLight = 0xffc8c8c8;

struct InkBounds {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

InkBounds InkedBounds(const QImage& image)
{
    InkBounds b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

::testing::AssertionResult InkedWithin(const QImage& image, int left, int top, int right, int bottom)
{
    const InkBounds b = InkedBounds(image);
    if (b.right < 0)
        return ::testing::AssertionFailure() << "nothing painted";
    if (b.left >= left && b.top >= top && b.right <= right && b.bottom <= bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink in (" << b.left << ", " << b.top << ") - (" << b.right << ", "
                                         << b.bottom << ")";
}

template <class View>
QImage Render(View& view, int w, int h)
{
    const RectF update(0, 0, float(w), float(h));
    return Paint(w, h, [&](const SDGraphicsContextPtr& context) { view.RenderInto(context, &update); });
}

// The polygon, moved by (dx, dy), filled dark into a transparent w by h picture.
QImage ReferencePolygon(int w, int h, float dx, float dy, std::vector<PointF> points)
{
    for (PointF& p : points)
        p = PointF(p.X + dx, p.Y + dy);
    return Paint(w, h, [&](const SDGraphicsContextPtr& context) {
        const SDSolidBrush brush{Color(kArrowDark)};
        context->FillPolygon(&brush, points.data(), int(points.size()), eSDFillModeAlternate);
    });
}

class ZmlScrollArrowPaint : public ::testing::Test {
protected:
    void SetUp() override { StartOffscreenApplication(); }

    boost::shared_ptr<ZmlScrollButtonView> ScrollButton(DirectionType direction, float w, float h)
    {
        auto model = boost::make_shared<ZmlScrollButtonModel>();
        model->SetDirection(direction);
        model->SetSize(w, h);
        auto view = boost::make_shared<ZmlScrollButtonView>();
        view->Initialize(model, m_controller, nullptr);
        return view;
    }

    boost::shared_ptr<RecordingController> m_controller = boost::make_shared<RecordingController>();
};

}  // namespace

TEST_F(ZmlScrollArrowPaint, ArrowSitsTwoPixelsFromTheEdgeItPointsAway)
{
    struct Case {
        DirectionType direction;
        int inside[2];   // a pixel well inside the triangle
        int bounds[4];   // where all ink lies
    };
    // A 20 by 40 button.
    const Case cases[] = {
        {DIR_UP, {10, 35}, {8, 30, 11, 37}},
        {DIR_DOWN, {10, 4}, {8, 2, 11, 9}},
        {DIR_LEFT, {16, 20}, {14, 16, 17, 23}},
        {DIR_RIGHT, {3, 20}, {2, 16, 5, 23}},
        {DirectionType(0), {10, 18}, {8, 16, 11, 23}},
    };
    for (const Case& c : cases) {
        auto view = ScrollButton(DIR_LEFT, 20, 40);
        const QImage image = Paint(20, 40, [&](const SDGraphicsContextPtr& context) {
            ZmlScrollButtonView::RenderScrollArrow(*view, c.direction, context);
        });
        EXPECT_TRUE(PixelNear(image, c.inside[0], c.inside[1], kArrowDark)) << c.direction;
        EXPECT_TRUE(InkedWithin(image, c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3])) << c.direction;
        EXPECT_LE(InkedPixels(image), 4 * 8) << c.direction;
    }
}

TEST_F(ZmlScrollArrowPaint, ArrowIsTheTriangleOfItsDirection)
{
    struct Case {
        DirectionType direction;
        float x, y;  // the origin in a w by h view
        std::vector<PointF> points;
    };
    for (const SizeF size : {SizeF(20, 40), SizeF(33, 17)}) {
        const float w = size.Width, h = size.Height;
        const Case cases[] = {
            {DIR_UP, (w - 4) / 2, h - 10, {PointF(4, 8), PointF(2, 0), PointF(0, 8)}},
            {DIR_DOWN, (w - 4) / 2, 2, {PointF(0, 0), PointF(2, 8), PointF(4, 0)}},
            {DIR_LEFT, w - 6, (h - 8) / 2, {PointF(4, 0), PointF(0, 4), PointF(4, 8)}},
            {DIR_RIGHT, 2, (h - 8) / 2, {PointF(0, 0), PointF(0, 8), PointF(4, 4)}},
            {DirectionType(7), (w - 4) / 2, (h - 8) / 2, {PointF(0, 0), PointF(2, 8), PointF(4, 0)}},
        };
        for (const Case& c : cases) {
            auto view = ScrollButton(c.direction, w, h);
            EXPECT_EQ(ReferencePolygon(int(w), int(h), c.x, c.y, c.points), Render(*view, int(w), int(h)))
                << c.direction << " in " << w << " by " << h;
        }
    }
}

TEST_F(ZmlScrollArrowPaint, ScrollButtonPaintsItsDirectionsArrowAlone)
{
    auto view = ScrollButton(DIR_LEFT, 20, 40);
    view->GetScrollButtonModel()->SetStyle(L"flat");  // a face style is ignored
    view->SetDown(false);
    QImage image = Render(*view, 20, 40);
    EXPECT_TRUE(PixelNear(image, 16, 20, kArrowDark));
    EXPECT_TRUE(InkedWithin(image, 14, 16, 17, 23));
    EXPECT_EQ(DIR_LEFT, view->GetDirection());

    view->SetDown(true);  // a flat face would show now
    image = Render(*view, 20, 40);
    EXPECT_TRUE(PixelNear(image, 16, 20, kArrowLight));
    EXPECT_TRUE(InkedWithin(image, 14, 16, 17, 23));

    view->SetDown(false);
    view->SetEnabled(false);
    EXPECT_TRUE(PixelNear(Render(*view, 20, 40), 16, 20, kArrowLight));

    auto right = ScrollButton(DIR_RIGHT, 16, 32);
    EXPECT_EQ(DIR_RIGHT, right->GetDirection());
    EXPECT_TRUE(InkedWithin(Render(*right, 16, 32), 2, 12, 5, 19));
}

TEST_F(ZmlScrollArrowPaint, OverflowButtonStylesPaintTheArrow)
{
    struct Case {
        const wchar_t* style;
        int inside[2];
        int bounds[4];
    };
    const Case cases[] = {
        {L"toolbar.overflow", {3, 20}, {2, 16, 5, 23}},
        {L"toolbar.overflow.left", {16, 20}, {14, 16, 17, 23}},
    };
    for (const Case& c : cases) {
        auto model = boost::make_shared<ZmlButtonModel>();
        model->SetSize(20, 40);
        model->SetStyle(c.style);
        ZmlButtonView view;
        view.Initialize(model, m_controller, nullptr);
        QImage image = Render(view, 20, 40);
        EXPECT_TRUE(PixelNear(image, c.inside[0], c.inside[1], kArrowDark)) << CAtlStringA(c.style).GetString();
        EXPECT_TRUE(InkedWithin(image, c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3]));
        model->SetEnabled(false);
        image = Render(view, 20, 40);
        EXPECT_TRUE(PixelNear(image, c.inside[0], c.inside[1], kArrowLight)) << CAtlStringA(c.style).GetString();
    }
}

TEST_F(ZmlScrollArrowPaint, NothingWithoutContext)
{
    auto view = ScrollButton(DIR_LEFT, 20, 40);
    const RectF update(0, 0, 20, 40);
    view->RenderInto(SDGraphicsContextPtr(), &update);
    ZmlScrollButtonView::RenderScrollArrow(*view, DIR_LEFT, SDGraphicsContextPtr());
    ZmlCloseButtonView close;
    close.RenderInto(SDGraphicsContextPtr(), &update);
}

TEST_F(ZmlScrollArrowPaint, CloseButtonCrossFillsTheMiddleTenPixels)
{
    auto model = boost::make_shared<ZmlButtonModel>();
    model->SetSize(20, 20);
    model->SetStyle(L"flat");
    ZmlCloseButtonView view;
    view.Initialize(model, m_controller, nullptr);
    const RectF outside(100, 100, 5, 5);  // painted whatever the update rectangle
    QImage image = Paint(20, 20, [&](const SDGraphicsContextPtr& context) { view.RenderInto(context, &outside); });
    const InkBounds b = InkedBounds(image);
    EXPECT_EQ(5, b.left);
    EXPECT_EQ(5, b.top);
    EXPECT_EQ(14, b.right);
    EXPECT_EQ(14, b.bottom);
    EXPECT_TRUE(PixelNear(image, 10, 10, kArrowDark));  // where the bars cross
    EXPECT_TRUE(PixelNear(image, 5, 5, kArrowDark));
    EXPECT_TRUE(PixelNear(image, 14, 14, kArrowDark));
    EXPECT_TRUE(PixelClear(image, 10, 6));  // between the bars' tops
    EXPECT_TRUE(PixelClear(image, 6, 10));  // between their left ends

    for (const SizeF size : {SizeF(20, 20), SizeF(32, 32), SizeF(31, 24)}) {
        model->SetSize(size.Width, size.Height);
        const QImage expected = ReferencePolygon(
            int(size.Width), int(size.Height), (size.Width - 10) * 0.5f, (size.Height - 10) * 0.5f,
            {PointF(0, 0), PointF(3, 0), PointF(5, 3.5f), PointF(7, 0), PointF(10, 0), PointF(6.5f, 5),
             PointF(10, 10), PointF(7, 10), PointF(5, 6.5f), PointF(3, 10), PointF(0, 10), PointF(3.5f, 5)});
        EXPECT_EQ(expected, Render(view, int(size.Width), int(size.Height))) << size.Width << " by " << size.Height;
    }
    model->SetSize(20, 20);

    view.SetDown(true);  // pressed: no flat face, a light cross
    image = Render(view, 20, 20);
    EXPECT_TRUE(PixelNear(image, 10, 10, kArrowLight));
    EXPECT_TRUE(PixelClear(image, 0, 0));
    view.SetDown(false);
    view.SetEnabled(false);
    EXPECT_TRUE(PixelNear(Render(view, 20, 20), 10, 10, kArrowLight));
}
