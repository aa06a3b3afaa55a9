// The model written into an edit control (a QTextEdit given as its window handle) and read back
// from the control's own layout: a paragraph per block, a line per visual line, a span per run of
// one font and direction.
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>

#include "CTextHelper.h"
#include "CTextProperties.h"
#include "CTextRunFont.h"
#include "SDFont.h"

namespace {
QTextEdit* Edit(HWND control) { return static_cast<QTextEdit*>(control); }

QTextCursor CursorAt(QTextEdit* edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    return cursor;
}

QTextCursor CursorAt(HWND control, int position) { return CursorAt(Edit(control), position); }

// How far the control has scrolled its text: the caret follows the last insertion, so a text
// taller or wider than the control is read scrolled.
QPoint ScrollOffset(const QTextEdit* edit)
{
    const QScrollBar* across = edit->horizontalScrollBar();
    const int x = edit->isRightToLeft() ? across->maximum() - across->value() : across->value();
    return QPoint(x, edit->verticalScrollBar()->value());
}

// The character at the position as the plain text has it; 0 past the end.
wchar_t CharacterAt(const QTextDocument* doc, int position)
{
    if (position < 0 || position >= doc->characterCount() - 1)
        return 0;
    const QChar c = doc->characterAt(position);
    return c == QChar::ParagraphSeparator ? L'\n' : wchar_t(c.unicode());
}

unsigned long ColorOf(const QBrush& brush)
{
    const QColor c = brush.color();
    return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16;
}

const Qt::Alignment ALIGNMENTS[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
}  // namespace

// Fonts and character formats.

QTextCharFormat CFontInfo::MakeCF2() const
{
    QTextCharFormat format;
    format.setFontPointSize(size);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikeout);
    if (superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(QBrush(color == 0xFFFFFFFF ? QColor(0, 0, 0, 0) : OpaqueColour(color)));
    format.setFontFamily(QString(faceName));
    return format;
}

int CFontInfo::FromCF2(const QTextCharFormat& format)
{
    mask |= 0xE003000F;
    faceName = format.fontFamily();
    italic = format.fontItalic();
    underline = format.fontUnderline();
    strikeout = format.fontStrikeOut();
    const int weight = format.fontWeight();
    bold = weight != 0 && weight > 62;
    color = ColorOf(format.foreground());
    size = float(format.fontPointSize());
    const int alignment = format.verticalAlignment();
    superscript = alignment == QTextCharFormat::AlignSuperScript;
    subscript = alignment == QTextCharFormat::AlignSubScript;
    return alignment;
}

// Reading.

namespace {
// Reads characters of the control one at a time, keeping the font of the last fragment met, so
// that a run of one format is looked up and measured once.
class CharacterReader {
public:
    CharacterReader(HWND control, float scale)
        : m_edit(Edit(control)), m_doc(m_edit->document()), m_scale(scale), m_scroll(ScrollOffset(m_edit))
    {
    }

    // The character's text and font, as CTSpan::CreateFromRichEditControl gives them.
    void ReadFont(CTSpan& span, int position)
    {
        Load(position);
        span.charIndex = position;
        const wchar_t c = CharacterAt(m_doc, position);
        span.text = c ? CAtlString(c, 1) : CAtlString(L"\0", 1);
        span.fontInfo = m_font;
    }

    // The character's left edge and its line's baseline, in the text's own coordinates however
    // far the control has scrolled.
    void ReadPosition(CTSpan& span, int position)
    {
        Load(position);
        const QRect caret = m_edit->cursorRect(CursorAt(m_edit, position)).translated(m_scroll);
        const wchar_t c = CharacterAt(m_doc, position);
        span.x = float(caret.left()) / m_scale + float(m_metrics->leftBearing(QChar(uint(c))));
        span.y = float(caret.bottom() + 1) / m_scale - float(m_metrics->leading() + m_metrics->descent());
    }

private:
    void Load(int position)
    {
        if (m_metrics && position >= m_start && position < m_end)
            return;
        const QTextBlock block = m_doc->findBlock(position);
        QTextCharFormat format;
        m_start = m_end = position;
        ++m_end;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            format = fragment.charFormat();
            if (fragment.contains(position)) {
                m_start = fragment.position();
                m_end = fragment.position() + fragment.length();
                break;
            }
        }
        QFont font = format.font();
        const float points = float(font.pointSizeF()) / m_scale;
        font.setPointSizeF(points);
        m_metrics.reset(new QFontMetricsF(font));
        CFontInfo& f = m_font;
        f = CFontInfo();
        f.size = points;
        f.italic = font.style() != QFont::StyleNormal;
        f.underline = font.underline();
        f.strikeout = font.strikeOut();
        const int alignment = format.verticalAlignment();
        f.superscript = (alignment & 1) != 0;
        f.subscript = (alignment & 2) != 0;
        f.bold = font.weight() > 62;
        f.faceName = format.fontFamily();
        f.color = ColorOf(format.foreground());
        f.mask = CFontInfo::MASK_ALL;
        const float extent = float(m_metrics->ascent() + m_metrics->descent());
        if (f.superscript || f.subscript) {
            f.scriptHeight = f.scriptSize = 2.0f * float(font.pointSize()) / 3.0f;
            f.baselineOffset = f.superscript ? -extent * 0.5f : extent / 6.0f;
        }
    }

    QTextEdit* m_edit;
    const QTextDocument* m_doc;
    float m_scale;
    QPoint m_scroll;
    int m_start = 0, m_end = 0;  // the loaded fragment
    CFontInfo m_font;
    std::unique_ptr<QFontMetricsF> m_metrics;
};

// True when some character of the range is right to left or the block runs right to left: then
// runs may grow leftwards and every character's position counts.
bool MayRunLeftwards(const QTextDocument* doc, int from, int to)
{
    if (doc->findBlock(from).textDirection() == Qt::RightToLeft)
        return true;
    for (int p = from; p < to; ++p)
        if (IsRTLCharacter(CharacterAt(doc, p)))
            return true;
    return false;
}
}  // namespace

void CTSpan::CreateFromRichEditControl(HWND control, int position, float scale)
{
    CharacterReader reader(control, scale);
    reader.ReadFont(*this, position);
    reader.ReadPosition(*this, position);
}

int CSpanLines::FindLineExtent(HWND control, int position)
{
    const QTextDocument* doc = Edit(control)->document();
    if (position < 0 || position >= doc->characterCount() - 1)
        return -1;
    const QTextBlock block = doc->findBlock(position);
    if (!block.isValid() || !block.layout())
        return -1;
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return -1;
    const int start = block.position() + line.textStart();
    const int end = start + line.textLength();
    return position == end ? position + 1 : end;
}

int CSpanLines::CreateFromRichEditControl(HWND control, int position, bool& endOfParagraph, float scale)
{
    endOfParagraph = false;
    const int end = FindLineExtent(control, position);
    if (end == -1)
        return -1;
    const bool everyPosition = MayRunLeftwards(Edit(control)->document(), position, end);
    CharacterReader reader(control, scale);
    std::unique_ptr<CTSpan> current(new CTSpan);
    reader.ReadFont(*current, position);
    reader.ReadPosition(*current, position);
    current->width = 0;
    bool previousRTL = IsRTLCharacter(current->text[0]);
    CTSpan next;
    for (int p = position + 1; p < end; ++p) {
        reader.ReadFont(next, p);
        const wchar_t c = next.text[0];
        const bool rtl = IsRTLCharacter(c);
        if (p == end - 1 && c == L'\n') {
            endOfParagraph = true;
        } else if (rtl == previousRTL && current->CanCombineSpans(&next)) {
            current->text += next.text;
            // Left-to-right runs only grow rightwards; elsewhere the smaller x is the run's.
            if (everyPosition) {
                reader.ReadPosition(next, p);
                current->x = std::min(current->x, next.x);
            }
        } else {
            spans.push_back(std::move(current));
            current.reset(new CTSpan(next));
            reader.ReadPosition(*current, p);
        }
        previousRTL = rtl;
    }
    if (current->text == L"\n") {
        endOfParagraph = true;
        current->text.Empty();
    }
    spans.push_back(std::move(current));
    AdjustBaselines(control);
    return end;
}

int CSpanLines::AdjustBaselines(HWND control)
{
    const QTextEdit* edit = Edit(control);
    const QRectF box(0, 0, edit->width(), edit->height());
    float baseline = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        CTSpan& span = *spans[i];
        SDFont font(span.fontInfo.faceName, span.DrawnSize(), span.CalculateFontStyle());
        span.width = RunAdvance(*font.GetRawFont(), span.text, box);
        baseline = i == 0 ? span.y : std::max(baseline, span.y);
    }
    for (const auto& span : spans)
        span->y = baseline;
    return int(spans.size());
}

void CSpanLines::InsertBulletAtStart(tag_LINEJUSTIFICATION justification, bool vertical)
{
    float m = spans.front()->fontInfo.size;
    for (const auto& span : spans)
        m = std::max(m, span->fontInfo.size);
    const CTSpan& first = *spans.front();
    std::unique_ptr<CTSpan> bullet(new CTSpan);
    bullet->text = CAtlString(wchar_t(0xB7), 1);
    bullet->fontInfo = CFontInfo(L"Symbol", 0, m, false, false, false, first.fontInfo.color);
    const bool leading = justification == JUSTIFY_LEFT || justification == JUSTIFY_FULL;
    if (vertical) {
        bullet->x = first.x;
        bullet->y = leading ? 0 : first.y - m;
        bullet->height = m * 0.5f;
    } else {
        bullet->y = first.y;
        bullet->width = m * 0.5f;
        if (leading) {
            const float shift = 2 * m - first.x;
            if (shift != 0)
                for (const auto& span : spans)
                    span->x += shift;
            bullet->x = 0;
        } else {
            bullet->x = first.x - m;
        }
    }
    spans.insert(spans.begin(), std::move(bullet));
}

void CalculateParagraphFormat(HWND control, int position, tag_LINEJUSTIFICATION* justification, bool* bullet)
{
    const QTextCursor cursor = CursorAt(control, position);
    switch (int(cursor.block().blockFormat().alignment())) {
    case 0:
    case 1: *justification = JUSTIFY_LEFT; break;
    case 2: *justification = JUSTIFY_RIGHT; break;
    case 4: *justification = JUSTIFY_CENTER; break;
    case 8: *justification = JUSTIFY_FULL; break;
    default: break;
    }
    *bullet = cursor.currentList() != nullptr;
}

int CParagraph::CreateFromRichEditControl(HWND control, int position, float scale)
{
    CalculateParagraphFormat(control, position, &justification, &bullet);
    for (bool endOfParagraph = false; !endOfParagraph;) {
        std::unique_ptr<CSpanLines> line(new CSpanLines);
        const int next = line->CreateFromRichEditControl(control, position, endOfParagraph, scale);
        if (next == -1) {
            if (lines.empty())
                return -1;
            break;
        }
        lines.push_back(std::move(line));
        position = next;
    }
    if (bullet)
        lines.front()->InsertBulletAtStart(justification, false);
    return position;
}

HRESULT CTextProperties::CreateFromRichEditControl(HWND control, float scale)
{
    const QTextEdit* edit = Edit(control);
    // The control lays out lazily: bring every block's lines up to date first.
    edit->document()->documentLayout()->documentSize();
    controlWidth = float(edit->width() - 2 * edit->frameWidth()) / scale;
    for (int position = 0;;) {
        std::unique_ptr<CParagraph> paragraph(new CParagraph);
        position = paragraph->CreateFromRichEditControl(control, position, scale);
        if (position == -1)
            break;
        paragraphs.push_back(std::move(paragraph));
    }
    TrimControlWidth();
    CalculateControlHeight();
    GenerateCachedFontInfo();
    return S_OK;
}

// Writing.

int CTSpan::AddToEditControl(HWND control, int position, float scale) const
{
    QTextCharFormat format = fontInfo.MakeCF2();
    const float points = fontInfo.size * scale;
    format.setFontPointSize(points > 0 ? points : 10);
    CursorAt(control, position).insertText(QString(text), format);
    return position + text.GetLength();
}

int CSpanLines::AddToEditControl(HWND control, int position, float scale) const
{
    for (const auto& span : spans)
        if (!span->IsBulletChar())
            position = span->AddToEditControl(control, position, scale);
    return position;
}

void SetParagraphFormat(HWND control, int start, int end, tag_LINEJUSTIFICATION justification, bool bullet)
{
    QTextDocument* doc = Edit(control)->document();
    QTextCursor cursor = CursorAt(control, start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextBlockFormat block;
    block.setAlignment(ALIGNMENTS[justification & 3]);
    cursor.mergeBlockFormat(block);
    cursor.clearSelection();
    const QTextCharFormat format = CursorAt(control, std::min(start + 1, doc->characterCount() - 1)).charFormat();
    cursor.setBlockCharFormat(format);
    // Changing the block's character format drops its lines without asking for a new layout.
    doc->markContentsDirty(cursor.block().position(), cursor.block().length());
    if (bullet) {
        cursor.createList(QTextListFormat::ListDisc);
    } else if (QTextList* list = cursor.currentList()) {
        // A block made by splitting a bullet block inherits its list.
        list->remove(cursor.block());
        QTextBlockFormat plain = cursor.blockFormat();
        plain.setIndent(0);
        cursor.setBlockFormat(plain);
    }
}

int CParagraph::AddToEditControl(HWND control, int position, bool newlineAfter, float scale) const
{
    int end = position;
    for (const auto& line : lines)
        end = line->AddToEditControl(control, end, scale);
    SetParagraphFormat(control, position, end, justification, bullet);
    if (!newlineAfter)
        return end;
    QTextCursor cursor = CursorAt(control, end);
    cursor.insertText(QStringLiteral("\n"));
    return cursor.position();
}

HRESULT CTextProperties::SendToRichEditControl(HWND control, float scale, int) const
{
    QTextEdit* edit = Edit(control);
    // One edit block: the control lays the text out once, when it is all written.
    QTextCursor batch(edit->document());
    batch.beginEditBlock();
    int position = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i)
        position = paragraphs[i]->AddToEditControl(control, position, i + 1 < paragraphs.size(), scale);
    batch.endEditBlock();
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    edit->setTextCursor(cursor);
    return S_OK;
}
