#include "CMenuPaintingHelper.h"
#include "GoldenImage.h"
#include "PaintingTestSupport.h"
#include "SDGraphicsContext.h"
#include "TestSandbox.h"

#include <QDir>
#include <QPainter>

namespace menu_painting_helper_test {

using namespace painting_test_support;

const eSDLineCap kNoAnchor = eSDLineCap(16);

class MenuPaintingHelperTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        // Mismatching pictures are written under the working folder: the sandbox.
        QDir::setCurrent(QString::fromStdString(zbtest::SandboxPath("")));
    }
};

QImage CheckMark(tag_DMICHECK check)
{
    return Paint(40, 20, [&](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawCheckmarkWithColor(context, CRect(0, 0, 40, 20), check, Color(0xFF000000u));
    });
}

TEST_F(MenuPaintingHelperTest, CheckMarkOnlyForTheCheckedState)
{
    for (tag_DMICHECK state : {DMICHECK_NONE, DMICHECK_UNCHECKED, tag_DMICHECK(3)})
        EXPECT_EQ(0, InkIn(CheckMark(state), QRect(0, 0, 40, 20))) << state;
    const QImage checked = CheckMark(DMICHECK_CHECKED);
    // The tick runs from (16, 11) down to (18, 13) and up to (24, 7) about the centre (20, 10).
    EXPECT_TRUE(Inked(checked, 18, 13));
    EXPECT_TRUE(Inked(checked, 23, 8));
    EXPECT_EQ(0, InkIn(checked, QRect(0, 0, 14, 20)));
    EXPECT_EQ(0, InkIn(checked, QRect(26, 0, 14, 20)));
}

// The mean column of the ink in the lowest inked row: the tick's bottom vertex.
double BottomVertexColumn(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        double sum = 0, weight = 0;
        for (int x = 0; x < image.width(); ++x) {
            sum += x * qAlpha(image.pixel(x, y));
            weight += qAlpha(image.pixel(x, y));
        }
        if (weight > 0)
            return sum / weight;
    }
    return -1;
}

TEST_F(MenuPaintingHelperTest, CheckMarkIsMirroredAboutItsCentreRightToLeft)
{
    const QImage leftToRight = CheckMark(DMICHECK_CHECKED);
    UseRightToLeft();
    const QImage rightToLeft = CheckMark(DMICHECK_CHECKED);
    // The vertex at (cx - 2, cy + 5) = (18, 15) moves to (22, 15): columns c and 40 - c pair up.
    EXPECT_NEAR(18, BottomVertexColumn(leftToRight), 0.5);
    EXPECT_NEAR(22, BottomVertexColumn(rightToLeft), 0.5);
    EXPECT_EQ(InkIn(leftToRight, QRect(0, 0, 20, 20)), InkIn(rightToLeft, QRect(21, 0, 19, 20)));
    EXPECT_EQ(InkIn(leftToRight, QRect(21, 0, 19, 20)), InkIn(rightToLeft, QRect(0, 0, 20, 20)));
}

TEST_F(MenuPaintingHelperTest, DashSampleRunsFromTheLeftToEightShortOfTheRight)
{
    const QImage image = Pixels(CMenuPaintingHelper::DrawDashStyleItem(CRect(0, 0, 100, 20), eSDDashStyleSolid,
                                                                      false, false, false, false));
    ASSERT_EQ(QSize(100, 20), image.size());
    const auto span = InkedSpan(image, 10);
    EXPECT_EQ(0, span.first);
    EXPECT_NEAR(92, span.second, 1);
    EXPECT_EQ(0, InkIn(image, QRect(0, 0, 100, 8)));
    EXPECT_EQ(0, InkIn(image, QRect(0, 12, 100, 8)));
}

TEST_F(MenuPaintingHelperTest, OnlyTheSecondFlagDrawsTheCheckMark)
{
    // Above the line, the tick's rising stroke in the check column (centre 8, 10).
    const QRect tick(10, 5, 4, 3);
    const struct {
        bool flags[4];
        bool checked;
    } cases[] = {
        {{false, true, false, false}, true},
        {{true, false, true, true}, false},
    };
    for (const auto& c : cases) {
        const QImage dash = Pixels(CMenuPaintingHelper::DrawDashStyleItem(
            CRect(0, 0, 100, 20), eSDDashStyleSolid, c.flags[0], c.flags[1], c.flags[2], c.flags[3]));
        const QImage cap = Pixels(CMenuPaintingHelper::DrawLineCap(CRect(0, 0, 100, 20), kNoAnchor, kNoAnchor,
                                                                   c.flags[0], c.flags[1], c.flags[2], c.flags[3]));
        EXPECT_EQ(c.checked, InkIn(dash, tick) > 0);
        EXPECT_EQ(c.checked, InkIn(cap, tick) > 0);
    }
}

TEST_F(MenuPaintingHelperTest, CapSampleRunsFifteenInFromEachSide)
{
    const QImage image = Pixels(
        CMenuPaintingHelper::DrawLineCap(CRect(0, 0, 100, 20), kNoAnchor, kNoAnchor, false, false, false, false));
    const auto span = InkedSpan(image, 10);
    // The pen's square ends reach half its width, 1.5, past the ends.
    EXPECT_NEAR(15, span.first, 2);
    EXPECT_NEAR(84, span.second, 2);
    EXPECT_EQ(0, InkIn(image, QRect(0, 0, 100, 7)));
}

TEST_F(MenuPaintingHelperTest, ArrowCapSitsAtTheStartOnly)
{
    const QImage image = Pixels(CMenuPaintingHelper::DrawLineCap(
        CRect(0, 0, 100, 20), eSDLineCapArrowAnchor, kNoAnchor, false, false, false, false));
    // The arrow head is wider than the 3-pixel line.
    EXPECT_GT(InkIn(image, QRect(10, 0, 15, 8)), 0);
    EXPECT_EQ(0, InkIn(image, QRect(70, 0, 30, 8)));
}

TEST_F(MenuPaintingHelperTest, DispatcherDrawsTheSameEitherWay)
{
    const CRect item(10, 5, 110, 25);
    const QImage direct = Paint(120, 30, [&](const SDGraphicsContextPtr& context) {
        context->SetSmoothingMode(eSDSmoothingModeHighQuality);
        CMenuPaintingHelper::DrawLineCap(false, context, item, eSDLineCapRoundAnchor, eSDLineCapDiamondAnchor,
                                         false, true, false, false);
    });
    const QImage offScreen = Paint(120, 30, [&](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawLineCap(true, context, item, eSDLineCapRoundAnchor, eSDLineCapDiamondAnchor,
                                         false, true, false, false);
    });
    EXPECT_GT(InkIn(direct, QRect(0, 0, 120, 30)), 100);
    EXPECT_TRUE(zbtest::MatchesGolden(direct, "cap-round-diamond", {24, 0.01}));
    EXPECT_TRUE(zbtest::MatchesGolden(offScreen, "cap-round-diamond", {24, 0.01}));

    const QImage dashDirect = Paint(120, 30, [&](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawDashStyleItem(false, context, item, eSDDashStyleDash, false, false, false, false);
    });
    const QImage dashOffScreen = Paint(120, 30, [&](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawDashStyleItem(true, context, item, eSDDashStyleDash, false, false, false, false);
    });
    // Off screen the pen's square start is cut at the item's edge.
    EXPECT_NEAR(10, InkedSpan(dashDirect, 15).first, 1);
    EXPECT_EQ(10, InkedSpan(dashOffScreen, 15).first);
    EXPECT_EQ(InkedSpan(dashDirect, 15).second, InkedSpan(dashOffScreen, 15).second);
}

TEST_F(MenuPaintingHelperTest, SamplesMatchTheirGoldens)
{
    const struct {
        const char* golden;
        SDBitmapPtr bitmap;
    } cases[] = {
        {"cap-arrow-start",
         CMenuPaintingHelper::DrawLineCap(CRect(0, 0, 100, 20), eSDLineCapArrowAnchor, kNoAnchor, false, true, false,
                                          false)},
        {"cap-square-end",
         CMenuPaintingHelper::DrawLineCap(CRect(0, 0, 100, 20), kNoAnchor, eSDLineCapSquareAnchor, false, false,
                                          false, false)},
        {"dash-dot", CMenuPaintingHelper::DrawDashStyleItem(CRect(0, 0, 100, 20), eSDDashStyleDashDot, false, true,
                                                            false, false)},
        {"dash-dot-dot", CMenuPaintingHelper::DrawDashStyleItem(CRect(0, 0, 100, 20), eSDDashStyleDashDotDot, false,
                                                                false, false, false)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(zbtest::MatchesGolden(Pixels(c.bitmap), c.golden, {24, 0.01})) << c.golden;
}

TEST_F(MenuPaintingHelperTest, ItemsNarrowerThanTheirMarginsDrawNothing)
{
    EXPECT_FALSE(CMenuPaintingHelper::DrawDashStyleItem(CRect(0, 0, 0, 20), eSDDashStyleSolid, false, true, false,
                                                        false));
    EXPECT_FALSE(CMenuPaintingHelper::DrawLineCap(CRect(0, 0, 50, 0), kNoAnchor, kNoAnchor, false, true, false,
                                                  false));
    EXPECT_FALSE(CMenuPaintingHelper::DrawLineCap(CRect(10, 0, 5, 20), kNoAnchor, kNoAnchor, false, true, false,
                                                  false));
    EXPECT_FALSE(CMenuPaintingHelper::DrawCustomizeText(CRect(0, 0, 0, 0), DMISEL_NORMAL, L"Text", L"DejaVu Sans", 9));
    EXPECT_FALSE(CMenuPaintingHelper::DrawEraserMenuItem(SDImagePtr(new SDBitmap(4, 4)), CRect(0, 0, 0, 10),
                                                         DMICHECK_CHECKED, DMISEL_NORMAL));
    // Dash samples need more than 8 pixels, cap samples more than 30.
    const QImage dash = Pixels(
        CMenuPaintingHelper::DrawDashStyleItem(CRect(0, 0, 8, 20), eSDDashStyleSolid, false, true, false, false));
    const QImage cap =
        Pixels(CMenuPaintingHelper::DrawLineCap(CRect(0, 0, 30, 20), kNoAnchor, kNoAnchor, false, true, false, false));
    EXPECT_EQ(0, InkIn(dash, dash.rect()));
    EXPECT_EQ(0, InkIn(cap, cap.rect()));
}

TEST_F(MenuPaintingHelperTest, NoOpRoutines)
{
    const CSize size = CMenuPaintingHelper::GetCustomizeTextMenuItemSize(L"Some text", L"DejaVu Sans", 12);
    EXPECT_EQ(0, size.cx);
    EXPECT_EQ(0, size.cy);
    const QImage image = Paint(40, 20, [](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::DrawBackground(context, CRect(0, 0, 40, 20), DMISEL_SELECTED, true);
        EXPECT_EQ(0u, CMenuPaintingHelper::DrawLineBackground(context, CRect(0, 0, 40, 20), true, true, true, true));
        CMenuPaintingHelper::BoilerPlateMenuDraw(context, CRect(0, 0, 40, 20), DMICHECK_UNCHECKED, DMISEL_SELECTED,
                                                 true);
    });
    EXPECT_EQ(0, InkIn(image, image.rect()));
    const QImage boilerPlate = Paint(40, 20, [](const SDGraphicsContextPtr& context) {
        CMenuPaintingHelper::BoilerPlateMenuDraw(context, CRect(0, 0, 40, 20), DMICHECK_CHECKED, DMISEL_NORMAL, false);
    });
    EXPECT_GT(InkIn(boilerPlate, boilerPlate.rect()), 0);
}

// A 6 x 10 bar whose left half is black and right half transparent.
SDImagePtr HalfBar()
{
    QImage bar(6, 10, QImage::Format_ARGB32);
    bar.fill(Qt::transparent);
    QPainter(&bar).fillRect(0, 0, 3, 10, Qt::black);
    return SDBitmap::FromPixmap(QPixmap::fromImage(bar));
}

TEST_F(MenuPaintingHelperTest, EraserImageAtTheLeftEdgeMirroredRightToLeft)
{
    const CRect item(0, 0, 40, 30);
    const QImage leftToRight = Pixels(CMenuPaintingHelper::DrawEraserMenuItem(HalfBar(), item, DMICHECK_CHECKED,
                                                                              DMISEL_NORMAL));
    // Top at bottom / 2 - height / 2 = 10.
    EXPECT_EQ(30, InkIn(leftToRight, QRect(0, 10, 3, 10)));
    EXPECT_EQ(30, InkIn(leftToRight, leftToRight.rect()));
    EXPECT_EQ(0, InkIn(Pixels(CMenuPaintingHelper::DrawEraserMenuItem(SDImagePtr(), item, DMICHECK_CHECKED,
                                                                      DMISEL_NORMAL)),
                       QRect(0, 0, 40, 30)));
    UseRightToLeft();
    const QImage rightToLeft = Pixels(CMenuPaintingHelper::DrawEraserMenuItem(HalfBar(), item, DMICHECK_CHECKED,
                                                                              DMISEL_NORMAL));
    EXPECT_EQ(30, InkIn(rightToLeft, QRect(37, 10, 3, 10)));
    EXPECT_EQ(30, InkIn(rightToLeft, rightToLeft.rect()));
}

// Columns with ink.
std::pair<int, int> InkedColumns(const QImage& image)
{
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto span = InkedSpan(image, y);
        first = std::min(first, span.first);
        last = std::max(last, span.second);
    }
    return {first, last};
}

TEST_F(MenuPaintingHelperTest, TextItemKeepsItsGapOnTheLeadingSide)
{
    const CRect item(0, 0, 160, 20);
    const QImage leftToRight =
        Pixels(CMenuPaintingHelper::DrawCustomizeText(item, DMISEL_NORMAL, L"Menu", L"DejaVu Sans", 9));
    ASSERT_EQ(QSize(160, 20), leftToRight.size());
    const auto ltr = InkedColumns(leftToRight);
    EXPECT_GE(ltr.first, 22);
    EXPECT_LT(ltr.second, 80);
    UseRightToLeft();
    const QImage rightToLeft =
        Pixels(CMenuPaintingHelper::DrawCustomizeText(item, DMISEL_NORMAL, L"Menu", L"DejaVu Sans", 9));
    const auto rtl = InkedColumns(rightToLeft);
    EXPECT_LT(rtl.second, 160 - 22);
    EXPECT_GT(rtl.first, 80);
}

}  // namespace menu_painting_helper_test
