#include "CTextHelper.h"

#include <QFontMetrics>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "AnnotationFactory.h"
#include "CFontInfoProp.h"
#include "CRect.h"
#include "CTextProperties.h"
#include "CTextPropertiesPtr.h"
#include "CTextRunFont.h"

namespace {
// A parentless, never shown control whose text area is the whole widget.
std::unique_ptr<QTextEdit> NewControl()
{
    std::unique_ptr<QTextEdit> edit(new QTextEdit);
    edit->setFrameStyle(QFrame::NoFrame);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->document()->setDocumentMargin(0);
    edit->setUndoRedoEnabled(false);
    return edit;
}

HWND Handle(const std::unique_ptr<QTextEdit>& edit) { return static_cast<HWND>(edit.get()); }

void WrapAt(QTextEdit& edit, int width)
{
    edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit.setLineWrapColumnOrWidth(width);
}

// Lets the control lay itself out: far off screen, shown, hidden, back.
void LayOut(QTextEdit& edit)
{
    const QPoint at = edit.pos();
    edit.move(-32000, -32000);
    edit.show();
    edit.hide();
    edit.move(at);
}

// The model read from the control at the scale.
CTextProperties* ReadControl(const std::unique_ptr<QTextEdit>& edit, float scale, CTextProperties* into = nullptr)
{
    CTextProperties* model = into ? into : new CTextProperties;
    model->CreateFromRichEditControl(Handle(edit), scale);
    return model;
}

HRESULT GiveModel(const CComPtr<IAnnotation4Base>& annotation, std::unique_ptr<CTextProperties> model)
{
    return annotation->PutProperty(CTextPropertiesPtr(25, model.get()));
}
}  // namespace

HRESULT CTextHelper::SetText(CComPtr<IAnnotation4Base> annotation, const CAtlString& text, const CFontInfo* font,
                             int maxWidth, int maxHeight, bool wrap)
{
    if (!annotation || !font)
        return E_INVALIDARG;
    CTSpan span;
    span.text = text;
    span.fontInfo = *font;
    std::unique_ptr<QTextEdit> edit = NewControl();
    span.AddToEditControl(Handle(edit), 0, 1.0f);
    edit->setMaximumSize(maxWidth == 0 ? 800 : maxWidth, maxHeight);
    const int w = edit->width(), h = edit->height();
    QFont measureFont(QString(font->faceName));
    measureFont.setPointSizeF(double(span.DrawnSize()));
    measureFont.setBold(font->bold);
    measureFont.setItalic(font->italic);
    measureFont.setUnderline(font->underline);
    const int measured = QFontMetrics(measureFont)
                             .boundingRect(QRect(0, 0, w, h), Qt::TextExpandTabs | Qt::TextIncludeTrailingSpaces,
                                           QString(text))
                             .width();
    const int width = std::min(measured + 5, w);
    edit->resize(width, h);
    if (wrap)
        WrapAt(*edit, width);
    else
        edit->setLineWrapMode(QTextEdit::NoWrap);
    std::unique_ptr<CTextProperties> model(ReadControl(edit, 1.0f));
    model->TrimControlWidth();
    edit.reset();
    return GiveModel(annotation, std::move(model));
}

CComPtr<IAnnotation4Base> CTextHelper::CreateTextAnnotation(const CAtlString& text, const CFontInfo* font,
                                                            ITempFileManager* manager, int maxWidth, int maxHeight,
                                                            bool wrap)
{
    CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_TEXT, manager);
    if (made)
        SetText(made, text, font, maxWidth, maxHeight, wrap);
    return made;
}

HRESULT CTextHelper::SetTextToFont(CComPtr<IAnnotation4Base> annotation, const CFontInfo* font, int maxWidth,
                                   int maxHeight)
{
    if (!font)
        return E_INVALIDARG;
    return SetText(annotation, font->GetFontString(), font, maxWidth, maxHeight, true);
}

HRESULT CTextHelper::SetTextToFont(CComPtr<IAnnotation4Base> annotation, int maxWidth, int maxHeight)
{
    if (!annotation)
        return E_INVALIDARG;
    CFontInfoProp font;
    annotation->GetProperty(&font);
    return SetTextToFont(annotation, &font.m_font, maxWidth, maxHeight);
}

CComPtr<IAnnotation4Base> CTextHelper::CreateTextAnnotationFromRTF(const CAtlString& html, int width,
                                                                   ITempFileManager* manager)
{
    if (width == 0)
        width = 800;
    std::unique_ptr<QTextEdit> edit = NewControl();
    edit->setGeometry(0, 0, width, 400);
    edit->setHtml(QString(html));
    WrapAt(*edit, width);
    std::unique_ptr<CTextProperties> model(ReadControl(edit, 1.0f));
    model->TrimControlWidth();
    edit.reset();
    CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_TEXT, manager);
    if (made)
        GiveModel(made, std::move(model));
    return made;
}

CTextProperties* CTextHelper::Rewrap(const CTextProperties* model, float width)
{
    const int w = int(width + 0.5f);
    std::unique_ptr<QTextEdit> edit = NewControl();
    edit->setGeometry(0, 0, w, 400);
    WrapAt(*edit, w);
    model->SendToRichEditControl(Handle(edit), 1.0f, 0);
    // Forced before reading, so that reading does not trim it.
    CTextProperties* made = new CTextProperties;
    made->SetControlWidthForNewEditObject(width);
    ReadControl(edit, 1.0f, made);
    // Reading takes the control's whole pixels; the width asked for is the one kept.
    made->SetControlWidthForNewEditObject(width);
    return made;
}

CTextProperties* CTextHelper::Rewrap(const CTextProperties* model, const CRect& rect, float scale)
{
    std::unique_ptr<QTextEdit> edit = NewControl();
    edit->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    WrapAt(*edit, rect.Width());
    model->SendToRichEditControl(Handle(edit), 1.0f, 0);
    LayOut(*edit);
    return ReadControl(edit, scale);
}

CTextProperties* CTextHelper::Reformat(const CTextProperties* model, const CFontInfo* font)
{
    const bool important = model->WidthIsImportant();
    int w = int(model->controlWidth);
    if (!important)
        w = std::max(w, 800);
    const int h = std::max(int(model->controlHeight), 5000);
    std::unique_ptr<QTextEdit> edit = NewControl();
    edit->resize(w, h);
    WrapAt(*edit, w);
    model->SendToRichEditControl(Handle(edit), 1.0f, 0);
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    QTextCharFormat change;
    const unsigned long mask = font->mask;
    if (mask & CFontInfo::MASK_COLOR)
        change.setForeground(OpaqueColour(font->color));
    if (mask & (CFontInfo::MASK_FACE | CFontInfo::MASK_CHARSET))
        change.setFontFamily(QString(font->faceName));
    if (mask & CFontInfo::MASK_SIZE)
        change.setFontPointSize(double(font->size));
    if (mask & CFontInfo::MASK_BOLD)
        change.setFontWeight(font->bold ? QFont::Bold : QFont::Normal);
    if (mask & CFontInfo::MASK_UNDERLINE)
        change.setFontUnderline(font->underline);
    if (mask & CFontInfo::MASK_ITALIC)
        change.setFontItalic(font->italic);
    all.mergeCharFormat(change);
    LayOut(*edit);
    // A forced width stays forced, and reading does not trim it.
    CTextProperties* made = new CTextProperties;
    made->widthForced = model->widthForced;
    ReadControl(edit, 1.0f, made);
    made->controlWidth = float(w);
    if (!important)
        made->TrimControlWidth();
    return made;
}

RectF CTextHelper::EditRectToBoundingRect(RectF edit, RectF layout)
{
    const float w = edit.Width / layout.Width, h = edit.Height / layout.Height;
    return RectF(edit.X - w * layout.X, edit.Y - h * layout.Y, w, h);
}

RectF CTextHelper::BoundingRectToEditRect(RectF bound, RectF layout)
{
    return RectF(bound.X + bound.Width * layout.X, bound.Y + bound.Height * layout.Y, bound.Width * layout.Width,
                 bound.Height * layout.Height);
}

bool CTextHelper::AreTspansOverlapping(const CTextProperties* model)
{
    const float EMPTY = 1.1920929e-7f;
    RectF all;
    bool none = true;
    for (const auto& paragraph : model->paragraphs)
        for (const auto& line : paragraph->lines) {
            int lowest = -1, lastEnd = -1;
            bool counted = false;
            for (const auto& span : line->spans) {
                if (span->text.IsEmpty() || span->charIndex == -1)
                    continue;
                const int start = span->charIndex;
                int end = start + span->text.GetLength();
                if (!counted) {
                    lowest = start;
                } else if (start < lowest) {
                    lowest = start;
                    end = std::max(end, lastEnd);
                } else if (start < lastEnd) {
                    continue;
                } else {
                    end = std::max(end, lastEnd);
                }
                counted = true;
                const RectF box(span->x, span->y - span->fontInfo.size, span->width, span->fontInfo.size);
                if (!none && all.X < box.GetRight() && all.Y < box.GetBottom() && all.GetRight() > box.X &&
                    all.GetBottom() > box.Y)
                    return true;
                if (none) {
                    all = box;
                } else {
                    const float l = std::min(all.X, box.X), t = std::min(all.Y, box.Y);
                    all = RectF(l, t, std::max(all.GetRight(), box.GetRight()) - l,
                                std::max(all.GetBottom(), box.GetBottom()) - t);
                }
                none = all.Width <= EMPTY || all.Height <= EMPTY;
                lastEnd = end;
            }
        }
    return false;
}

float TwipsToPixels(int twips) { return float(twips) * 96.0f / 1440.0f; }

float PixelsToTwips(int pixels) { return float(pixels) * 1440.0f / 96.0f; }

bool IsRTLCharacter(wchar_t c) { return c >= 0x0590 && c <= 0x06FF; }

bool IsLineEndChar(char c) { return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C; }

CHARFORMAT2 CreateCharFormat2Font(bool bold, bool italic, bool underline, int height, const char* face,
                                  unsigned char charSet, unsigned long color)
{
    CHARFORMAT2 format{};
    format.cbSize = sizeof(format);
    format.dwMask = 0xE8000007;
    format.dwEffects = (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0);
    format.yHeight = height;
    format.crTextColor = DWORD(color);
    format.bCharSet = charSet;
    const int room = int(sizeof(format.szFaceName) / sizeof(WCHAR)) - 1;
    QString::fromUtf8(face).left(room).toWCharArray(format.szFaceName);
    return format;
}
