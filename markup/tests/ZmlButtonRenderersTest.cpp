#include "RenderTestSupport.h"
#include "ZmlButtonRenderers.h"
#include "ZmlWidgetView.h"

#include "SDSolidBrush.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace button_renderers_test {

using namespace render_test_support;

constexpr unsigned kActiveDark = 0xFF203040u;
constexpr unsigned kActiveShadow = 0xFF101060u;
constexpr unsigned kActiveButton = 0xFFE0E8F0u;
constexpr unsigned kInactiveShadow = 0xFF106010u;
constexpr unsigned kDisabledShadow = 0xFF601010u;
constexpr unsigned kText = 0xFF0000C0u;

// A palette whose colours tell the groups and roles apart; the application's palette comes back
// after each case.
class ButtonRenderersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartOffscreenApplication();
        m_saved = QApplication::palette();
        QPalette palette = m_saved;
        palette.setColor(QPalette::Active, QPalette::Dark, QColor::fromRgba(kActiveDark));
        palette.setColor(QPalette::Active, QPalette::Shadow, QColor::fromRgba(kActiveShadow));
        palette.setColor(QPalette::Active, QPalette::Button, QColor::fromRgba(kActiveButton));
        palette.setColor(QPalette::Active, QPalette::Text, QColor::fromRgba(kText));
        palette.setColor(QPalette::Inactive, QPalette::Shadow, QColor::fromRgba(kInactiveShadow));
        palette.setColor(QPalette::Inactive, QPalette::Dark, QColor::fromRgba(0xFF303030u));
        palette.setColor(QPalette::Inactive, QPalette::Button, QColor::fromRgba(0xFFD0D0D0u));
        palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor::fromRgba(kDisabledShadow));
        palette.setColor(QPalette::Disabled, QPalette::Dark, QColor::fromRgba(0xFF404040u));
        palette.setColor(QPalette::Disabled, QPalette::Button, QColor::fromRgba(0xFFC0C0C0u));
        QApplication::setPalette(palette);
    }
    void TearDown() override { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// Whether one of the pixels (x, y0) to (x, y1) has the colour: where a 1-pixel line falls.
::testing::AssertionResult ColumnHas(const QImage& image, int x, int y0, int y1, unsigned argb)
{
    for (int y = y0; y <= y1; ++y)
        if (image.pixel(x, y) == argb)
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no pixel " << std::hex << argb << " at x " << std::dec << x
                                         << ", y " << y0 << " to " << y1;
}

int Distance(QRgb a, unsigned b)
{
    return std::abs(qRed(a) - int(b >> 16 & 0xFF)) + std::abs(qGreen(a) - int(b >> 8 & 0xFF)) +
           std::abs(qBlue(a) - int(b & 0xFF));
}

TEST_F(ButtonRenderersTest, SystemAndPaletteColoursComeFromTheApplicationPalette)
{
    EXPECT_EQ(kActiveDark, GetSysColorARGB(16).GetValue());
    EXPECT_EQ(kActiveShadow, GetSysColorARGB(10).GetValue());
    EXPECT_EQ(kText, GetSysColorARGB(7).GetValue());
    EXPECT_EQ(kInactiveShadow, GetPaletteColor(2, 11).GetValue());
    EXPECT_EQ(kDisabledShadow, GetPaletteColor(1, 11).GetValue());
    EXPECT_EQ(kActiveButton, GetPaletteColor(0, 1).GetValue());
}

TEST_F(ButtonRenderersTest, FlatButtonPaintsOnlyWhenPressed)
{
    for (FaceRenderer render : {&RenderFlatButton, &RenderDefaultButton}) {
        for (int flags = 0; flags < 4; ++flags)
            EXPECT_TRUE(Blank(PaintFace(render, 30, 20, false, flags & 1, flags & 2))) << flags;
        const QImage pressed = PaintFace(render, 30, 20, true, false, false);
        EXPECT_TRUE(PixelNear(pressed, 15, 10, kActiveDark));
        EXPECT_TRUE(ColumnHas(pressed, 15, 0, 2, kActiveShadow));
        // Inset by one: the outer ring stays clear.
        EXPECT_TRUE(PixelClear(pressed, 15, 0));
        EXPECT_TRUE(PixelClear(pressed, 0, 10));
    }
}

TEST_F(ButtonRenderersTest, NoFaceOrContextPaintsNothing)
{
    const QImage image = Paint(20, 20, [](const SDGraphicsContextPtr& context) {
        RenderFlatButton(context, nullptr, nullptr, true, true, true);
        Render3DButton(context, nullptr, nullptr, true, true, true);
        RenderDefaultCheckbox(context, nullptr, nullptr, true, true, true, true);
    });
    EXPECT_TRUE(Blank(image));
    const RectF face(0, 0, 20, 20);
    Render3DButton(SDGraphicsContextPtr(), &face, &face, true, true, true);
}

TEST_F(ButtonRenderersTest, ThreeDAndFancyPaintTheSamePixels)
{
    for (int flags = 0; flags < 8; ++flags) {
        const bool pressed = flags & 1, hot = flags & 2, enabled = flags & 4;
        EXPECT_EQ(PaintFace(&Render3DButton, 40, 30, pressed, hot, enabled),
                  PaintFace(&RenderFancyButton, 40, 30, pressed, hot, enabled))
            << flags;
    }
}

TEST_F(ButtonRenderersTest, ThreeDFrameTakesThePaletteGroupOfTheState)
{
    struct Case
    {
        bool enabled;
        bool hot;
        unsigned shadow;
    };
    const Case cases[] = {
        {true, true, kActiveShadow},
        {true, false, kInactiveShadow},
        {false, true, kDisabledShadow},
        {false, false, kDisabledShadow},
    };
    for (const Case& c : cases) {
        const QImage image = PaintFace(&Render3DButton, 40, 30, false, c.hot, c.enabled);
        EXPECT_TRUE(ColumnHas(image, 20, 0, 2, c.shadow)) << c.enabled << c.hot;
    }
}

TEST_F(ButtonRenderersTest, PressingSinksTheThreeDFace)
{
    const QImage raised = PaintFace(&Render3DButton, 40, 30, false, true, true);
    const QImage sunken = PaintFace(&Render3DButton, 40, 30, true, true, true);
    // The outer gradient starts dark at the top left when raised, light when sunken; the inner
    // one runs the other way.
    EXPECT_LT(Distance(raised.pixel(3, 3), kActiveDark), Distance(raised.pixel(3, 3), kActiveButton));
    EXPECT_LT(Distance(sunken.pixel(3, 3), kActiveButton), Distance(sunken.pixel(3, 3), kActiveDark));
    EXPECT_LT(Distance(raised.pixel(8, 8), kActiveButton), Distance(raised.pixel(8, 8), kActiveDark));
    EXPECT_LT(Distance(sunken.pixel(8, 8), kActiveDark), Distance(sunken.pixel(8, 8), kActiveButton));
    // The inner face is the face less 5 on each side, inset by 1 more: it begins at 6.
    EXPECT_LT(Distance(raised.pixel(5, 5), kActiveDark), Distance(raised.pixel(5, 5), kActiveButton));
    EXPECT_LT(Distance(raised.pixel(6, 6), kActiveButton), Distance(raised.pixel(6, 6), kActiveDark));
}

TEST_F(ButtonRenderersTest, CheckboxBoxFollowsDownAndTheCheckRunsThroughItsThreePoints)
{
    struct Case
    {
        bool down;
        bool checked;
        unsigned fill;
    };
    const Case cases[] = {
        {false, false, 0xFFFFFFFFu},
        {true, false, kActiveDark},
        {false, true, 0xFFFFFFFFu},
        {true, true, kActiveDark},
    };
    const RectF face(0, 0, 15, 15);
    for (const Case& c : cases) {
        for (int flags = 0; flags < 4; ++flags) {
            const QImage image = Paint(15, 15, [&](const SDGraphicsContextPtr& context) {
                RenderDefaultCheckbox(context, &face, &face, c.down, c.checked, flags & 1, flags & 2);
            });
            SCOPED_TRACE(testing::Message() << c.down << c.checked << flags);
            EXPECT_TRUE(PixelNear(image, 10, 11, c.fill));
            EXPECT_TRUE(ColumnHas(image, 7, 0, 2, 0xFF646464u));
            // On the check's corners and legs: (12, 3), (5, 12), (3, 7.5).
            for (const QPoint p : {QPoint(12, 3), QPoint(5, 11), QPoint(3, 7), QPoint(8, 7), QPoint(4, 9)})
                EXPECT_EQ(c.checked, image.pixel(p) == kText) << p.x() << ", " << p.y();
            // The stroke is open: nothing joins its last point to its first.
            EXPECT_TRUE(PixelNear(image, 7, 5, c.fill));
            // The lower corner stands a third of the way across: right of it, between the legs, the box shows.
            EXPECT_TRUE(PixelNear(image, 9, 10, c.fill));
        }
    }
}

typedef void (*ViewRenderer)(ZmlWidgetView*, const SDGraphicsContextPtr&, const RectF*, bool);

QImage PaintView(ViewRenderer render, int w, int h, bool pressed, bool withClip = true)
{
    const auto view = MakeSizedView<ZmlWidgetView, ZmlWidgetModel>(float(w), float(h));
    const RectF clip(0, 0, float(w), float(h));
    return Paint(w, h, [&](const SDGraphicsContextPtr& context) {
        render(view.get(), context, withClip ? &clip : nullptr, pressed);
        // The translation is undone: a later fill lands at the origin.
        const SDSolidBrush mark{Color(0xFFFF00FFu)};
        context->FillRectangle(&mark, RectF(0, 0, 1, 1));
    });
}

TEST_F(ButtonRenderersTest, QuillonContextButtonIsAnOutlineFilledOnlyWhenPressed)
{
    constexpr unsigned kOutline = 0xFF828282u;
    for (bool pressed : {false, true}) {
        const QImage image = PaintView(&RenderQuillonButtonContext, 40, 24, pressed);
        SCOPED_TRACE(pressed);
        EXPECT_TRUE(ColumnHas(image, 20, 0, 2, kOutline));
        EXPECT_TRUE(ColumnHas(image, 20, 22, 23, kOutline));
        EXPECT_EQ(kOutline, image.pixel(1, 12));
        EXPECT_TRUE(PixelClear(image, 0, 12));
        EXPECT_TRUE(PixelNear(image, 0, 0, 0xFFFF00FFu));
        if (pressed)
            EXPECT_TRUE(PixelNear(image, 20, 12, 0xFF9D9D9Du, 8));
        else
            EXPECT_TRUE(PixelClear(image, 20, 12));
        // The rounded corners leave the face's corner pixels clear.
        EXPECT_TRUE(PixelClear(image, 39, 23));
        EXPECT_TRUE(PixelClear(image, 39, 0));
    }
}

TEST_F(ButtonRenderersTest, ViewRenderersNeedAClipAContextAndAView)
{
    for (ViewRenderer render : {&RenderQuillonButtonContext, &RenderNebuloButton}) {
        const QImage image = PaintView(render, 42, 22, true, false);
        EXPECT_EQ(1, InkedPixels(image));
        const RectF clip(0, 0, 42, 22);
        const QImage noView = Paint(42, 22, [&](const SDGraphicsContextPtr& context) {
            render(nullptr, context, &clip, true);
        });
        EXPECT_TRUE(Blank(noView));
        const auto view = MakeSizedView<ZmlWidgetView, ZmlWidgetModel>(42, 22);
        render(view.get(), SDGraphicsContextPtr(), &clip, true);
    }
}

TEST_F(ButtonRenderersTest, NebuloHalvesAreTwoVerticalBands)
{
    // 42 x 22: w 40, h 20, r 10, F 10, drawn one pixel in. The upper band's gradient spans
    // y 0 to 11, the lower's y 9 to 20 (in the inset face).
    struct Case
    {
        bool pressed;
        int row;
        int grey;
    };
    const Case cases[] = {
        {false, 3, 245}, {false, 9, 220}, {false, 13, 211}, {false, 19, 246},
        {true, 3, 220},  {true, 9, 198},  {true, 13, 189},  {true, 19, 221},
    };
    for (const Case& c : cases) {
        const QImage image = PaintView(&RenderNebuloButton, 42, 22, c.pressed);
        const unsigned grey = 0xFF000000u | unsigned(c.grey) * 0x010101u;
        EXPECT_TRUE(PixelNear(image, 21, c.row, grey, 4)) << c.pressed << " row " << c.row;
    }
    const QImage image = PaintView(&RenderNebuloButton, 42, 22, false);
    EXPECT_TRUE(ColumnHas(image, 21, 0, 2, 0xFF646464u));
    EXPECT_TRUE(ColumnHas(image, 21, 20, 21, 0xFF646464u));
    // A capsule: its round ends leave the corners clear.
    EXPECT_TRUE(PixelClear(image, 2, 2));
    EXPECT_TRUE(PixelClear(image, 40, 20));
}

}  // namespace button_renderers_test
