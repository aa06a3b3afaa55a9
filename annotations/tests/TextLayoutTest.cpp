#include <gtest/gtest.h>

#include <QImage>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AnnotationFactory.h"
#include "CRect.h"
#include "CTextHelper.h"
#include "CTextProperties.h"
#include "CTextPropertiesPtr.h"
#include "GoldenImage.h"
#include "SDGraphicsContext.h"
#include "TextTestSupport.h"

namespace text_layout_test {
using namespace text_test_support;

const wchar_t* const SENTENCE = L"The quick brown fox jumps over the lazy dog and keeps running far away";

// An off-screen control laid out at a fixed width, as the helpers make it.
std::unique_ptr<QTextEdit> Control(int width = 400)
{
    EnsureApplication();
    std::unique_ptr<QTextEdit> edit(new QTextEdit);
    edit->setFrameStyle(QFrame::NoFrame);
    edit->document()->setDocumentMargin(0);
    edit->resize(width, 400);
    edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit->setLineWrapColumnOrWidth(width);
    return edit;
}

std::unique_ptr<CTextProperties> Read(QTextEdit& edit)
{
    std::unique_ptr<CTextProperties> model(new CTextProperties);
    model->CreateFromRichEditControl(&edit, 1.0f);
    return model;
}

// The texts of every line of every paragraph, lines joined by "|", paragraphs by "/".
std::wstring Shape(const CTextProperties& model)
{
    std::wstring out;
    for (size_t p = 0; p < model.paragraphs.size(); ++p) {
        if (p)
            out += L"/";
        const auto& lines = model.paragraphs[p]->lines;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (l)
                out += L"|";
            out += lines[l]->GetPlainText().GetString();
        }
    }
    return out;
}

std::unique_ptr<CTextProperties> Sentence(float size = 12)
{
    return OneSpan(SENTENCE, Sans(size));
}

TEST(TextLayout, BlocksBecomeParagraphsAndVisualLines)
{
    const struct {
        const char* plain;
        const wchar_t* shape;
    } cases[] = {
        {"", L""},
        {"abc", L"abc"},
        {"ab\ncd", L"ab|/cd"},
        {"ab\n", L"ab|"},
    };
    for (const auto& c : cases) {
        auto edit = Control();
        edit->setPlainText(c.plain);
        auto model = Read(*edit);
        EXPECT_EQ(std::wstring(c.shape), Shape(*model)) << c.plain;
    }
    auto edit = Control();
    edit->setPlainText("ab\ncd");
    auto model = Read(*edit);
    ASSERT_EQ(2u, model->paragraphs[0]->lines.size());
    EXPECT_EQ(0, model->paragraphs[0]->lines[0]->spans[0]->charIndex);
    ASSERT_EQ(1u, model->paragraphs[0]->lines[1]->spans.size());
    EXPECT_TRUE(model->paragraphs[0]->lines[1]->spans[0]->text.IsEmpty());
    EXPECT_EQ(3, model->paragraphs[1]->lines[0]->spans[0]->charIndex);
}

TEST(TextLayout, RunsSplitAtTabsFontsAndDirection)
{
    const CFontInfo sans = Sans(12);
    CFontInfo bold = sans;
    bold.bold = 1;
    const struct {
        std::vector<std::pair<const wchar_t*, CFontInfo>> runs;
        size_t spans;
    } cases[] = {
        {{{L"ab\tcd", sans}}, 3},
        {{{L"a", sans}, {L"b", bold}}, 2},
        {{{L"small", sans}, {L"big", Sans(24)}}, 2},
        {{{L"ab\u05D0\u05D1", sans}}, 2},
        {{{L"ab cd", sans}}, 1},
    };
    for (const auto& c : cases) {
        auto edit = Control();
        int position = 0;
        for (const auto& run : c.runs)
            position = Span(run.first, run.second)->AddToEditControl(edit.get(), position, 1.0f);
        auto model = Read(*edit);
        ASSERT_EQ(1u, model->paragraphs.size());
        const auto& spans = model->paragraphs[0]->lines[0]->spans;
        EXPECT_EQ(c.spans, spans.size()) << c.runs[0].first;
        for (const auto& span : spans)
            EXPECT_EQ(spans[0]->y, span->y) << "one baseline";
    }
}

TEST(TextLayout, WrittenModelReadsBackWithItsFontAndWidths)
{
    auto edit = Control();
    auto model = OneSpan(L"Hello", Sans(20, 0x0000FF));
    model->paragraphs[0]->justification = JUSTIFY_RIGHT;
    model->SendToRichEditControl(edit.get(), 1.0f, 0);
    auto back = Read(*edit);
    ASSERT_EQ(1u, back->paragraphs.size());
    EXPECT_EQ(JUSTIFY_RIGHT, back->paragraphs[0]->justification);
    const CTSpan& span = *back->paragraphs[0]->lines[0]->spans[0];
    EXPECT_STREQ(L"Hello", span.text.GetString());
    EXPECT_EQ(20, span.fontInfo.size);
    EXPECT_EQ(0x0000FFu, span.fontInfo.color);
    EXPECT_STREQ(L"Liberation Sans", span.fontInfo.faceName.GetString());
    EXPECT_GT(span.width, 40);
    // Right-justified on one line: the box shrinks to the run plus one em.
    EXPECT_NEAR(back->controlWidth, span.width + span.fontInfo.size, 0.01);
    EXPECT_EQ(0x0000FFu, back->cachedFontInfo.GetFontColor());
}

TEST(TextLayout, BulletParagraphStartsWithABulletRun)
{
    auto edit = Control();
    auto model = OneSpan(L"item", Sans(12));
    model->paragraphs[0]->bullet = true;
    model->SendToRichEditControl(edit.get(), 1.0f, 0);
    auto back = Read(*edit);
    ASSERT_EQ(1u, back->paragraphs.size());
    EXPECT_TRUE(back->paragraphs[0]->bullet);
    const auto& spans = back->paragraphs[0]->lines[0]->spans;
    ASSERT_EQ(2u, spans.size());
    EXPECT_TRUE(spans[0]->IsBulletChar());
    EXPECT_EQ(0, spans[0]->x);
    EXPECT_EQ(24, spans[1]->x);
    // Written back, the bullet comes from the list and not from the text; a plain paragraph after
    // it stays out of the list.
    back->paragraphs.emplace_back(OneSpan(L"plain", Sans(12))->paragraphs[0]->Clone());
    auto again = Control();
    back->SendToRichEditControl(again.get(), 1.0f, 0);
    EXPECT_EQ(QString("item\nplain"), again->toPlainText());
    auto twice = Read(*again);
    ASSERT_EQ(2u, twice->paragraphs.size());
    EXPECT_TRUE(twice->paragraphs[0]->bullet);
    EXPECT_FALSE(twice->paragraphs[1]->bullet);
    EXPECT_LT(twice->paragraphs[1]->lines[0]->spans[0]->x, 3) << "not indented as a list item";
}

TEST(TextLayout, BulletGoesBeforeTheFirstRunByJustificationAndDirection)
{
    const struct {
        tag_LINEJUSTIFICATION justification;
        bool vertical;
        float bulletX, bulletY, firstX;
    } cases[] = {
        {JUSTIFY_LEFT, false, 0, 30, 40},   {JUSTIFY_FULL, false, 0, 30, 40},
        {JUSTIFY_RIGHT, false, -15, 30, 5}, {JUSTIFY_CENTER, false, -15, 30, 5},
        {JUSTIFY_LEFT, true, 5, 0, 5},      {JUSTIFY_RIGHT, true, 5, 10, 5},
    };
    for (const auto& c : cases) {
        CSpanLines line;
        line.spans.push_back(Span(L"a", Sans(12, 0x123456), 5, 30, 10));
        line.spans.push_back(Span(L"b", Sans(20), 15, 30, 10));
        line.InsertBulletAtStart(c.justification, c.vertical);
        ASSERT_EQ(3u, line.spans.size());
        const CTSpan& bullet = *line.spans[0];
        EXPECT_TRUE(bullet.IsBulletChar());
        EXPECT_STREQ(L"Symbol", bullet.fontInfo.faceName.GetString());
        EXPECT_EQ(20, bullet.fontInfo.size) << "the largest size of the line";
        EXPECT_EQ(0x123456u, bullet.fontInfo.color);
        EXPECT_FLOAT_EQ(c.bulletX, bullet.x) << c.justification << c.vertical;
        EXPECT_FLOAT_EQ(c.bulletY, bullet.y) << c.justification << c.vertical;
        EXPECT_FLOAT_EQ(c.vertical ? 0 : 10, bullet.width);
        EXPECT_FLOAT_EQ(c.vertical ? 10 : 0, bullet.height);
        EXPECT_FLOAT_EQ(c.firstX, line.spans[1]->x) << c.justification << c.vertical;
        EXPECT_FLOAT_EQ(c.firstX + 10, line.spans[2]->x) << "every run moves with the first";
    }
}

TEST(TextLayout, CharacterFormatCarriesTheFontAndBack)
{
    EnsureApplication();
    CFontInfo font = Sans(15, 0x204060);
    font.bold = font.italic = font.underline = font.strikeout = 1;
    font.superscript = 1;
    const QTextCharFormat format = font.MakeCF2();
    EXPECT_EQ(75, format.fontWeight());
    EXPECT_EQ(QColor(0x60, 0x40, 0x20), format.foreground().color());
    CFontInfo back;
    EXPECT_EQ(1, back.FromCF2(format));
    EXPECT_EQ(0xE003000Fu, back.mask);
    EXPECT_TRUE(back.IsEqual(&font));
    CFontInfo none = Sans(15, 0xFFFFFFFF);
    none.subscript = 1;
    const QTextCharFormat clear = none.MakeCF2();
    EXPECT_EQ(0, clear.foreground().color().alpha()) << "no colour is transparent";
    EXPECT_LT(clear.fontWeight(), 63);
    CFontInfo below;
    EXPECT_EQ(2, below.FromCF2(clear));
    EXPECT_TRUE(below.subscript);
    EXPECT_FALSE(below.superscript);
    EXPECT_FALSE(below.bold);
}

TEST(TextLayout, RewrapRecordsTheWidthAskedFor)
{
    EnsureApplication();
    auto model = Sentence();
    std::unique_ptr<CTextProperties> wrapped(CTextHelper::Rewrap(model.get(), 123.4f));
    EXPECT_FLOAT_EQ(123.4f, wrapped->controlWidth);
    EXPECT_TRUE(wrapped->widthForced);
    EXPECT_GT(wrapped->GetTotalLineCount(), 3);
    for (const auto& line : wrapped->paragraphs[0]->lines)
        for (const auto& span : line->spans)
            EXPECT_LE(span->x + span->width, 123 + 4) << span->text.GetString();
    EXPECT_STREQ(SENTENCE, wrapped->GetPlainText().GetString());
    EXPECT_GT(wrapped->controlHeight, 40);
}

// Every line's left edge and baseline, line by line.
std::vector<std::pair<float, float>> LinePlaces(const CTextProperties& model)
{
    std::vector<std::pair<float, float>> places;
    for (const auto& paragraph : model.paragraphs)
        for (const auto& line : paragraph->lines)
            if (!line->spans.empty())
                places.emplace_back(line->spans.front()->x, line->spans.front()->y);
    return places;
}

TEST(TextLayout, OneTextAtOneWidthLaysOutAlikeThroughEveryRoad)
{
    EnsureApplication();
    const wchar_t* const LONG_SENTENCE =
        L"A cell of a table wraps this sentence at its own width, line after line, until it needs more room.";
    struct Case {
        const wchar_t* text;
        float size;
        int width;
    } const cases[] = {
        {SENTENCE, 12, 200},       // shorter than the control
        {LONG_SENTENCE, 20, 94},   // taller than the control
        {LONG_SENTENCE, 14, 300},  // taller than a short rectangle only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " points at " << c.width);
        auto model = OneSpan(c.text, Sans(c.size));
        std::unique_ptr<CTextProperties> wrapped(CTextHelper::Rewrap(model.get(), float(c.width)));
        std::unique_ptr<CTextProperties> ownFont(CTextHelper::Reformat(wrapped.get(), &wrapped->cachedFontInfo));
        std::unique_ptr<CTextProperties> boxed(CTextHelper::Rewrap(model.get(), CRect(0, 0, c.width, 60), 1.0f));
        const auto places = LinePlaces(*wrapped);
        ASSERT_GT(places.size(), 1u);
        EXPECT_GT(places.front().second, 0) << "the first line starts below the top";
        EXPECT_LE(places.back().second, wrapped->controlHeight);
        EXPECT_FLOAT_EQ(wrapped->controlHeight, ownFont->controlHeight);
        EXPECT_FLOAT_EQ(wrapped->controlHeight, boxed->controlHeight);
        EXPECT_EQ(places, LinePlaces(*ownFont));
        EXPECT_EQ(places, LinePlaces(*boxed));
    }
}

TEST(TextLayout, RewrapKeepsARightJustifiedLineAtTheRightEdge)
{
    EnsureApplication();
    auto model = OneSpan(L"Hello", Sans(12));
    model->paragraphs[0]->justification = JUSTIFY_RIGHT;
    std::unique_ptr<CTextProperties> wrapped(CTextHelper::Rewrap(model.get(), 300));
    EXPECT_FLOAT_EQ(300, wrapped->controlWidth);
    ASSERT_EQ(1, wrapped->GetTotalLineCount());
    const CTSpan& span = *wrapped->paragraphs[0]->lines[0]->spans[0];
    EXPECT_NEAR(300, span.x + span.width, 4) << "the forced width is not trimmed from the left";
}

TEST(TextLayout, RewrapInARectangleReadsAtTheScale)
{
    EnsureApplication();
    auto model = Sentence();
    std::unique_ptr<CTextProperties> unit(CTextHelper::Rewrap(model.get(), 200));
    std::unique_ptr<CTextProperties> scaled(CTextHelper::Rewrap(model.get(), CRect(30, 40, 230, 440), 0.5f));
    EXPECT_FLOAT_EQ(400, scaled->controlWidth);
    EXPECT_FALSE(scaled->widthForced);
    ASSERT_GT(unit->GetTotalLineCount(), 1);
    ASSERT_EQ(unit->GetTotalLineCount(), scaled->GetTotalLineCount()) << "wrapped at the rectangle's width";
    EXPECT_STREQ(SENTENCE, scaled->GetPlainText().GetString());
    for (size_t l = 0; l < unit->paragraphs[0]->lines.size(); ++l) {
        const CTSpan& a = *unit->paragraphs[0]->lines[l]->spans[0];
        const CTSpan& b = *scaled->paragraphs[0]->lines[l]->spans[0];
        EXPECT_STREQ(a.text.GetString(), b.text.GetString());
        EXPECT_FLOAT_EQ(24, b.fontInfo.size);
        // Glyph metrics of the larger font are not exactly twice those of the smaller.
        EXPECT_NEAR(2 * a.y, b.y, 3) << l;
        EXPECT_NEAR(2 * a.width, b.width, 0.05 * b.width) << l;
    }
}

TEST(TextLayout, ScriptRunsFromTheControlGetTwoThirdsOfTheSize)
{
    const struct {
        unsigned char superscript, subscript;
        bool raised;
    } cases[] = {{1, 0, true}, {0, 1, false}};
    for (const auto& c : cases) {
        auto edit = Control();
        CFontInfo font = Sans(12);
        font.superscript = c.superscript;
        font.subscript = c.subscript;
        Span(L"x", Sans(12))->AddToEditControl(edit.get(), 0, 1.0f);
        Span(L"2", font)->AddToEditControl(edit.get(), 1, 1.0f);
        auto model = Read(*edit);
        const auto& spans = model->paragraphs[0]->lines[0]->spans;
        ASSERT_EQ(2u, spans.size());
        const CFontInfo& script = spans[1]->fontInfo;
        EXPECT_EQ(c.superscript, script.superscript);
        EXPECT_EQ(c.subscript, script.subscript);
        EXPECT_EQ(12, script.size);
        EXPECT_EQ(8, script.scriptSize);
        EXPECT_EQ(8, script.scriptHeight);
        EXPECT_EQ(c.raised, script.baselineOffset < 0) << script.baselineOffset;
        EXPECT_NE(0, script.baselineOffset);
        EXPECT_EQ(0, spans[0]->fontInfo.scriptSize);
    }
}

TEST(TextLayout, SetTextLimitsTheBoxToTheMaximumWidth)
{
    EnsureApplication();
    const CFontInfo font = Sans(12);
    const std::wstring twice = std::wstring(SENTENCE) + L" " + SENTENCE;
    const struct {
        const wchar_t* text;
        int maxWidth;
        bool wrap;
        float widest;
        int fewestLines, mostLines;
    } cases[] = {
        {SENTENCE, 300, true, 300, 2, 4},
        {SENTENCE, 0, false, 800, 1, 1},
        {SENTENCE, 300, false, 300, 1, 1},
        // No maximum still wraps a long text at a usable width, not at every word.
        {twice.c_str(), 0, true, 800, 2, 3},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> text = CreateAnnotationObject(ANNOTATION_TEXT, nullptr);
        ASSERT_EQ(S_OK, CTextHelper::SetText(text, c.text, &font, c.maxWidth, 400, c.wrap));
        CTextPropertiesPtr got;
        text->GetProperty(&got);
        std::unique_ptr<CTextProperties> model(got.m_model);
        EXPECT_LE(model->controlWidth, c.widest) << c.maxWidth;
        EXPECT_GE(model->GetTotalLineCount(), c.fewestLines) << c.maxWidth;
        EXPECT_LE(model->GetTotalLineCount(), c.mostLines) << c.maxWidth;
        EXPECT_STREQ(c.text, model->GetPlainText().GetString());
    }
}

TEST(TextLayout, ReformatWithAColourChangesOnlyTheColour)
{
    EnsureApplication();
    auto model = OneSpan(L"Hello world", Sans(14, 0x00FF00));
    std::unique_ptr<CTextProperties> laid(CTextHelper::Rewrap(model.get(), 300));
    laid->widthForced = false;
    CFontInfo red;
    red.mask = CFontInfo::MASK_COLOR;
    red.color = 0x0000FF;
    std::unique_ptr<CTextProperties> coloured(CTextHelper::Reformat(laid.get(), &red));
    const CTSpan& span = *coloured->paragraphs[0]->lines[0]->spans[0];
    EXPECT_EQ(0x0000FFu, span.fontInfo.color);
    EXPECT_EQ(14, span.fontInfo.size);
    EXPECT_STREQ(L"Hello world", coloured->GetPlainText().GetString());
    EXPECT_LT(coloured->controlWidth, 300) << "trimmed";
    laid->widthForced = true;
    std::unique_ptr<CTextProperties> forced(CTextHelper::Reformat(laid.get(), &red));
    EXPECT_EQ(300, forced->controlWidth);
    EXPECT_TRUE(forced->widthForced);
}

TEST(TextLayout, ReformatKeepsARightJustifiedForcedLineAtTheRightEdge)
{
    EnsureApplication();
    auto model = OneSpan(L"Hello", Sans(14, 0x00FF00));
    model->paragraphs[0]->justification = JUSTIFY_RIGHT;
    std::unique_ptr<CTextProperties> laid(CTextHelper::Rewrap(model.get(), 300));
    CFontInfo red;
    red.mask = CFontInfo::MASK_COLOR;
    red.color = 0x0000FF;
    std::unique_ptr<CTextProperties> coloured(CTextHelper::Reformat(laid.get(), &red));
    EXPECT_EQ(300, coloured->controlWidth);
    const CTSpan& before = *laid->paragraphs[0]->lines[0]->spans[0];
    const CTSpan& after = *coloured->paragraphs[0]->lines[0]->spans[0];
    EXPECT_EQ(0x0000FFu, after.fontInfo.color);
    EXPECT_NEAR(before.x, after.x, 1) << "the colour does not move the text";
}

TEST(TextLayout, AnnotationFromHtmlKeepsItsRunsAndAlignment)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> html = CTextHelper::CreateTextAnnotationFromRTF(
        L"<p align='center'><span style='font-family:Liberation Sans; font-size:12pt'><b>Bold</b> text</span></p>", 300,
        nullptr);
    ASSERT_TRUE(html);
    CTextPropertiesPtr got;
    html->GetProperty(&got);
    std::unique_ptr<CTextProperties> model(got.m_model);
    ASSERT_EQ(1u, model->paragraphs.size());
    EXPECT_EQ(JUSTIFY_CENTER, model->paragraphs[0]->justification);
    const auto& spans = model->paragraphs[0]->lines[0]->spans;
    ASSERT_EQ(2u, spans.size());
    EXPECT_TRUE(spans[0]->fontInfo.bold);
    EXPECT_FALSE(spans[1]->fontInfo.bold);
    EXPECT_STREQ(L"Bold text", model->GetPlainText().GetString());
}

TEST(TextLayout, FontSampleShowsTheFontsName)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> sample = CreateAnnotationObject(ANNOTATION_TEXT, nullptr);
    const CFontInfo font = Sans(12.7f);
    ASSERT_EQ(S_OK, CTextHelper::SetTextToFont(sample, &font, 800, 400));
    CStringProp text(28);
    sample->GetProperty(&text);
    EXPECT_STREQ(L"Liberation Sans - 12", text.m_value.GetString());
}

TEST(TextLayout, OverlapTestLooksOnlyAtRunsFromTheControl)
{
    std::vector<std::unique_ptr<CTSpan>> spans;
    spans.push_back(Span(L"ab", Sans(12), 0, 20, 30));
    spans.push_back(Span(L"cd", Sans(12), 10, 24, 30));
    auto model = OneLine(std::move(spans));
    EXPECT_FALSE(CTextHelper::AreTspansOverlapping(model.get()));
    model->paragraphs[0]->lines[0]->spans[0]->charIndex = 0;
    model->paragraphs[0]->lines[0]->spans[1]->charIndex = 2;
    EXPECT_TRUE(CTextHelper::AreTspansOverlapping(model.get()));
    std::unique_ptr<CTextProperties> clone(model->Clone());
    EXPECT_FALSE(CTextHelper::AreTspansOverlapping(clone.get()));
    model->paragraphs[0]->lines[0]->spans[1]->x = 40;
    EXPECT_FALSE(CTextHelper::AreTspansOverlapping(model.get()));
}

TEST(TextLayout, UnitsDirectionAndBoxConversions)
{
    EXPECT_EQ(96, TwipsToPixels(1440));
    EXPECT_EQ(1440, PixelsToTwips(96));
    EXPECT_TRUE(IsRTLCharacter(0x05D0));
    EXPECT_FALSE(IsRTLCharacter(0x0700));
    EXPECT_TRUE(IsLineEndChar(0x0B));
    EXPECT_FALSE(IsLineEndChar(' '));
    const RectF bound(10, 20, 200, 100), layout(0.1f, 0.2f, 0.5f, 0.25f);
    const RectF edit = CTextHelper::BoundingRectToEditRect(bound, layout);
    EXPECT_FLOAT_EQ(30, edit.X);
    EXPECT_FLOAT_EQ(100, edit.Width);
    const RectF back = CTextHelper::EditRectToBoundingRect(edit, layout);
    EXPECT_FLOAT_EQ(bound.X, back.X);
    EXPECT_FLOAT_EQ(bound.Y, back.Y);
    EXPECT_FLOAT_EQ(bound.Width, back.Width);
    EXPECT_FLOAT_EQ(bound.Height, back.Height);
}

TEST(TextLayout, CharFormatRecordCarriesTheFont)
{
    const struct {
        bool bold, italic, underline;
        unsigned long effects;
    } cases[] = {{false, false, false, 0}, {true, false, false, 1}, {false, true, true, 6}, {true, true, true, 7}};
    for (const auto& c : cases) {
        const CHARFORMAT2 f = CreateCharFormat2Font(c.bold, c.italic, c.underline, 240, "Arial", 2, 0x00332211);
        EXPECT_EQ(sizeof(CHARFORMAT2), f.cbSize);
        EXPECT_EQ(0xE8000007u, f.dwMask);
        EXPECT_EQ(c.effects, f.dwEffects);
        EXPECT_EQ(240, f.yHeight);
        EXPECT_EQ(0x00332211u, f.crTextColor);
        EXPECT_EQ(2, f.bCharSet);
        EXPECT_EQ(std::wstring(L"Arial"), std::wstring(f.szFaceName));
        EXPECT_EQ(0, f.yOffset);
        EXPECT_EQ(0, f.wWeight);
    }
    const CHARFORMAT2 longName = CreateCharFormat2Font(false, false, false, 0, std::string(40, 'x').c_str(), 0, 0);
    EXPECT_EQ(std::wstring(31, L'x'), std::wstring(longName.szFaceName)) << "the face stays terminated";
}

TEST(TextLayout, WrappedParagraphDrawsAsItsGolden)
{
    EnsureApplication();
    auto model = OneSpan(L"Wrapped text in a narrow box", Sans(14, 0x802010));
    std::unique_ptr<CTextProperties> wrapped(CTextHelper::Rewrap(model.get(), 110));
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        ctx->SetTextRenderingHint(eSDTextRenderingHintAntiAlias);
        wrapped->Render(ctx, RectF(0, 0, 120, 80), 120, 80, 255, 0);
    }
    EXPECT_TRUE(zbtest::MatchesGolden(image, "text-wrapped-paragraph", {48, 0.02}));
}

}  // namespace text_layout_test
