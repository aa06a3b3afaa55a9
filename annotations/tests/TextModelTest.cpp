#include <gtest/gtest.h>

#include <QBrush>
#include <QImage>
#include <cmath>
#include <tinyxml.h>

#include "CFontInfoProp.h"
#include "CTextProperties.h"
#include "CTextPropertiesPtr.h"
#include "SDBrush.h"
#include "SDGraphicsContext.h"
#include "TextTestSupport.h"

namespace text_model_test {
using namespace text_test_support;

// A context on a small picture that records scalings and filled rectangles.
struct Surface {
    QImage image{200, 100, QImage::Format_ARGB32_Premultiplied};
};
class RecordingContext : private Surface, public SDGraphicsContext {
public:
    RecordingContext() : SDGraphicsContext(&image) {}
    HRESULT ScaleTransform(float sx, float sy) override
    {
        scales.push_back(sx);
        return SDGraphicsContext::ScaleTransform(sx, sy);
    }
    HRESULT FillRectangle(const SDBrush* brush, float x, float y, float w, float h) override
    {
        bars.push_back(RectF(x, y, w, h));
        barAlpha = brush->GetRawBrush()->color().alpha();
        return S_OK;
    }
    HRESULT DrawString(const CAtlString& text, int length, const SDFont* font, const PointF& origin,
                       const SDBrush* brush) override
    {
        ++strings;
        return SDGraphicsContext::DrawString(text, length, font, origin, brush);
    }
    std::vector<float> scales;
    std::vector<RectF> bars;
    int barAlpha = -1;
    int strings = 0;
};

TEST(TextModel, SizesSnapToTheStandardList)
{
    const struct {
        float in, out;
    } cases[] = {{11.6f, 12}, {13, 12}, {30, 28}, {60.9f, 48}, {100, 72}, {2000, 2000}, {12, 12}, {0, 8}, {1e30f, 1e30f}};
    for (const auto& c : cases)
        EXPECT_EQ(c.out, adjustFontHeight(c.in)) << c.in;
}

TEST(TextModel, ScaledSizeListDropsRepeats)
{
    const CFontSizeList half(0.5f);
    // 9 and 10 both give 5, 11 and 12 both 6: the first of each is kept.
    EXPECT_EQ(14, half.GetCount());
    EXPECT_EQ(4, half.GetScaledFontSize(0));
    EXPECT_EQ(8, half.GetOriginalFontSize(0));
    EXPECT_EQ(9, half.UnScaleFontSize(5));
    EXPECT_EQ(11, half.UnScaleFontSize(6));
    EXPECT_EQ(-1, half.FindUnscaledIndex(10));
    EXPECT_EQ(-1, half.UnScaleFontSize(1000));
    EXPECT_EQ(16, CFontSizeList(1.0f).GetCount());
}

TEST(TextModel, HundredPointRunIsWrittenAt133AndReadBackSnapped)
{
    auto model = OneSpan(L"big", Sans(100));
    const std::string xml = ModelXml(*model);
    EXPECT_NE(std::string::npos, xml.find("font-size=\"133.33\"")) << xml;
    TiXmlDocument document;
    document.Parse(xml.c_str());
    TiXmlElement* span = document.FirstChildElement()->FirstChildElement()->FirstChildElement()->FirstChildElement();
    CTSpan read;
    ASSERT_EQ(S_OK, read.FromXML(span, false));
    EXPECT_EQ(72, read.fontInfo.size);
    EXPECT_EQ(-1, read.charIndex);
    EXPECT_EQ(CFontInfo::MASK_ALL, read.fontInfo.mask);
}

TEST(TextModel, MissingFontSizeReadsAsEightPoints)
{
    auto model = ModelFromXml("<text editwidth=\"100\" editheight=\"20\"><tspan><tspan><tspan>a</tspan>"
                              "</tspan></tspan></text>");
    EXPECT_EQ(8, model->paragraphs[0]->lines[0]->spans[0]->fontInfo.size);
}

TEST(TextModel, SuperscriptKeepsBothSizes)
{
    CFontInfo font = Sans(12);
    font.superscript = 1;
    font.scriptSize = 8;
    font.baselineOffset = -6;
    auto model = OneSpan(L"2", font);
    const std::string xml = ModelXml(*model);
    EXPECT_NE(std::string::npos, xml.find("supersuboriginalfont=\"16.00\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("font-size=\"10.67\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("baseline-shift=\"6.00\"")) << xml;
    auto read = ModelFromXml(xml);
    const CFontInfo& back = read->paragraphs[0]->lines[0]->spans[0]->fontInfo;
    EXPECT_EQ(12, back.size);
    EXPECT_EQ(8, back.scriptSize);
    EXPECT_TRUE(back.superscript);
    EXPECT_FALSE(back.subscript);
    EXPECT_EQ(-6, back.baselineOffset);
    // The surrounding size is read back as written, not snapped.
    font.size = 100;
    auto hundred = ModelFromXml(ModelXml(*OneSpan(L"2", font)));
    EXPECT_FLOAT_EQ(99.9975f, hundred->paragraphs[0]->lines[0]->spans[0]->fontInfo.size);
}

TEST(TextModel, PositionsAreWrittenOnlyWhereTheReaderCannotRebuildThem)
{
    const CFontInfo f = Sans(12);
    std::vector<std::unique_ptr<CTSpan>> inOrder;
    inOrder.push_back(Span(L"a", f, 5, 20, 10));
    inOrder.push_back(Span(L"b", f, 15, 20, 10));
    inOrder.push_back(Span(L"\t", f, 25, 20, 30));
    inOrder.push_back(Span(L"c", f, 60, 20, 10));
    const std::string xml = ModelXml(*OneLine(std::move(inOrder)));
    EXPECT_EQ(2u, [&] {
        size_t n = 0;
        for (size_t at = xml.find(" x=\""); at != std::string::npos; at = xml.find(" x=\"", at + 1))
            ++n;
        return n;
    }()) << xml;
    auto read = ModelFromXml(xml);
    const auto& spans = read->paragraphs[0]->lines[0]->spans;
    EXPECT_EQ(15, spans[1]->x);
    EXPECT_EQ(20, spans[1]->y);
    EXPECT_EQ(60, spans[3]->x);

    std::vector<std::unique_ptr<CTSpan>> backwards;
    backwards.push_back(Span(L"a", f, 50, 20, 10));
    backwards.push_back(Span(L"b", f, 10, 20, 10));
    const std::string all = ModelXml(*OneLine(std::move(backwards)));
    EXPECT_NE(std::string::npos, all.find("x=\"10.00\"")) << all;
}

TEST(TextModel, LaterSpanAtOriginIsReadAtThePreviousEnd)
{
    auto model = ModelFromXml("<text editwidth=\"100\" editheight=\"20\"><tspan><tspan>"
                              "<tspan x=\"3\" y=\"14\" textLength=\"20\">a</tspan>"
                              "<tspan x=\"0\" y=\"0\" textLength=\"5\">b</tspan></tspan></tspan></text>");
    const CTSpan& b = *model->paragraphs[0]->lines[0]->spans[1];
    EXPECT_EQ(23, b.x);
    EXPECT_EQ(14, b.y);
}

TEST(TextModel, VerticalRunsKeepTheirHeightsAndFollowDownwards)
{
    std::vector<std::unique_ptr<CTSpan>> spans;
    spans.push_back(Span(L"a", Sans(12), 10, 5));
    spans.push_back(Span(L"b", Sans(12), 10, 35));
    spans[0]->height = 30;
    spans[1]->height = 20;
    auto model = OneLine(std::move(spans));
    model->verticalText = true;
    const std::string xml = ModelXml(*model);
    EXPECT_NE(std::string::npos, xml.find("textdirection=\"1\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("textLength=\"30.00\"")) << xml;
    EXPECT_EQ(xml.find(" x=\""), xml.rfind(" x=\"")) << "only the first run has its position";
    auto read = ModelFromXml(xml);
    EXPECT_TRUE(read->verticalText);
    const CTSpan& b = *read->paragraphs[0]->lines[0]->spans[1];
    EXPECT_EQ(10, b.x);
    EXPECT_EQ(35, b.y) << "below the previous run";
    EXPECT_EQ(20, b.height);
    EXPECT_EQ(0, b.width);
}

TEST(TextModel, ReadingWithoutEditWidthFails)
{
    HRESULT hr = S_OK;
    auto model = ModelFromXml("<text><tspan><tspan><tspan>a</tspan></tspan></tspan></text>", &hr);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(model->paragraphs.empty());
}

TEST(TextModel, TrimmingFollowsWidthImportance)
{
    const CFontInfo f = Sans(12);
    std::vector<std::unique_ptr<CTSpan>> spans;
    spans.push_back(Span(L"a", f, 0, 20, 100));
    spans.push_back(Span(L"b", f, 100, 20, 100));
    auto model = OneLine(std::move(spans));
    std::unique_ptr<CTextProperties> forced(model->Clone());
    std::unique_ptr<CTextProperties> vertical(model->Clone());
    model->TrimControlWidth();
    EXPECT_EQ(212, model->controlWidth);
    forced->SetControlWidthHeight(800, 50);
    forced->TrimControlWidth();
    EXPECT_EQ(800, forced->controlWidth);
    vertical->verticalText = true;
    vertical->TrimControlWidth();
    EXPECT_EQ(800, vertical->controlWidth);
}

TEST(TextModel, EmptyModelHasNoTextAndNoHeight)
{
    CTextProperties model;
    EXPECT_TRUE(model.GetPlainText().IsEmpty());
    EXPECT_TRUE(model.GetHTMLText().IsEmpty());
    EXPECT_TRUE(model.IsRightJustified());
    EXPECT_FALSE(model.WidthIsImportant());
    model.SetControlWidthForNewEditObject(300);
    EXPECT_TRUE(model.WidthIsImportant());
    model.controlHeight = 40;
    model.CalculateControlHeight();
    EXPECT_EQ(0, model.controlHeight);
}

TEST(TextModel, PlainAndHtmlText)
{
    CFontInfo bold = Sans(12, 0x0000FF);
    bold.bold = 1;
    auto model = OneSpan(L"Hi", bold);
    model->paragraphs.emplace_back(model->paragraphs[0]->Clone());
    model->paragraphs[1]->justification = JUSTIFY_CENTER;
    EXPECT_STREQ(L"Hi\nHi", model->GetPlainText().GetString());
    const CAtlString run(L"<font size='12.000000' face='Liberation Sans' color = '#ff0000'><b>Hi</b></font>");
    EXPECT_STREQ((L"<p align='left'>" + run + L"</p><p align='center'>" + run + L"</p>").GetString(),
                 model->GetHTMLText().GetString());
    model->paragraphs[0]->bullet = true;
    EXPECT_STREQ(L"<p align='left'><font size='13.000000' face='Georgia' color = '#ff0000'><b><b>Hi</b></b></font></p>",
                 model->paragraphs[0]->GetHTMLText().GetString());
}

TEST(TextModel, StrikeoutSurvivesCloneButNotTheDocument)
{
    CFontInfo struck = Sans(12);
    struck.strikeout = 1;
    auto model = OneSpan(L"x", struck);
    std::unique_ptr<CTextProperties> copy(model->Clone());
    EXPECT_TRUE(copy->paragraphs[0]->lines[0]->spans[0]->fontInfo.strikeout);
    EXPECT_FALSE(ModelFromXml(ModelXml(*model))->paragraphs[0]->lines[0]->spans[0]->fontInfo.strikeout);
}

TEST(TextModel, CombiningFontsClearsTheDifferingBits)
{
    CFontInfo a = Sans(12, 0x0000FF);
    CFontInfo b = Sans(14, 0x0000FF);
    b.faceName = L"Other";
    a.Combine(b);
    EXPECT_EQ(CFontInfo::MASK_ALL & ~(CFontInfo::MASK_SIZE | CFontInfo::MASK_FACE | CFontInfo::MASK_CHARSET), a.mask);
    EXPECT_EQ(0x0000FFu, a.GetFontColor());
    CFontInfo c = Sans(12, 0x00FF00);
    a.Combine(c);
    EXPECT_EQ(0xFFFFFFFEu, a.GetFontColor());
}

TEST(TextModel, FontPropertySizesCompareWithinAHundredth)
{
    const CFontInfoProp a(Sans(12));
    EXPECT_EQ(29u, a.GetID());
    EXPECT_TRUE(a.IsEqual(CFontInfoProp(Sans(12.005f))));
    EXPECT_FALSE(a.IsEqual(CFontInfoProp(Sans(12.02f))));
    std::unique_ptr<CAnnProp> copy(a.Clone());
    EXPECT_TRUE(copy->IsEqual(a));
    EXPECT_EQ(QString("Liberation Sans"), ConvertCAtlStringToQString(a.m_font.faceName));
}

TEST(TextModel, ModelPropertyLendsItsPointer)
{
    CTextProperties model, other;
    CTextPropertiesPtr lent(26, &model);
    std::unique_ptr<CAnnProp> copy(lent.Clone());
    EXPECT_EQ(25u, copy->GetID());
    EXPECT_EQ(&model, static_cast<CTextPropertiesPtr&>(*copy).m_model);
    EXPECT_TRUE(copy->IsEqual(lent));
    EXPECT_FALSE(CTextPropertiesPtr(25, &other).IsEqual(lent));
    copy->SetInvalidValue();
    EXPECT_EQ(nullptr, static_cast<CTextPropertiesPtr&>(*copy).m_model);
    copy->CopyFrom(lent);
    EXPECT_EQ(&model, static_cast<CTextPropertiesPtr&>(*copy).m_model);
}

TEST(TextModel, RunBelowTheLegibleSizeDrawsAsAHalfAlphaBar)
{
    EnsureApplication();
    auto model = OneSpan(L"tiny", Sans(12));
    auto* recording = new RecordingContext;
    SDGraphicsContextPtr ctx(recording);
    model->Render(ctx, RectF(0, 0, 200, 100), 200, 100, 200, 20);
    ASSERT_EQ(1u, recording->bars.size());
    EXPECT_EQ(11, recording->bars[0].Y);
    EXPECT_EQ(9, recording->bars[0].Height);
    EXPECT_EQ(50, recording->bars[0].Width);
    EXPECT_EQ(100, recording->barAlpha);
    EXPECT_EQ(0, recording->strings);
}

TEST(TextModel, RunFillsItsStoredAdvanceAndAnUnmeasurableRunIsNotStretched)
{
    EnsureApplication();
    auto* recording = new RecordingContext;
    SDGraphicsContextPtr ctx(recording);
    const RectF clip(0, 0, 200, 100);
    CTSpan plain = *Span(L"ab", Sans(12), 0, 20, 0);
    plain.Render(ctx, clip, 255, 0, false);
    EXPECT_TRUE(recording->scales.empty()) << "a run of no width lies outside every clip";
    // A run of only a zero-width character measures nothing: drawn at its own width, not stretched without bound.
    CTSpan unmeasurable = *Span(L"\u200B", Sans(12), 0, 20, 40);
    unmeasurable.Render(ctx, clip, 255, 0, false);
    ASSERT_EQ(1u, recording->scales.size());
    EXPECT_EQ(1.0f, recording->scales[0]);
    plain.width = 100;
    plain.Render(ctx, clip, 255, 0, false);
    ASSERT_EQ(2u, recording->scales.size());
    EXPECT_GT(recording->scales[1], 1.5f);
    EXPECT_TRUE(std::isfinite(recording->scales[1]));
}

TEST(TextModel, LineStopsAtTheFirstRunPastTheBoxHeight)
{
    EnsureApplication();
    std::vector<std::unique_ptr<CTSpan>> spans;
    spans.push_back(Span(L"a", Sans(12), 0, 20, 10));
    spans.push_back(Span(L"b", Sans(12), 10, 60, 10));
    spans.push_back(Span(L"c", Sans(12), 20, 20, 10));
    auto model = OneLine(std::move(spans));
    auto* recording = new RecordingContext;
    SDGraphicsContextPtr ctx(recording);
    model->Render(ctx, RectF(0, 0, 200, 100), 200, 60, 255, 0);
    EXPECT_EQ(1, recording->strings);
}

}  // namespace text_model_test
