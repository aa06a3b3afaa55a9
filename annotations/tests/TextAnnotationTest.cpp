#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include "AnnotationFactory.h"
#include "AnnotationTestSupport.h"
#include "CAnnotationManipulator.h"
#include "CBrushProperties.h"
#include "CFontInfoProp.h"
#include "CTextHelper.h"
#include "CTextPropertiesPtr.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationText.h"
#include "GoldenImage.h"
#include "SDGraphicsContext.h"
#include "TextTestSupport.h"

namespace text_annotation_test {
using namespace text_test_support;

const wchar_t* const WORDS = L"Several words that wrap onto more lines in a narrow box";

CComPtr<IAnnotation4Base> NewText()
{
    EnsureApplication();
    return CreateAnnotationObject(ANNOTATION_TEXT, nullptr);
}

CoAnnotationText* AsText(const CComPtr<IAnnotation4Base>& a) { return static_cast<CoAnnotationText*>(a.p); }

RectF Box(const CComPtr<IAnnotation4Base>& a)
{
    RectF r;
    a->get_RawPosition(&r);
    return r;
}

// Puts a test shape around the text, the text box being the whole shape.
void PutShape(const CComPtr<IAnnotation4Base>& text, IAnnotation4Base* shape)
{
    CTextShape property;
    property.m_shape = shape;
    property.m_width = property.m_height = 1;
    ASSERT_EQ(S_OK, text->PutProperty(property));
}

void Click(const CComPtr<IAnnotation4Base>& a, PointF down, PointF up)
{
    a->OnCreateButtonDown(SDGraphicsContextPtr(), down.X, down.Y, 0, 1);
    a->OnCreateMouseMove(SDGraphicsContextPtr(), up.X, up.Y, 0, 1, nullptr);
    a->OnCreateButtonUp(SDGraphicsContextPtr(), up.X, up.Y, 1);
}

CAtlStringA Saved(const CComPtr<IAnnotation4Base>& a)
{
    CAtlStringA xml;
    EXPECT_EQ(S_OK, CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, xml, XSAVE_NORMAL));
    return xml;
}

CComPtr<IAnnotation4Base> Loaded(const CAtlStringA& xml)
{
    CComPtr<IAnnotation4Base> a;
    EXPECT_EQ(S_OK, CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.GetString(), nullptr, &a)) << xml.GetString();
    return a;
}

// Reads a saved text in a shape back, checks its inner shape's type and that it saves the same
// bytes again.
CComPtr<IAnnotation4Base> LoadedInShape(const CAtlStringA& xml, ANNOTATION_TYPE inner, CTextShape& read)
{
    CComPtr<IAnnotation4Base> back = Loaded(xml);
    if (!back)
        return back;
    EXPECT_EQ(ANNOTATION_TEXT, back->GetAnnotationType());
    back->GetProperty(&read);
    EXPECT_TRUE(read.m_shape && read.m_shape->GetAnnotationType() == inner) << xml.GetString();
    EXPECT_STREQ(xml.GetString(), Saved(back).GetString());
    return back;
}

TEST(TextAnnotation, ClicksAndDragsMakeTextBoxes)
{
    const struct {
        PointF down, up;
        float left, right;
    } cases[] = {
        {{100, 100}, {100, 100}, 100, 500}, {{500, 100}, {500, 100}, 500, 800}, {{900, 100}, {900, 100}, 800, 900},
        {{100, 100}, {95, 100}, 100, 500},  {{100, 100}, {85, 100}, 40, 100},   {{100, 100}, {300, 250}, 100, 300},
        {{300, 100}, {200, 40}, 200, 300},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> text = NewText();
        Click(text, c.down, c.up);
        const RectF box = Box(text);
        EXPECT_FLOAT_EQ(c.left, box.X) << c.down.X << "->" << c.up.X;
        EXPECT_FLOAT_EQ(c.right, box.GetRight()) << c.down.X << "->" << c.up.X;
        EXPECT_EQ(0, box.Height) << "as high as its empty model";
        EXPECT_FLOAT_EQ(c.right - c.left, AsText(text)->GetTextProperties()->controlWidth);
    }
}

TEST(TextAnnotation, TextInAShapeKeepsTheDraggedHeight)
{
    const struct {
        PointF down, up;
        float top, bottom;
    } cases[] = {
        {{100, 100}, {100, 100}, 100, 160},
        {{100, 100}, {100, 95}, 100, 160},
        {{100, 100}, {100, 85}, 40, 100},
        {{100, 100}, {300, 300}, 100, 300},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> text = NewText();
        TestAnnotationRef shape;
        PutShape(text, shape.a);
        Click(text, c.down, c.up);
        const RectF box = Box(text);
        EXPECT_FLOAT_EQ(c.top, box.Y) << c.up.Y;
        EXPECT_FLOAT_EQ(c.bottom, box.GetBottom()) << c.up.Y;
        RectF inner;
        shape->get_RawPosition(&inner);
        EXPECT_FLOAT_EQ(box.GetBottom(), inner.GetBottom());
    }
}

TEST(TextAnnotation, ResizingPlainTextScalesIt)
{
    CComPtr<IAnnotation4Base> text = NewText();
    const CFontInfo font = Sans(16);
    ASSERT_EQ(S_OK, CTextHelper::SetText(text, WORDS, &font, 200, 400, true));
    const RectF before = Box(text);
    const int lines = AsText(text)->GetTextProperties()->GetTotalLineCount();
    EXPECT_GT(lines, 1);
    EXPECT_FLOAT_EQ(1, AsText(text)->GetScaling());
    text->put_RawPosition(10, 10, 10 + 2 * before.Width, 11);
    const RectF after = Box(text);
    EXPECT_FLOAT_EQ(2 * before.Height, after.Height);
    EXPECT_FLOAT_EQ(2, AsText(text)->GetScaling());
    CFloatProp scaling(32);
    text->GetProperty(&scaling);
    EXPECT_FLOAT_EQ(2, scaling.m_value);
    EXPECT_EQ(lines, AsText(text)->GetTextProperties()->GetTotalLineCount()) << "not re-wrapped";
}

TEST(TextAnnotation, ResizingTextInAShapeRewrapsIt)
{
    CComPtr<IAnnotation4Base> text = NewText();
    TestAnnotationRef shape;
    PutShape(text, shape.a);
    const CFontInfo font = Sans(16);
    ASSERT_EQ(S_OK, CTextHelper::SetText(text, WORDS, &font, 600, 400, true));
    const int lines = AsText(text)->GetTextProperties()->GetTotalLineCount();
    text->put_RawPosition(0, 0, 150, 300);
    const CTextProperties* model = AsText(text)->GetTextProperties();
    EXPECT_FLOAT_EQ(150, model->controlWidth);
    EXPECT_GT(model->GetTotalLineCount(), lines);
    EXPECT_FLOAT_EQ(300, Box(text).Height);
    EXPECT_FLOAT_EQ(1, AsText(text)->GetScaling());
}

TEST(TextAnnotation, DrawsItsTextScaledIntoTheBox)
{
    CComPtr<IAnnotation4Base> text = NewText();
    const CFontInfo font = Sans(10, 0x104080);
    ASSERT_EQ(S_OK, CTextHelper::SetText(text, L"Scaled up", &font, 0, 400, false));
    const float width = AsText(text)->GetTextProperties()->controlWidth;
    text->put_RawPosition(4, 4, 4 + 2 * width, 0);
    QImage image(160, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        EXPECT_EQ(S_OK, text->DrawAnnotation(ctx, RectF(0, 0, 160, 60), false, 1.0f));
    }
    EXPECT_TRUE(zbtest::MatchesGolden(image, "text-annotation-scaled", {48, 0.02}));
}

TEST(TextAnnotation, ScalingOfEmptyModelAndEmptyBox)
{
    CComPtr<IAnnotation4Base> text = NewText();
    CTextProperties none;
    none.controlWidth = 0;
    CTextPropertiesPtr replace(26, &none);
    text->PutProperty(replace);
    EXPECT_FLOAT_EQ(1, AsText(text)->GetScaling());
    CTextProperties wide;
    replace.m_model = &wide;
    text->PutProperty(replace);
    text->put_RawPosition(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(0.1f, AsText(text)->GetScaling());
}

TEST(TextAnnotation, PropertiesOfTheTextAndOfItsShape)
{
    CComPtr<IAnnotation4Base> text = NewText();
    CLongProp width(2);
    EXPECT_EQ(E_NOTIMPL, text->GetProperty(&width));
    EXPECT_EQ(E_NOTIMPL, text->PutProperty(CColorProp(1, 0xFF)));
    CBoolProp fixed(14);
    text->GetProperty(&fixed);
    EXPECT_TRUE(fixed.m_value);
    const CFontInfo font = Sans(16, 0x00FF00);
    ASSERT_EQ(S_OK, CTextHelper::SetText(text, L"Hello", &font, 0, 400, false));
    CStringProp plain(28);
    text->GetProperty(&plain);
    EXPECT_STREQ(L"Hello", plain.m_value.GetString());
    CColorProp colour(0);
    text->GetProperty(&colour);
    EXPECT_EQ(0x00FF00u, colour.m_value);
    text->PutProperty(CColorProp(0, 0x0000FF));
    text->GetProperty(&colour);
    EXPECT_EQ(0x0000FFu, colour.m_value);
    CFontInfo bigger;
    bigger.mask = CFontInfo::MASK_SIZE;
    bigger.size = 32;
    const float narrow = Box(text).Width;
    text->PutProperty(CFontInfoProp(bigger));
    CFontInfoProp got;
    text->GetProperty(&got);
    EXPECT_EQ(32, got.m_font.size);
    EXPECT_EQ(0x0000FFu, got.m_font.color);
    EXPECT_GT(Box(text).Width, 1.5f * narrow) << "the box follows the text at the same scale";
    TestAnnotationRef shape;
    PutShape(text, shape.a);
    text->GetProperty(&fixed);
    EXPECT_FALSE(fixed.m_value);
}

TEST(TextAnnotation, PlainTextRoundTripsThroughTheDocument)
{
    CComPtr<IAnnotation4Base> text = NewText();
    const CFontInfo font = Sans(16, 0x3060C0);
    ASSERT_EQ(S_OK, CTextHelper::SetText(text, WORDS, &font, 200, 400, true));
    text->put_RawPosition(20, 30, 20 + 300, 0);
    text->put_Rotation(30);
    const CAtlStringA first = Saved(text);
    EXPECT_EQ(0, first.Find("<text ")) << first.GetString();
    CComPtr<IAnnotation4Base> back = Loaded(first);
    ASSERT_TRUE(back);
    EXPECT_EQ(ANNOTATION_TEXT, back->GetAnnotationType());
    EXPECT_STREQ(first.GetString(), Saved(back).GetString());
    EXPECT_FLOAT_EQ(30, back->get_Rotation());
    EXPECT_NEAR(Box(text).Height, Box(back).Height, 0.01);
}

TEST(TextAnnotation, MirroredTextReadsBackToTheSameBox)
{
    CComPtr<IAnnotation4Base> text = NewText();
    const CFontInfo font = Sans(16);
    ASSERT_EQ(S_OK, CTextHelper::SetText(text, L"Mirror", &font, 0, 400, false));
    text->put_RawPosition(40, 50, 40 + 120, 0);
    text->PutProperty(CBoolProp(50, true));
    const CAtlStringA saved = Saved(text);
    EXPECT_GE(saved.Find(" scale(-"), 0) << saved.GetString();
    EXPECT_GE(saved.Find("translate(160,50)"), 0) << saved.GetString();
    CComPtr<IAnnotation4Base> back = Loaded(saved);
    ASSERT_TRUE(back);
    CBoolProp mirrored(50);
    back->GetProperty(&mirrored);
    EXPECT_TRUE(mirrored.m_value);
    EXPECT_FLOAT_EQ(40, Box(back).X);
    EXPECT_FLOAT_EQ(120, Box(back).Width);
    EXPECT_STREQ(saved.GetString(), Saved(back).GetString());
}

TEST(TextAnnotation, TextInAShapeRoundTripsThroughTheDocument)
{
    CComPtr<IAnnotation4Base> shape =
        Loaded("<polyline points=\"10,10 200,10 200,120 10,120 \" stroke=\"#204080\" stroke-width=\"3\"/>");
    ASSERT_TRUE(shape);
    CComPtr<IAnnotation4Base> text = NewText();
    CTextShape property;
    property.m_shape = shape;
    property.m_x = 0.1f;
    property.m_y = 0.2f;
    property.m_width = 0.8f;
    property.m_height = 0.6f;
    ASSERT_EQ(S_OK, text->PutProperty(property));
    const CFontInfo font = Sans(14);
    ASSERT_EQ(S_OK, CTextHelper::SetText(text, L"In a shape", &font, 0, 400, false));
    text->put_RawPosition(10, 10, 210, 130);
    const CAtlStringA first = Saved(text);
    EXPECT_EQ(0, first.Find("<g class=\"textshape\" layoutx=\"0.10\"")) << first.GetString();
    CTextShape read;
    ASSERT_TRUE(LoadedInShape(first, ANNOTATION_PEN, read));
    EXPECT_FLOAT_EQ(0.8f, read.m_width);
}

TEST(TextAnnotation, ReadingTextInAShapeChecksItsParts)
{
    EnsureApplication();
    const char* const inner = "<polyline points=\"0,0 10,10 \" stroke=\"#000000\" stroke-width=\"2\"/>";
    const std::string text = "<text transform=\"translate(0,0) rotate(0,50,10) scale(1.000,1.000)\" width=\"100\" "
                             "editwidth=\"100.00\" editheight=\"20.00\"/>";
    CComPtr<IAnnotation4Base> reset =
        Loaded(CAtlStringA(("<g class=\"textshape\" layoutx=\"0.3\" layouty=\"0.3\" layoutwidth=\"1.5\" "
                            "layoutheight=\"0.5\">" + std::string(inner) + text + "</g>").c_str()));
    ASSERT_TRUE(reset);
    CTextShape layout;
    reset->GetProperty(&layout);
    EXPECT_EQ(0, layout.m_x);
    EXPECT_EQ(0, layout.m_y);
    EXPECT_EQ(1, layout.m_width);
    EXPECT_EQ(1, layout.m_height);
    CoAnnotationText* lone = new CoAnnotationText(nullptr);
    TiXmlDocument document;
    document.Parse((std::string("<g class=\"textshape\">") + inner + "</g>").c_str());
    EXPECT_EQ(E_INVALIDARG, lone->LoadFromXML(document.FirstChildElement()));
    lone->Release();
}

// A rectangle with a wide outline, read by the document reader, holding a text placed where the
// figure leaves room for it.
struct TextInShape {
    TextInShape()
    {
        shape = Loaded("<rect x=\"10\" y=\"10\" width=\"300\" height=\"120\" stroke=\"#204080\" "
                       "stroke-width=\"20\" fill=\"#ff0000\"/>");
        layout = CAnnotationManipulator::FindBestTextEditRect(shape);
        text = NewText();
        CTextShape property;
        property.m_shape = shape;
        property.m_x = layout.X;
        property.m_y = layout.Y;
        property.m_width = layout.Width;
        property.m_height = layout.Height;
        EXPECT_EQ(S_OK, text->PutProperty(property));
        const CFontInfo font = Sans(14, 0x3060C0);
        EXPECT_EQ(S_OK, CTextHelper::SetText(text, WORDS, &font, 600, 400, true));
        text->put_RawPosition(10, 10, 310, 130);
    }
    CComPtr<IAnnotation4Base> shape, text;
    RectF layout;
};

TEST(TextAnnotation, TextInARealShapeSitsInsideItsFigure)
{
    TextInShape t;
    ASSERT_TRUE(t.shape);
    ASSERT_EQ(ANNOTATION_SHAPE, t.shape->GetAnnotationType());
    EXPECT_GT(t.layout.X, 0.05f) << "inside the outline";
    EXPECT_LT(t.layout.Width, 0.95f);
    EXPECT_TRUE(CAnnotationManipulator::IsTextInShapeAnnotation(t.text));
    const RectF box = Box(t.text);
    EXPECT_FLOAT_EQ(300, box.Width);
    EXPECT_FLOAT_EQ(120, box.Height);
    const RectF inner = Box(t.shape);
    EXPECT_FLOAT_EQ(box.X, inner.X);
    EXPECT_FLOAT_EQ(box.GetRight(), inner.GetRight());
    EXPECT_FLOAT_EQ(box.GetBottom(), inner.GetBottom());
    const CTextProperties* model = AsText(t.text)->GetTextProperties();
    EXPECT_NEAR(t.layout.Width * 300, model->controlWidth, 0.01) << "laid out in the text box";
    EXPECT_FLOAT_EQ(1, AsText(t.text)->GetScaling());
    // The selection margin is half the outline when that is wider than 8.
    RectF selection = box;
    AsText(t.text)->AdjustBoundingRectToSelectionRect(selection, 1.0f);
    EXPECT_FLOAT_EQ(box.X - 10, selection.X);
    EXPECT_FLOAT_EQ(box.Width + 20, selection.Width);
    // A shorter text leaves the shape as high as it was.
    const CFontInfo small = Sans(10);
    ASSERT_EQ(S_OK, CTextHelper::SetText(t.text, L"Hi", &small, 600, 400, true));
    EXPECT_FLOAT_EQ(120, Box(t.text).Height);
}

TEST(TextAnnotation, TextInARealShapePassesTheShapesPropertiesOn)
{
    TextInShape t;
    CLongProp width(2);
    ASSERT_EQ(S_OK, t.text->GetProperty(&width));
    EXPECT_EQ(20, width.m_value);
    EXPECT_EQ(S_OK, t.text->PutProperty(CLongProp(2, 6)));
    EXPECT_EQ(S_OK, t.text->PutProperty(CColorProp(1, 0x00FF00)));
    EXPECT_EQ(S_OK, t.text->PutProperty(CDashStyleProp(21, eSDDashStyleDot)));
    CLongProp shapeWidth(2);
    CDashStyleProp shapeStyle(21);
    CColorProp shapeFill(1);
    t.shape->GetProperty(&shapeWidth);
    t.shape->GetProperty(&shapeStyle);
    t.shape->GetProperty(&shapeFill);
    EXPECT_EQ(6, shapeWidth.m_value);
    EXPECT_EQ(eSDDashStyleDot, shapeStyle.m_value);
    EXPECT_EQ(0x00FF00u, shapeFill.m_value);
    CBrushProperties throughText, ofShape;
    EXPECT_EQ(t.shape->GetProperty(&ofShape), t.text->GetProperty(&throughText));
    EXPECT_TRUE(ofShape.IsEqual(throughText));
    CStringProp texture(80), shapeTexture(80);
    EXPECT_EQ(t.shape->GetProperty(&shapeTexture), t.text->GetProperty(&texture));
    // The text's colour goes to the shape's outline and to the text.
    t.text->PutProperty(CColorProp(0, 0x0000FF));
    CColorProp outline(0);
    t.shape->GetProperty(&outline);
    EXPECT_EQ(0x0000FFu, outline.m_value);
    EXPECT_EQ(0x0000FFu, AsText(t.text)->GetTextProperties()->cachedFontInfo.GetFontColor());
}

TEST(TextAnnotation, MirroringATextInAShapeMirrorsBoth)
{
    TextInShape t;
    const struct {
        bool put, shape, textMirrored;
    } steps[] = {{true, true, true}, {true, true, true}, {false, false, false}};
    for (const auto& s : steps) {
        EXPECT_EQ(S_OK, t.text->PutProperty(CBoolProp(50, s.put)));
        CBoolProp ofShape(50), throughText(50);
        t.shape->GetProperty(&ofShape);
        t.text->GetProperty(&throughText);
        EXPECT_EQ(s.shape, ofShape.m_value);
        EXPECT_EQ(s.shape, throughText.m_value);
        EXPECT_EQ(s.textMirrored, Saved(t.text).Find(" scale(-") >= 0) << "a repeated value toggles nothing";
    }
}

TEST(TextAnnotation, TextInARealShapeDrawsOverItsFigure)
{
    TextInShape t;
    QImage image(320, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        EXPECT_EQ(S_OK, t.text->DrawAnnotation(ctx, RectF(0, 0, 320, 140), false, 1.0f));
    }
    EXPECT_TRUE(zbtest::MatchesGolden(image, "text-in-shape", {48, 0.02}));
}

TEST(TextAnnotation, ResizingTextInARealShapeRewrapsItInTheTextBox)
{
    TextInShape t;
    const int lines = AsText(t.text)->GetTextProperties()->GetTotalLineCount();
    t.text->put_RawPosition(10, 10, 160, 200);
    const CTextProperties* model = AsText(t.text)->GetTextProperties();
    EXPECT_NEAR(t.layout.Width * 150, model->controlWidth, 0.01);
    EXPECT_GT(model->GetTotalLineCount(), lines);
    EXPECT_STREQ(WORDS, model->GetPlainText().GetString());
    const RectF inner = Box(t.shape);
    EXPECT_FLOAT_EQ(150, inner.Width);
    EXPECT_FLOAT_EQ(190, inner.Height);
    t.text->put_Rotation(30);
    EXPECT_FLOAT_EQ(30, t.shape->get_Rotation());
}

TEST(TextAnnotation, TextInARealShapeRoundTripsByteForByte)
{
    TextInShape t;
    t.text->put_Rotation(20);
    const CAtlStringA first = Saved(t.text);
    EXPECT_EQ(0, first.Find("<g class=\"textshape\"")) << first.GetString();
    EXPECT_GT(first.Find("\"><path "), 0) << "the shape comes first";
    CTextShape read;
    CComPtr<IAnnotation4Base> back = LoadedInShape(first, ANNOTATION_SHAPE, read);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(t.layout.X, read.m_x);
    EXPECT_FLOAT_EQ(t.layout.Width, read.m_width);
    EXPECT_FLOAT_EQ(20, back->get_Rotation());
    const RectF before = Box(t.text), after = Box(back);
    EXPECT_FLOAT_EQ(before.X, after.X);
    EXPECT_FLOAT_EQ(before.Width, after.Width);
    EXPECT_FLOAT_EQ(before.Height, after.Height);
}

TEST(TextAnnotation, DraggedTextInAShapeFromTheFactoryRoundTrips)
{
    CComPtr<IAnnotation4Base> text = NewText();
    CComPtr<IAnnotation4Base> shape = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
    ASSERT_TRUE(shape);
    // A tool fills a new shape with its figure from document text: a diamond.
    TiXmlDocument figure;
    figure.Parse("<polygon points=\"50,0 100,50 50,100 0,50\" stroke=\"#000000\" stroke-width=\"4\"/>");
    ASSERT_EQ(S_OK, shape->LoadFromXML(figure.FirstChildElement()));
    PutShape(text, shape);
    Click(text, {100, 100}, {300, 250});
    const RectF box = Box(text), inner = Box(shape);
    EXPECT_FLOAT_EQ(100, box.X);
    EXPECT_FLOAT_EQ(300, box.GetRight());
    EXPECT_FLOAT_EQ(250, box.GetBottom());
    EXPECT_FLOAT_EQ(box.GetRight(), inner.GetRight());
    EXPECT_FLOAT_EQ(box.GetBottom(), inner.GetBottom());
    const CFontInfo font = Sans(14);
    ASSERT_EQ(S_OK, CTextHelper::SetText(text, WORDS, &font, 200, 400, true));
    const CAtlStringA first = Saved(text);
    CTextShape read;
    EXPECT_TRUE(LoadedInShape(first, ANNOTATION_SHAPE, read));
    EXPECT_GE(first.Find("d=\"M200.00 100.00 L300.00 175.00 L200.00 250.00 L100.00 175.00 z\""), 0)
        << "the figure fills the dragged box: " << first.GetString();
}

}  // namespace text_annotation_test
