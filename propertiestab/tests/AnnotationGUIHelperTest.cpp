#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationGUIHelper.h"
#include "CAnnotationLinebased.h"
#include "CAutoSDMatrixSelector.h"
#include "CTextHelper.h"
#include "CTextProperties.h"
#include "GoldenImage.h"
#include "PaintingTestSupport.h"
#include "SDGraphicsContext.h"
#include "SDMatrix.h"
#include "TestSandbox.h"

#include <QDir>
#include <QPainter>

#include <vector>

namespace annotation_gui_helper_test {

using namespace painting_test_support;

// A sample annotation of any type that records what the painters do with it.
class SampleSpy : public CAnnotationLinebased {
public:
    enum Kind { Pressed, Moved, Released };
    struct Event {
        Kind kind;
        float x, y;
    };

    explicit SampleSpy(ANNOTATION_TYPE type) : CAnnotationLinebased(nullptr), m_type(type) {}
    ANNOTATION_TYPE GetAnnotationType() override { return m_type; }
    HRESULT SaveToXML(XSAVE, IZENTAXMLWriter*, long) override { return E_NOTIMPL; }
    HRESULT OnCreateButtonDown(const SDGraphicsContextPtr& context, float x, float y, unsigned int, float) override
    {
        hadContext |= bool(context);
        events.push_back({Pressed, x, y});
        return S_OK;
    }
    HRESULT OnCreateMouseMove(const SDGraphicsContextPtr& context, float x, float y, unsigned int, float,
                              tagRECT*) override
    {
        hadContext |= bool(context);
        events.push_back({Moved, x, y});
        return S_OK;
    }
    HRESULT OnCreateButtonUp(const SDGraphicsContextPtr& context, float x, float y, float) override
    {
        hadContext |= bool(context);
        events.push_back({Released, x, y});
        return S_OK;
    }
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& context, RectF, bool, float) override
    {
        ++draws;
        CLongProp width(2);
        GetProperty(&width);
        widthWhenDrawn = width.m_value;
        get_RawPosition(&positionWhenDrawn);
        SDMatrixPtr transform(new SDMatrix);
        context->GetTransform(transform);
        transform->GetElements(transformWhenDrawn);
        return S_OK;
    }
    using CAnnotationLinebased::DrawAnnotation;

    long Width()
    {
        CLongProp width(2);
        GetProperty(&width);
        return width.m_value;
    }

    std::vector<Event> events;
    bool hadContext = false;
    int draws = 0;
    long widthWhenDrawn = 0;
    RectF positionWhenDrawn;
    float transformWhenDrawn[6] = {};

private:
    ANNOTATION_TYPE m_type;
};

// Holds one reference of a new spy.
struct Spy {
    explicit Spy(ANNOTATION_TYPE type, long width = 3) : a(new SampleSpy(type))
    {
        a->PutProperty(CLongProp(2, width));
        a->PutProperty(CColorProp(0, 0x000000FF));
    }
    ~Spy() { a->Release(); }
    SampleSpy* operator->() const { return a; }
    SampleSpy* a;
};

class AnnotationGUIHelperTest : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        QDir::setCurrent(QString::fromStdString(zbtest::SandboxPath("")));
    }
};

TEST_F(AnnotationGUIHelperTest, Measures)
{
    const CSize lineWidth = CAnnotationGUIHelper::MeasureLineWidthMenuItem(28);
    EXPECT_EQ(120, lineWidth.cx);
    EXPECT_EQ(40, lineWidth.cy);
    const CSize transparency = CAnnotationGUIHelper::MeasureTransparencyMenuItem();
    EXPECT_EQ(85, transparency.cx);
    EXPECT_EQ(63, transparency.cy);
    EXPECT_EQ(0.0f, CAnnotationGUIHelper::GetAdditionMenuPadding());
}

TEST_F(AnnotationGUIHelperTest, WavySampleSendsAPointEveryFourPixels)
{
    const struct {
        CRect rect;
        size_t points;
    } cases[] = {
        {CRect(10, 20, 110, 60), 25}, {CRect(0, 0, 5, 10), 2}, {CRect(0, 0, 4, 10), 1},
        {CRect(0, 0, 1, 10), 1},      {CRect(0, 0, 0, 10), 0}, {CRect(5, 0, 0, 10), 0},
    };
    for (const auto& c : cases) {
        Spy spy(ANNOTATION_PEN);
        CAnnotationGUIHelper::MakeWavySampleAnnotation(c.rect, spy.a);
        ASSERT_EQ(c.points, spy->events.size()) << c.rect.Width();
        EXPECT_FALSE(spy->hadContext);
        if (c.points == 0)
            continue;
        EXPECT_EQ(SampleSpy::Pressed, spy->events.front().kind);
        // A cosine wave: it starts on the bottom edge.
        EXPECT_FLOAT_EQ(float(c.rect.left), spy->events.front().x);
        EXPECT_NEAR(float(c.rect.bottom), spy->events.front().y, 1e-3);
        if (c.points > 1)
            EXPECT_EQ(SampleSpy::Released, spy->events.back().kind);
    }
    Spy spy(ANNOTATION_PEN);
    CAnnotationGUIHelper::MakeWavySampleAnnotation(CRect(0, 0, 90, 40), spy.a);
    ASSERT_EQ(23u, spy->events.size());
    for (size_t i = 1; i + 1 < spy->events.size(); ++i)
        EXPECT_EQ(SampleSpy::Moved, spy->events[i].kind);
    EXPECT_EQ(88, spy->events.back().x);
    // The top edge at x = 4w/9 = 40.
    EXPECT_NEAR(0, spy->events[10].y, 1e-3);
}

// Diameter of the dot in the box: the inked span of its middle row.
int DotDiameter(const QImage& image, int x0, int y)
{
    const QImage box = image.copy(x0, 0, CMenuPaintingHelper::m_THICKNESS_WIDTH, image.height());
    const auto span = InkedSpan(box, y);
    return span.second - span.first + 1;
}

TEST_F(AnnotationGUIHelperTest, PenItemShowsItsThicknessAndDrawsAThinSample)
{
    for (ANNOTATION_TYPE type : {ANNOTATION_PEN, ANNOTATION_HILIGHTER}) {
        Spy spy(type, 10);
        const QImage image = Pixels(CAnnotationGUIHelper::DrawPenMenuItem(spy.a, SDImagePtr(), CRect(0, 0, 200, 40),
                                                                          DMICHECK_CHECKED, DMISEL_NORMAL));
        ASSERT_EQ(QSize(200, 40), image.size());
        EXPECT_NEAR(10, DotDiameter(image, 162, 20), 1) << type;
        EXPECT_EQ(qRgb(255, 0, 0), image.pixel(176, 20) | 0xFF000000u) << type;
        EXPECT_EQ(1, spy->draws);
        EXPECT_EQ(3, spy->widthWhenDrawn);
        EXPECT_EQ(10, spy->Width());
        // The sample from half + 4 to the icon's left - half - 5, around the middle.
        ASSERT_FALSE(spy->events.empty());
        EXPECT_FLOAT_EQ(5, spy->events.front().x);
        EXPECT_LT(spy->events.back().x, 200 - 38 - 5 - 1.5f - 5);
        for (const auto& e : spy->events) {
            EXPECT_GE(e.y, 20 - 13.5f);
            EXPECT_LE(e.y, 20 + 13.5f);
        }
    }
}

TEST_F(AnnotationGUIHelperTest, ThicknessDotIsFilledOutlinedOrLeftOutByType)
{
    const struct {
        ANNOTATION_TYPE type;
        bool rim, centre;
    } cases[] = {
        {ANNOTATION_PEN, true, true},         {ANNOTATION_SHAPE, true, true},
        {ANNOTATION_STRAIGHTLINE, true, true}, {ANNOTATION_HILIGHTER, true, true},
        {ANNOTATION_FANCYPEN, true, false},   {ANNOTATION_TEXT, false, false},
    };
    for (const auto& c : cases) {
        Spy spy(c.type, 12);
        const QImage image = Paint(28, 40, [&](const SDGraphicsContextPtr& context) {
            CAnnotationGUIHelper::DrawThicknessInfo(context, RectF(0, 0, 28, 40), spy.a);
        });
        // A circle of 12 centred in the box: from (8, 14) to (20, 26).
        EXPECT_EQ(c.rim, Inked(image, 8, 20)) << c.type;
        EXPECT_EQ(c.centre, Inked(image, 14, 20)) << c.type;
        if (c.rim)
            EXPECT_NEAR(12, DotDiameter(image, 0, 20), 1) << c.type;
        else
            EXPECT_EQ(0, InkIn(image, image.rect())) << c.type;
    }
}

TEST_F(AnnotationGUIHelperTest, PenAndLineItemsAreMirroredRightToLeft)
{
    UseRightToLeft();
    Spy pen(ANNOTATION_PEN, 10), line(ANNOTATION_STRAIGHTLINE, 10);
    const QImage penItem = Pixels(
        CAnnotationGUIHelper::DrawPenMenuItem(pen.a, SDImagePtr(), CRect(0, 0, 200, 40), DMICHECK_CHECKED,
                                              DMISEL_NORMAL));
    const QImage lineItem = Pixels(CAnnotationGUIHelper::DrawStraightLineMenuItem(line.a, CRect(0, 0, 200, 40),
                                                                                  DMICHECK_CHECKED, DMISEL_NORMAL));
    for (const QImage& image : {penItem, lineItem}) {
        // The dot of the box (162, 0, 28, 40) shows in the mirrored box (10, 0, 28, 40).
        EXPECT_NEAR(10, DotDiameter(image, 10, 20), 1);
        EXPECT_EQ(0, InkIn(image, QRect(162, 0, 38, 40)));
    }
    for (SampleSpy* spy : {pen.a, line.a}) {
        EXPECT_FLOAT_EQ(-1, spy->transformWhenDrawn[0]);
        EXPECT_FLOAT_EQ(200, spy->transformWhenDrawn[4]);
    }
}

TEST_F(AnnotationGUIHelperTest, RealPenDrawsItsSampleAndKeepsItsWidth)
{
    CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
    ASSERT_TRUE(pen);
    pen->PutProperty(CLongProp(2, 10));
    pen->PutProperty(CColorProp(0, 0));
    const QImage image = Pixels(CAnnotationGUIHelper::DrawPenMenuItem(pen, SDImagePtr(), CRect(0, 0, 200, 40),
                                                                      DMICHECK_UNCHECKED, DMISEL_NORMAL));
    EXPECT_NEAR(10, DotDiameter(image, 162, 20), 1);
    EXPECT_GT(InkIn(image, QRect(0, 0, 150, 40)), 100);
    CLongProp width(2);
    ASSERT_EQ(S_OK, pen->GetProperty(&width));
    EXPECT_EQ(10, width.m_value);
}

TEST_F(AnnotationGUIHelperTest, PenItemWithIconAndOtherKinds)
{
    QImage picture(12, 8, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const SDImagePtr icon = SDBitmap::FromPixmap(QPixmap::fromImage(picture));
    Spy fancy(ANNOTATION_FANCYPEN, 6);
    const QImage image = Pixels(
        CAnnotationGUIHelper::DrawPenMenuItem(fancy.a, icon, CRect(0, 0, 200, 40), DMICHECK_CHECKED, DMISEL_NORMAL));
    // No dot; the icon right of the sample at (200 - 10 - 12 - 5, max(0, 20 - 14)).
    EXPECT_EQ(qRgb(0, 255, 0), image.pixel(173, 6));
    EXPECT_EQ(qRgb(0, 255, 0), image.pixel(184, 13));
    EXPECT_EQ(0, InkIn(image, QRect(186, 0, 14, 40)));
    EXPECT_EQ(6, fancy->widthWhenDrawn);
    EXPECT_EQ(6, fancy->Width());
    EXPECT_LT(fancy->events.back().x, 173 - 3 - 5);
}

TEST_F(AnnotationGUIHelperTest, PenPainterWithoutAnnotationOrRoomDrawsNothing)
{
    const QImage none = Pixels(CAnnotationGUIHelper::DrawPenMenuItem(nullptr, SDImagePtr(), CRect(0, 0, 200, 40),
                                                                     DMICHECK_CHECKED, DMISEL_SELECTED));
    EXPECT_EQ(0, InkIn(none, none.rect()));
    for (int width : {0, 20, 53}) {
        Spy spy(ANNOTATION_PEN, 10);
        const QImage narrow = Pixels(CAnnotationGUIHelper::DrawPenMenuItem(
            spy.a, SDImagePtr(), CRect(0, 0, width, 40), DMICHECK_CHECKED, DMISEL_NORMAL));
        EXPECT_EQ(0, InkIn(narrow, narrow.rect())) << width;
        EXPECT_TRUE(spy->events.empty()) << width;
        EXPECT_EQ(0, spy->draws) << width;
        EXPECT_EQ(10, spy->Width()) << width;
    }
}

TEST_F(AnnotationGUIHelperTest, StraightLineSampleIsThinAndKeepsItsWidth)
{
    Spy line(ANNOTATION_STRAIGHTLINE, 8);
    const QImage image = Pixels(CAnnotationGUIHelper::DrawStraightLineMenuItem(line.a, CRect(0, 0, 150, 30),
                                                                               DMICHECK_CHECKED, DMISEL_NORMAL));
    EXPECT_NEAR(8, DotDiameter(image, 112, 15), 1);
    ASSERT_EQ(2u, line->events.size());
    EXPECT_EQ(SampleSpy::Pressed, line->events[0].kind);
    EXPECT_FLOAT_EQ(6, line->events[0].x);
    EXPECT_FLOAT_EQ(15, line->events[0].y);
    EXPECT_EQ(SampleSpy::Released, line->events[1].kind);
    EXPECT_FLOAT_EQ(102, line->events[1].x);
    EXPECT_EQ(3, line->widthWhenDrawn);
    EXPECT_EQ(8, line->Width());

    EXPECT_EQ(0, InkIn(Pixels(CAnnotationGUIHelper::DrawStraightLineMenuItem(nullptr, CRect(0, 0, 150, 30),
                                                                             DMICHECK_CHECKED, DMISEL_NORMAL)),
                       QRect(0, 0, 150, 30)));
    Spy narrow(ANNOTATION_STRAIGHTLINE, 8);
    CAnnotationGUIHelper::DrawStraightLineMenuItem(narrow.a, CRect(0, 0, 54, 30), DMICHECK_CHECKED, DMISEL_NORMAL);
    EXPECT_TRUE(narrow->events.empty());
    EXPECT_EQ(0, narrow->draws);
}

TEST_F(AnnotationGUIHelperTest, RealStraightLineDrawsAThinSampleAndKeepsItsWidth)
{
    CComPtr<IAnnotation4Base> line = CreateAnnotationObject(ANNOTATION_STRAIGHTLINE, nullptr);
    ASSERT_TRUE(line);
    line->PutProperty(CLongProp(2, 8));
    line->PutProperty(CColorProp(0, 0));
    const QImage image = Pixels(CAnnotationGUIHelper::DrawStraightLineMenuItem(line, CRect(0, 0, 150, 30),
                                                                               DMICHECK_UNCHECKED, DMISEL_NORMAL));
    EXPECT_NEAR(8, DotDiameter(image, 112, 15), 1);
    // The sample from (6, 15) to (102, 15), 3 wide.
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += Inked(image, 50, y);
    EXPECT_NEAR(3, rows, 1);
    EXPECT_TRUE(Inked(image, 50, 15));
    EXPECT_EQ(0, InkIn(image, QRect(0, 0, 4, 30)));
    CLongProp width(2);
    ASSERT_EQ(S_OK, line->GetProperty(&width));
    EXPECT_EQ(8, width.m_value);
}

TEST_F(AnnotationGUIHelperTest, ShapeIsScaledIntoTheItem)
{
    Spy shape(ANNOTATION_SHAPE);
    shape->put_RawPosition(10, 10, 50, 30);
    CAnnotationGUIHelper::DrawShapeMenuItem(shape.a, CRect(0, 0, 100, 60), DMICHECK_CHECKED, DMISEL_NORMAL);
    ASSERT_EQ(1, shape->draws);
    // Item (5, 5, 73, 55); the shape 42 x 22 with its margin; side 50.
    const float scale = 50.0f / 42;
    EXPECT_FLOAT_EQ(scale, shape->transformWhenDrawn[0]);
    EXPECT_FLOAT_EQ(scale, shape->transformWhenDrawn[3]);
    EXPECT_NEAR(5 + (68 - 42 * scale) / 2, shape->transformWhenDrawn[4], 1e-3);
    EXPECT_NEAR(5 + (50 - 22 * scale) / 2, shape->transformWhenDrawn[5], 1e-3);
    EXPECT_FLOAT_EQ(0, shape->positionWhenDrawn.X);
    EXPECT_FLOAT_EQ(40, shape->positionWhenDrawn.Width);
}

TEST_F(AnnotationGUIHelperTest, ShapeIsDrawnMirroredRightToLeft)
{
    UseRightToLeft();
    Spy shape(ANNOTATION_SHAPE);
    shape->put_RawPosition(0, 0, 40, 20);
    CAnnotationGUIHelper::DrawShapeMenuItem(shape.a, CRect(0, 0, 100, 60), DMICHECK_CHECKED, DMISEL_NORMAL);
    ASSERT_EQ(1, shape->draws);
    // The bitmap is mirrored and the shape drawn with its sides exchanged, then given them back.
    EXPECT_LT(shape->transformWhenDrawn[0], 0);
    EXPECT_FLOAT_EQ(40, shape->positionWhenDrawn.X);
    EXPECT_FLOAT_EQ(-40, shape->positionWhenDrawn.Width);
    RectF after;
    shape->get_RawPosition(&after);
    EXPECT_FLOAT_EQ(0, after.X);
    EXPECT_FLOAT_EQ(40, after.Width);
}

TEST_F(AnnotationGUIHelperTest, ShapeWithoutRoomOrSizeDrawsNothing)
{
    const struct {
        CRect item;
        RectF shape;
    } cases[] = {
        {CRect(0, 0, 32, 60), RectF(0, 0, 40, 20)},
        {CRect(0, 0, 100, 10), RectF(0, 0, 40, 20)},
        {CRect(0, 0, 100, 60), RectF(0, 0, -2, 20)},
        {CRect(0, 0, 100, 60), RectF(0, 0, 40, -5)},
    };
    for (const auto& c : cases) {
        Spy shape(ANNOTATION_SHAPE);
        shape->put_RawPosition(c.shape);
        CAnnotationGUIHelper::DrawShapeMenuItem(shape.a, c.item, DMICHECK_CHECKED, DMISEL_NORMAL);
        EXPECT_EQ(0, shape->draws) << c.item.Width() << " " << c.shape.Width;
    }
    CAnnotationGUIHelper::DrawShapeMenuItem(nullptr, CRect(0, 0, 100, 60), DMICHECK_CHECKED, DMISEL_NORMAL);
}

class TextItemTest : public AnnotationGUIHelperTest {
protected:
    const CFontInfo m_font{CAtlString(L"DejaVu Sans"), 0, 12, false, false, false, 0x000000FF};
};

// The box of the sample the text helper makes for the text and font.
RectF TextBox(const CAtlString& text, const CFontInfo& font)
{
    const CComPtr<IAnnotation4Base> sample = CTextHelper::CreateTextAnnotation(text, &font, nullptr, 800, 400, false);
    RectF box;
    sample->get_RawPosition(&box);
    return box;
}

// The sample drawn at scale 1 after the translation, as the item should draw it.
QImage TextSampleAt(const QSize& size, const CAtlString& text, const CFontInfo& font, float dx, float dy,
                    float scale, long alpha)
{
    return Paint(size.width(), size.height(), [&](const SDGraphicsContextPtr& context) {
        context->SetSmoothingMode(eSDSmoothingModeHighQuality);
        const CComPtr<IAnnotation4Base> sample =
            CTextHelper::CreateTextAnnotation(text, &font, nullptr, 800, 400, false);
        sample->PutProperty(CLongProp(3, alpha));
        context->TranslateTransform(dx, dy);
        context->ScaleTransform(scale, scale);
        sample->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, 1.0f);
    });
}

int MostOpaque(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, qAlpha(image.pixel(x, y)));
    return most;
}

TEST_F(TextItemTest, SampleOfTheTextHelperIsScaledIntoTheItemButNeverAboveOne)
{
    const struct {
        CRect item;
        const wchar_t* text;
    } cases[] = {
        {CRect(0, 0, 400, 200), L"Sample"},
        {CRect(0, 0, 44, 30), L"A long sample text for a narrow item"},
        {CRect(0, 0, 300, 14), L"Low"},
    };
    for (const auto& c : cases) {
        const RectF box = TextBox(c.text, m_font);
        ASSERT_GT(box.Width, 0) << c.text;
        ASSERT_GT(box.Height, 0) << c.text;
        // Inside the item shrunk by 2, with 6 to spare in its height.
        const float width = float(c.item.Width() - 4), height = float(c.item.Height() - 4);
        const float scale = std::min({width / box.Width, (height - 6) / box.Height, 1.0f});
        const QImage item = Pixels(CAnnotationGUIHelper::DrawTextMenuItem(&m_font, c.item, DMICHECK_CHECKED,
                                                                          DMISEL_NORMAL, c.text, 255));
        const QImage expected = TextSampleAt(item.size(), c.text, m_font, 2,
                                             (height - box.Height * scale) / 2 + 3, scale, 255);
        EXPECT_GT(InkIn(item, item.rect()), 0) << c.text;
        EXPECT_EQ(item, expected) << c.text;
    }
}

TEST_F(TextItemTest, SampleTakesTheItemsTransparency)
{
    const auto sample = [this](int alpha) {
        return Pixels(CAnnotationGUIHelper::DrawTextMenuItem(&m_font, CRect(0, 0, 200, 40), DMICHECK_CHECKED,
                                                             DMISEL_NORMAL, L"W", alpha));
    };
    const QImage opaque = sample(255), faint = sample(89);
    ASSERT_GT(MostOpaque(opaque), 128);
    EXPECT_NEAR(MostOpaque(opaque) * 89 / 255, MostOpaque(faint), 3);
}

TEST_F(TextItemTest, TextItemIsNotMirroredRightToLeft)
{
    const CRect item(0, 0, 100, 30);
    const QImage leftToRight =
        Pixels(CAnnotationGUIHelper::DrawTextMenuItem(&m_font, item, DMICHECK_CHECKED, DMISEL_NORMAL, L"Te", 255));
    UseRightToLeft();
    const QImage rightToLeft =
        Pixels(CAnnotationGUIHelper::DrawTextMenuItem(&m_font, item, DMICHECK_CHECKED, DMISEL_NORMAL, L"Te", 255));
    EXPECT_GT(InkIn(leftToRight, QRect(0, 0, 50, 30)), 10);
    EXPECT_EQ(leftToRight, rightToLeft);
}

TEST_F(TextItemTest, NoFontOrTooSmallAnItemDrawsNothing)
{
    const struct {
        const CFontInfo* font;
        CRect item;
    } cases[] = {
        {nullptr, CRect(0, 0, 100, 30)},
        {&m_font, CRect(0, 0, 4, 30)},
        {&m_font, CRect(0, 0, 100, 10)},
    };
    for (const auto& c : cases) {
        const QImage item =
            Pixels(CAnnotationGUIHelper::DrawTextMenuItem(c.font, c.item, DMICHECK_CHECKED, DMISEL_NORMAL, L"T", 255));
        EXPECT_EQ(0, InkIn(item, item.rect())) << c.item.Width() << " x " << c.item.Height();
    }
}

TEST_F(AnnotationGUIHelperTest, ItemsMatchTheirGoldens)
{
    const QImage width = Paint(120, 22, [](const SDGraphicsContextPtr& context) {
        CAnnotationGUIHelper::DrawLineWidthMenuItem(context, CRect(0, 0, 120, 22), 10, true, false, false, false);
    });
    const QImage thin = Paint(120, 13, [](const SDGraphicsContextPtr& context) {
        CAnnotationGUIHelper::DrawLineWidthMenuItem(context, CRect(5, 0, 115, 13), 1, false, false, true, false);
    });
    const QImage transparency =
        Pixels(CAnnotationGUIHelper::DrawTransparencyMenuItem(CRect(0, 0, 85, 63), 130, true, false, SDBitmapPtr()));
    const QImage opaque =
        Pixels(CAnnotationGUIHelper::DrawTransparencyMenuItem(CRect(0, 0, 85, 63), 255, false, true, SDBitmapPtr()));
    EXPECT_TRUE(zbtest::MatchesGolden(width, "line-width-10-checked", {24, 0.01}));
    EXPECT_TRUE(zbtest::MatchesGolden(thin, "line-width-1", {24, 0.01}));
    EXPECT_TRUE(zbtest::MatchesGolden(transparency, "transparency-130-checked", {24, 0.01}));
    EXPECT_TRUE(zbtest::MatchesGolden(opaque, "transparency-255", {24, 0.01}));
}

TEST_F(AnnotationGUIHelperTest, LineWidthItemRunsFromAThirdOfItsWidthToEightShort)
{
    const QImage image = Paint(160, 40, [](const SDGraphicsContextPtr& context) {
        CAnnotationGUIHelper::DrawLineWidthMenuItem(context, CRect(20, 0, 140, 40), 6, false, false, false, false);
    });
    // From 20 + 6 / 3 to 140 - 8; the round ends reach 3 past them.
    const auto span = InkedSpan(image, 20);
    EXPECT_NEAR(19, span.first, 1);
    EXPECT_NEAR(134, span.second, 1);
    EXPECT_EQ(0, InkIn(image, QRect(0, 0, 160, 16)));
    EXPECT_EQ(qRgba(0, 0, 0, 255), image.pixel(60, 20));
    const QImage narrow = Paint(17, 40, [](const SDGraphicsContextPtr& context) {
        CAnnotationGUIHelper::DrawLineWidthMenuItem(context, CRect(0, 0, 17, 40), 28, true, false, false, false);
    });
    EXPECT_EQ(0, InkIn(narrow, narrow.rect()));
}

TEST_F(AnnotationGUIHelperTest, TransparencyItemDrawsAPictureInsteadOfCircles)
{
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const SDBitmapPtr bitmap = SDBitmap::FromPixmap(QPixmap::fromImage(picture));
    const QImage image =
        Pixels(CAnnotationGUIHelper::DrawTransparencyMenuItem(CRect(0, 0, 85, 63), 51, false, false, bitmap));
    // At (right - width - 10, 10).
    EXPECT_EQ(200, InkIn(image, QRect(55, 10, 20, 10)));
    EXPECT_EQ(200, InkIn(image, image.rect()));
    EXPECT_FALSE(CAnnotationGUIHelper::DrawTransparencyMenuItem(CRect(0, 0, 0, 63), 51, true, false, bitmap));
}

TEST_F(AnnotationGUIHelperTest, TransparencyItemIsMirroredRightToLeft)
{
    UseRightToLeft();
    const QImage rightToLeft =
        Pixels(CAnnotationGUIHelper::DrawTransparencyMenuItem(CRect(0, 0, 85, 63), 255, false, true, SDBitmapPtr()));
    EXPECT_TRUE(zbtest::MatchesGolden(rightToLeft.mirrored(true, false), "transparency-255", {24, 0.01}));
    // The circles move left and the check mark to the right edge.
    const QImage checked =
        Pixels(CAnnotationGUIHelper::DrawTransparencyMenuItem(CRect(0, 0, 85, 63), 255, true, true, SDBitmapPtr()));
    EXPECT_EQ(0, InkIn(rightToLeft, QRect(63, 0, 22, 63)));
    EXPECT_GT(InkIn(checked, QRect(63, 0, 22, 63)), 10);
}

TEST_F(AnnotationGUIHelperTest, ContextFormsDrawTheBitmapAtTheItemCorner)
{
    Spy pen(ANNOTATION_PEN, 10);
    const QImage image = Paint(260, 60, [&](const SDGraphicsContextPtr& context) {
        CAnnotationGUIHelper::DrawPenMenuItem(context, pen.a, SDImagePtr(), CRect(50, 10, 250, 50), DMICHECK_CHECKED,
                                              DMISEL_NORMAL);
    });
    EXPECT_NEAR(10, DotDiameter(image, 212, 30), 1);
    EXPECT_EQ(0, InkIn(image, QRect(0, 0, 50, 60)));
}

TEST_F(AnnotationGUIHelperTest, MatrixSelectorPutsTheTransformBack)
{
    Paint(10, 10, [](const SDGraphicsContextPtr& context) {
        context->TranslateTransform(5, 0);
        {
            CAutoSDMatrixSelector selector(context);
            context->ScaleTransform(3, 3);
        }
        SDMatrixPtr now(new SDMatrix);
        context->GetTransform(now);
        float elements[6];
        now->GetElements(elements);
        EXPECT_FLOAT_EQ(1, elements[0]);
        EXPECT_FLOAT_EQ(5, elements[4]);
        CAutoSDMatrixSelector empty;
    });
}

}  // namespace annotation_gui_helper_test
