#include "ZmlViewTestSupport.h"

#include "RenderTestSupport.h"
#include "ZmlThemeColors.h"

#include "SDSolidBrush.h"

#include <QPalette>

using namespace zml_view_test;
using namespace render_test_support;

namespace {

class ZmlPanelViewPaint : public ::testing::Test {
protected:
    void SetUp() override { StartOffscreenApplication(); }

    boost::shared_ptr<ZmlPanelView> Panel(const CAtlString& style, float w, float h)
    {
        auto model = PanelModel(L"panel", 0, 0, w, h);
        model->SetStyle(style);
        auto panel = boost::make_shared<ZmlPanelView>();
        panel->Initialize(model, m_controller, nullptr);
        return panel;
    }
    static QImage Render(const boost::shared_ptr<ZmlPanelView>& panel, int w, int h, const RectF& update)
    {
        return Paint(w, h, [&](const SDGraphicsContextPtr& context) { panel->RenderInto(context, &update); });
    }
    static unsigned WindowColour()
    {
        return 0xff000000u | (QApplication::palette().color(QPalette::Active, QPalette::Window).rgb() & 0xffffffu);
    }

    boost::shared_ptr<RecordingController> m_controller = boost::make_shared<RecordingController>();
};

}  // namespace

TEST_F(ZmlPanelViewPaint, BackgroundFollowsTheStyle)
{
    struct Probe {
        int x, y;
        unsigned argb;  // 0: transparent
        int tolerance;
    };
    struct Case {
        const wchar_t* style;
        std::vector<Probe> probes;
    };
    const unsigned face = WindowColour();
    const Case cases[] = {
        {L"empty", {{20, 15, 0, 0}, {0, 0, 0, 0}}},
        {L"plain", {{20, 15, 0xffffffff, 0}, {0, 0, 0xffffffff, 0}, {39, 29, 0xffffffff, 0}}},
        {L"linear.gradient", {{20, 0, 0xffffffff, 6}, {20, 29, 0xffc8cdd2, 6}}},
        {L"emberon.scratchpad", {{20, 0, 0xfff5f5f5, 6}, {20, 29, 0xffa0a5aa, 6}}},
        {L"", {{20, 15, face, 0}, {0, 15, face, 0}, {39, 29, face, 0}}},
        {L"Plain", {{20, 15, face, 0}}},  // style names compare exactly
        {L"test", {{20, 15, face, 0}, {0, 15, 0xff545454, 0}, {20, 0, 0xff545454, 0}}},
    };
    for (const Case& c : cases) {
        const QImage image = Render(Panel(c.style, 40, 30), 40, 30, RectF(0, 0, 40, 30));
        for (const Probe& p : c.probes) {
            if (p.argb)
                EXPECT_TRUE(PixelNear(image, p.x, p.y, p.argb, p.tolerance)) << CAtlStringA(c.style).GetString();
            else
                EXPECT_TRUE(PixelClear(image, p.x, p.y)) << CAtlStringA(c.style).GetString();
        }
    }
}

TEST_F(ZmlPanelViewPaint, GradientFillsOnlyTheUpdateRectangle)
{
    const QImage image = Render(Panel(L"linear.gradient", 40, 30), 40, 30, RectF(0, 0, 40, 15));
    EXPECT_TRUE(PixelNear(image, 20, 0, 0xffffffff, 6));
    EXPECT_TRUE(PixelNear(image, 20, 14, 0xffe4e6e8, 8));  // half-way down the whole panel's gradient
    EXPECT_TRUE(PixelClear(image, 20, 20));
}

TEST_F(ZmlPanelViewPaint, NothingOutsideTheUpdateOrWithoutContext)
{
    auto panel = Panel(L"plain", 40, 30);
    EXPECT_TRUE(Blank(Render(panel, 40, 30, RectF(40, 0, 10, 10))));
    EXPECT_TRUE(Blank(Paint(40, 30, [&](const SDGraphicsContextPtr& context) { panel->RenderInto(context, nullptr); })));
    panel->RenderInto(NULL_SDGraphicsContextPtr, nullptr);
}

TEST_F(ZmlPanelViewPaint, QuillonPanelIsPaintedByItsPainter)
{
    const QImage image = Render(Panel(L"quillon.panel.round", 40, 30), 40, 30, RectF(0, 0, 40, 30));
    EXPECT_FALSE(PixelClear(image, 20, 15));
}

TEST_F(ZmlPanelViewPaint, FloatingPanelsRoundTheSideAwayFromTheDock)
{
    struct Case {
        const wchar_t* style;
        int clearX;  // a rounded top corner
    };
    const Case cases[] = {
        {L"emberon.floating.toolbar", 39},
        {L"emberon.floating.tab", 39},
        {L"emberon.floating.ribbon", 39},
        {L"emberon.floating.toolbar.right", 0},
        {L"emberon.floating.tab.right", 0},
        {L"emberon.floating.ribbon.right", 0},
    };
    for (const Case& c : cases) {
        const QImage image = Render(Panel(c.style, 40, 30), 40, 30, RectF(0, 0, 40, 30));
        const std::string style = CAtlStringA(c.style).GetString();
        const int squareX = c.clearX == 39 ? 1 : 38;  // the docked side keeps its corner
        EXPECT_FALSE(PixelClear(image, 20, 15)) << style;
        EXPECT_TRUE(PixelClear(image, c.clearX, 0)) << style;
        EXPECT_FALSE(PixelClear(image, squareX, 1)) << style;
    }
}

TEST_F(ZmlPanelViewPaint, ChildrenPaintInOrderInsideThePanel)
{
    auto panel = Panel(L"empty", 30, 30);
    auto under = PanelModel(L"under", 0, 0, 20, 20);
    under->SetStyle(L"plain");
    auto over = PanelModel(L"over", 10, 10, 40, 40);
    over->SetStyle(L"emberon.scratchpad");
    panel->GetPanelModel()->AddWidget(under);
    panel->GetPanelModel()->AddWidget(over);
    const QImage image = Render(panel, 60, 60, RectF(0, 0, 60, 60));
    EXPECT_TRUE(PixelNear(image, 5, 5, 0xffffffff, 0));
    // The later child covers the earlier one where they overlap.
    EXPECT_FALSE(PixelNear(image, 15, 15, 0xffffffff, 0));
    EXPECT_FALSE(PixelClear(image, 15, 15));
    EXPECT_FALSE(PixelClear(image, 29, 29));
    // Clipped to the panel's 30 by 30.
    EXPECT_TRUE(PixelClear(image, 31, 31));
    EXPECT_TRUE(PixelClear(image, 45, 15));
}

TEST_F(ZmlPanelViewPaint, EachChildIsPaintedAtItsOwnLocation)
{
    auto panel = Panel(L"empty", 40, 40);
    for (float at : {5.0f, 20.0f}) {
        auto child = PanelModel(L"c", at, at, 5, 5);
        child->SetStyle(L"plain");
        panel->GetPanelModel()->AddWidget(child);
    }
    const QImage image = Render(panel, 40, 40, RectF(0, 0, 40, 40));
    EXPECT_TRUE(PixelNear(image, 6, 6, 0xffffffff, 0));
    EXPECT_TRUE(PixelNear(image, 21, 21, 0xffffffff, 0));
    EXPECT_TRUE(PixelClear(image, 26, 26));
    EXPECT_TRUE(PixelClear(image, 12, 12));
}

TEST_F(ZmlPanelViewPaint, ChildrenOutsideTheUpdateAreLeftOutOnlyWhenTheyWouldPaintNothing)
{
    // A 4 x 4 view whose 10 x 10 mark, centred on it, spills over its edges.
    struct SpillingView : ZmlWidgetView {
        explicit SpillingView(bool regardless) : regardless(regardless) {}
        bool PaintsOnlyWhereUpdated() const override { return !regardless; }
        void RenderInto(const SDGraphicsContextPtr& context, const RectF* update) override
        {
            ++paints;
            if (!regardless && !HitTestWidgetAgainstRectangle(update))
                return;
            const SDSolidBrush brush{CLR_WHITE};
            context->FillRectangle(&brush, RectF(-3, -3, 10, 10));
        }
        bool regardless;
        int paints = 0;
    };
    for (const bool regardless : {false, true}) {
        auto panel = Panel(L"empty", 30, 30);
        auto child = boost::make_shared<SpillingView>(regardless);
        child->Initialize(WidgetModel(L"c", 10, 10, 4, 4), m_controller, nullptr);
        panel->AddSubView(child);
        // The update lies right of the view, over the part of its mark beyond its edge.
        const QImage image = Render(panel, 30, 30, RectF(14, 10, 6, 6));
        EXPECT_EQ(regardless ? 1 : 0, child->paints) << regardless;
        EXPECT_EQ(!regardless, bool(PixelClear(image, 15, 12))) << regardless;
    }
}

TEST_F(ZmlPanelViewPaint, ChildGetsTheUpdateRectangleInItsOwnCoordinates)
{
    struct UpdateRecordingView : ZmlWidgetView {
        RectF update;
        void RenderInto(const SDGraphicsContextPtr&, const RectF* r) override { update = *r; }
    };
    auto panel = Panel(L"empty", 30, 30);
    auto child = boost::make_shared<UpdateRecordingView>();
    child->Initialize(WidgetModel(L"c", 7, 8, 5, 5), m_controller, nullptr);
    panel->AddSubView(child);
    Render(panel, 30, 30, RectF(10, 10, 6, 4));
    EXPECT_EQ(3, child->update.X);
    EXPECT_EQ(2, child->update.Y);
    EXPECT_EQ(6, child->update.Width);
    EXPECT_EQ(4, child->update.Height);
}
