#include "CTextProperties.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CMatrixRestore.h"
#include "CTextRunFont.h"
#include "NumberText.h"
#include "SDFont.h"
#include "SDGraphicsContext.h"
#include "SDSolidBrush.h"

namespace {
const int STANDARD_SIZES[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

template <class Child>
void DeleteBackwards(std::vector<std::unique_ptr<Child>>& children)
{
    while (!children.empty())
        children.pop_back();
}

template <class Child>
void CloneInto(const std::vector<std::unique_ptr<Child>>& from, std::vector<std::unique_ptr<Child>>& to)
{
    for (const auto& child : from)
        to.emplace_back(child->Clone());
}

// The fonts of the children combined; a default font without children.
template <class Child, class FontOf>
CFontInfo CombinedFont(const std::vector<std::unique_ptr<Child>>& children, FontOf fontOf)
{
    if (children.empty())
        return CFontInfo();
    CFontInfo font = fontOf(*children.front());
    for (size_t i = 1; i < children.size(); ++i)
        font.Combine(fontOf(*children[i]));
    return font;
}

template <class Child>
CFontInfo CombinedFont(const std::vector<std::unique_ptr<Child>>& children)
{
    return CombinedFont(children, [](const Child& child) { return child.GetFontInfo(); });
}

CAtlString HexColour(unsigned long c)
{
    CAtlString hex;
    hex.Format(L"%02x%02x%02x", unsigned(c & 0xFF), unsigned(c >> 8 & 0xFF), unsigned(c >> 16 & 0xFF));
    return hex;
}

// Subtracts d where the result stays above 0.
void ShiftAbove(float& v, float d)
{
    if (v - d > 0)
        v -= d;
}
}  // namespace

// Fonts.

CFontInfo::CFontInfo(const CAtlString& face, unsigned char set, float points, bool b, bool i, bool u,
                     unsigned long colour)
    : mask(MASK_ALL), size(points), faceName(face), color(colour), bold(b), italic(i), underline(u), charSet(set)
{
}

CAtlString CFontInfo::GetFontString() const
{
    CAtlString text;
    text.Format(L"%ls - %i", faceName.GetString(), int(size));
    return text;
}

bool CFontInfo::IsEqual(const CFontInfo* o) const
{
    return std::fabs(size - o->size) < 0.01f && bold == o->bold && color == o->color && italic == o->italic &&
           underline == o->underline && strikeout == o->strikeout && faceName == o->faceName &&
           reservedFlag == o->reservedFlag && superscript == o->superscript && subscript == o->subscript;
}

bool CFontInfo::operator==(const CFontInfo& o) const
{
    return scriptHeight == o.scriptHeight && scriptSize == o.scriptSize && reservedOffset == o.reservedOffset &&
           baselineOffset == o.baselineOffset && size == o.size && faceName == o.faceName && color == o.color &&
           bold == o.bold && italic == o.italic && underline == o.underline && strikeout == o.strikeout &&
           charSet == o.charSet && reservedFlag == o.reservedFlag && subscript == o.subscript &&
           superscript == o.superscript && mask == o.mask;
}

void CFontInfo::Combine(const CFontInfo& o)
{
    const struct {
        unsigned long bits;
        bool differs;
    } fields[] = {
        {MASK_COLOR, color != o.color},
        {MASK_ITALIC, italic != o.italic},
        {MASK_UNDERLINE, underline != o.underline},
        {MASK_STRIKEOUT, strikeout != o.strikeout},
        {MASK_FACE | MASK_CHARSET, faceName != o.faceName},
        {MASK_BOLD, bold != o.bold},
        {MASK_SIZE, size != o.size},
        {MASK_SUPERSCRIPT, superscript != o.superscript},
        {MASK_SUBSCRIPT, subscript != o.subscript},
    };
    for (const auto& f : fields)
        if ((mask & (f.bits & ~MASK_CHARSET)) && f.differs)
            mask &= ~f.bits;
}

// Standard sizes.

CFontSizeList::CFontSizeList(float scale)
{
    for (int size : STANDARD_SIZES) {
        const int scaled = int(float(size) * scale + 0.5f);
        if (!m_scaled.empty() && m_scaled.back() == scaled)
            continue;
        m_scaled.push_back(scaled);
        m_original.push_back(size);
    }
}

int CFontSizeList::FindScaledIndex(int scaled) const
{
    auto at = std::find(m_scaled.begin(), m_scaled.end(), scaled);
    return at == m_scaled.end() ? -1 : int(at - m_scaled.begin());
}

int CFontSizeList::FindUnscaledIndex(int original) const
{
    auto at = std::find(m_original.begin(), m_original.end(), original);
    return at == m_original.end() ? -1 : int(at - m_original.begin());
}

int CFontSizeList::UnScaleFontSize(int scaled) const
{
    const int index = FindScaledIndex(scaled);
    return index < 0 ? -1 : m_original[size_t(index)];
}

float adjustFontHeight(float h)
{
    // Sizes past the integers (and no numbers at all) are far from every standard size.
    if (!(std::fabs(h) < 1e9f))
        return h;
    const CFontSizeList list(1.0f);
    const int rounded = int(h + 0.5f);
    if (list.FindUnscaledIndex(rounded) >= 0)
        return float(rounded);
    const int whole = int(h);
    int best = 1000;
    float answer = h;
    for (int i = 0; i < list.GetCount(); ++i) {
        const int distance = std::abs(list.GetOriginalFontSize(i) - whole);
        if (distance < best) {
            best = distance;
            answer = float(list.GetOriginalFontSize(i));
        }
    }
    return answer;
}

// Spans.

CTSpan* CTSpan::Clone() const
{
    CTSpan* copy = new CTSpan(*this);
    copy->charIndex = -1;
    return copy;
}

bool CTSpan::IsAllTabs() const
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != L'\t')
            return false;
    return true;
}

bool CTSpan::IsBulletChar() const
{
    return text.GetLength() == 1 && text[0] == wchar_t(0xB7);
}

bool CTSpan::CanCombineSpans(const CTSpan* next) const
{
    const bool nextIsTab = next->text.GetLength() == 1 && next->text[0] == L'\t';
    return fontInfo.IsEqual(&next->fontInfo) && IsAllTabs() == nextIsTab;
}

int CTSpan::CalculateFontStyle() const
{
    return (fontInfo.bold ? eSDFontStyleBold : 0) | (fontInfo.italic ? eSDFontStyleItalic : 0) |
           (fontInfo.underline ? eSDFontStyleUnderline : 0);
}

void CTSpan::SetColorForPrinting(unsigned long colour)
{
    if (fontInfo.color == 0xFFFFFF)
        fontInfo.color = colour;
}

void CTSpan::Render(const SDGraphicsContextPtr& ctx, const RectF& clip, long alpha, float minimumLegibleSize,
                    bool) const
{
    if (IsAllTabs())
        return;
    const float size = fontInfo.size;
    if (!(x < clip.GetRight() && x + width > clip.X && y - size < clip.GetBottom() && y > clip.Y))
        return;
    CMatrixRestore restore(ctx);
    const Color colour = Color::FromCOLORREF(uint32_t(fontInfo.color));
    if (minimumLegibleSize > size) {
        SDSolidBrush bar(Color(uint8_t((alpha >> 1) & 0x7F), colour.GetR(), colour.GetG(), colour.GetB()));
        ctx->FillRectangle(&bar, x, y - 0.75f * size, width, 0.75f * size);
        return;
    }
    SDFont font(fontInfo.faceName, DrawnSize(), CalculateFontStyle());
    const QFont& qfont = *font.GetRawFont();
    const float measured = RunAdvance(qfont, text, QRectF(0, 0, 1e6, 1e6));
    // A run that measures nothing keeps its natural width rather than an unbounded stretch.
    const float stretch = measured > 0 ? width / measured : 1.0f;
    ctx->TranslateTransform(x, 0);
    ctx->ScaleTransform(stretch, 1);
    SDSolidBrush brush(Color(uint8_t(alpha & 0xFF), colour.GetR(), colour.GetG(), colour.GetB()));
    const float ascent = float(QFontMetricsF(qfont).ascent());
    ctx->DrawString(text, text.GetLength(), &font, PointF(0, y - ascent + fontInfo.baselineOffset), &brush);
}

// Lines.

CSpanLines::~CSpanLines() { DeleteBackwards(spans); }

CSpanLines* CSpanLines::Clone() const
{
    CSpanLines* copy = new CSpanLines;
    CloneInto(spans, copy->spans);
    return copy;
}

bool CSpanLines::HasOutOfOrderSpans() const
{
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i]->x < spans[i - 1]->x)
            return true;
    return false;
}

CAtlString CSpanLines::GetPlainText() const
{
    CAtlString text;
    for (const auto& span : spans)
        text += span->text;
    return text;
}

CAtlString CSpanLines::GetHTMLText(bool bulletParagraph) const
{
    CAtlString html;
    for (size_t i = 0; i < spans.size(); ++i) {
        const CFontInfo& f = spans[i]->fontInfo;
        const bool bullet = bulletParagraph && i == 0;
        CAtlString open;
        if (bullet)
            open.Format(L"<font size='%ls' face='Georgia' color = '#%ls'><b>",
                        CAtlString(FixedNumber(double(f.size + 1), 6).GetString()).GetString(),
                        HexColour(f.color).GetString());
        else
            open.Format(L"<font size='%ls' face='%ls' color = '#%ls'>",
                        CAtlString(FixedNumber(double(f.size), 6).GetString()).GetString(), f.faceName.GetString(),
                        HexColour(f.color).GetString());
        html += open;
        if (f.bold)
            html += L"<b>";
        if (f.italic)
            html += L"<i>";
        if (f.underline)
            html += L"<u>";
        html += spans[i]->text;
        if (f.underline)
            html += L"</u>";
        if (f.italic)
            html += L"</i>";
        if (f.bold)
            html += L"</b>";
        if (bullet)
            html += L"</b>";
        html += L"</font>";
    }
    return html;
}

float CSpanLines::GetTrimWidth(bool vertical) const
{
    if (vertical) {
        float largest = -10000;
        for (const auto& span : spans)
            largest = std::max(largest, span->fontInfo.size);
        return largest;
    }
    if (spans.empty())
        return -1;
    float right = spans.front()->x + spans.front()->width + spans.front()->fontInfo.size;
    float left = spans.front()->x;
    for (const auto& span : spans) {
        right = std::max(right, span->x + span->width + span->fontInfo.size);
        left = std::min(left, span->x);
    }
    return right - left;
}

float CSpanLines::GetControlHeight(bool vertical) const
{
    if (!vertical) {
        float bottom = 0;
        for (size_t i = 0; i < spans.size(); ++i) {
            const float b = spans[i]->y + spans[i]->fontInfo.size * 0.5f;
            bottom = i == 0 ? b : std::max(bottom, b);
        }
        return bottom;
    }
    if (spans.empty())
        return -10000;
    float bottom = spans.front()->y + spans.front()->height + spans.front()->fontInfo.size;
    float top = spans.front()->y;
    for (const auto& span : spans) {
        bottom = std::max(bottom, span->y + span->height + span->fontInfo.size);
        top = std::min(top, span->y);
    }
    return bottom - top;
}

void CSpanLines::ShiftTop(float d)
{
    for (const auto& span : spans)
        ShiftAbove(span->y, d);
}

void CSpanLines::ShiftLeft(float d)
{
    for (const auto& span : spans)
        ShiftAbove(span->x, d);
}

void CSpanLines::SetColorForPrinting(unsigned long colour)
{
    for (const auto& span : spans)
        span->SetColorForPrinting(colour);
}

CFontInfo CSpanLines::GetFontInfo() const
{
    return CombinedFont(spans, [](const CTSpan& span) { return span.fontInfo; });
}

void CSpanLines::Render(const SDGraphicsContextPtr& ctx, const RectF& clip, float, float height, long alpha,
                        float minimumLegibleSize, bool vertical) const
{
    for (const auto& span : spans) {
        if (!(span->y < height))
            return;
        span->Render(ctx, clip, alpha, minimumLegibleSize, vertical);
    }
}

// Paragraphs.

CParagraph::~CParagraph() { DeleteBackwards(lines); }

CParagraph* CParagraph::Clone() const
{
    CParagraph* copy = new CParagraph;
    CloneInto(lines, copy->lines);
    copy->justification = justification;
    copy->bullet = bullet;
    return copy;
}

bool CParagraph::WidthIsImportant(bool allRight) const
{
    return lines.size() >= 2 || justification != (allRight ? JUSTIFY_RIGHT : JUSTIFY_LEFT);
}

CAtlString CParagraph::GetPlainText() const
{
    CAtlString text;
    for (const auto& line : lines)
        text += line->GetPlainText();
    return text;
}

CAtlString CParagraph::GetHTMLText() const
{
    if (lines.empty())
        return CAtlString();
    static const wchar_t* const ALIGN[] = {L"left", L"right", L"center", L"justify"};
    CAtlString html;
    html.Format(L"<p align='%ls'>", ALIGN[justification & 3]);
    for (size_t i = 0; i < lines.size(); ++i)
        html += lines[i]->GetHTMLText(bullet && i == 0);
    html += L"</p>";
    return html;
}

float CParagraph::GetTrimWidth(bool allRight, bool vertical) const
{
    if (lines.size() != 1 || justification != (allRight ? JUSTIFY_RIGHT : JUSTIFY_LEFT))
        return -1;
    if (vertical)
        return lines.front()->GetTrimWidth(true) + lines.front()->GetLeft() - lines.back()->GetLeft();
    return lines.front()->GetTrimWidth(false);
}

float CParagraph::GetControlHeight(bool vertical) const
{
    if (!vertical)
        return lines.empty() ? 0 : lines.back()->GetControlHeight(false);
    float largest = -10000;
    for (const auto& line : lines)
        largest = std::max(largest, line->GetControlHeight(true));
    return largest;
}

void CParagraph::ShiftTop(float d)
{
    for (const auto& line : lines)
        line->ShiftTop(d);
}

void CParagraph::ShiftLeft(float d)
{
    for (const auto& line : lines)
        line->ShiftLeft(d);
}

void CParagraph::SetColorForPrinting(unsigned long colour)
{
    for (const auto& line : lines)
        line->SetColorForPrinting(colour);
}

CFontInfo CParagraph::GetFontInfo() const { return CombinedFont(lines); }

void CParagraph::Render(const SDGraphicsContextPtr& ctx, const RectF& clip, float width, float height, long alpha,
                        float minimumLegibleSize, bool vertical) const
{
    for (const auto& line : lines)
        line->Render(ctx, clip, width, height, alpha, minimumLegibleSize, vertical);
}

// The whole text.

CTextProperties::~CTextProperties() { DeleteBackwards(paragraphs); }

CTextProperties* CTextProperties::Clone() const
{
    CTextProperties* copy = new CTextProperties;
    CloneInto(paragraphs, copy->paragraphs);
    copy->controlWidth = controlWidth;
    copy->controlHeight = controlHeight;
    copy->widthForced = widthForced;
    copy->cachedFontInfo = cachedFontInfo;
    copy->scaleOnReplace = scaleOnReplace;
    copy->verticalText = verticalText;
    copy->userDefineRect = userDefineRect;
    copy->finalizedTextWidth = finalizedTextWidth;
    return copy;
}

void CTextProperties::SetControlWidthHeight(float w, float h)
{
    controlWidth = w;
    controlHeight = h;
    widthForced = true;
}

void CTextProperties::SetControlWidthForNewEditObject(float w)
{
    if (std::fabs(w) < 0.0001f)
        return;
    controlWidth = w;
    widthForced = true;
}

int CTextProperties::GetTotalLineCount() const
{
    int count = 0;
    for (const auto& p : paragraphs)
        count += p->GetLineCount();
    return count;
}

bool CTextProperties::IsRightJustified() const
{
    for (const auto& p : paragraphs)
        if (p->justification != JUSTIFY_RIGHT)
            return false;
    return true;
}

bool CTextProperties::WidthIsImportant() const
{
    if (widthForced)
        return true;
    if (paragraphs.empty())
        return false;
    const bool right = IsRightJustified();
    for (const auto& p : paragraphs)
        if (p->WidthIsImportant(right))
            return true;
    return false;
}

void CTextProperties::TrimControlWidth()
{
    if (WidthIsImportant() || verticalText)
        return;
    const bool right = IsRightJustified();
    float widest = 10;
    for (const auto& p : paragraphs) {
        const float w = p->GetTrimWidth(right, false);
        if (w == -1)
            return;
        widest = std::max(widest, w);
    }
    if (controlWidth <= widest)
        return;
    if (right)
        for (const auto& p : paragraphs)
            p->ShiftLeft(controlWidth - widest);
    controlWidth = widest;
}

void CTextProperties::CalculateControlHeight()
{
    if (paragraphs.empty()) {
        controlHeight = 0;
        return;
    }
    if (!verticalText) {
        controlHeight = paragraphs.back()->GetControlHeight(false);
        return;
    }
    if (WidthIsImportant())
        return;
    float tallest = -10000;
    for (const auto& p : paragraphs) {
        const float h = p->GetControlHeight(true);
        if (h == -1)
            return;
        tallest = std::max(tallest, h);
    }
    if (controlHeight <= tallest)
        return;
    if (IsRightJustified())
        for (const auto& p : paragraphs)
            p->ShiftTop(controlHeight - tallest);
    controlHeight = tallest;
}

void CTextProperties::GenerateCachedFontInfo()
{
    if (!paragraphs.empty())
        cachedFontInfo = CombinedFont(paragraphs);
}

CAtlString CTextProperties::GetPlainText() const
{
    CAtlString text;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += L"\n";
        text += paragraphs[i]->GetPlainText();
    }
    return text;
}

CAtlString CTextProperties::GetHTMLText() const
{
    CAtlString html;
    for (const auto& p : paragraphs)
        html += p->GetHTMLText();
    return html;
}

void CTextProperties::SetColorForPrinting(unsigned long colour)
{
    for (const auto& p : paragraphs)
        p->SetColorForPrinting(colour);
}

void CTextProperties::Render(const SDGraphicsContextPtr& ctx, const RectF& clip, float width, float height,
                             long alpha, float minimumLegibleSize) const
{
    for (const auto& p : paragraphs)
        p->Render(ctx, clip, width, height, alpha, minimumLegibleSize, verticalText);
}
