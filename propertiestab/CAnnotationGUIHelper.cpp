#include "CAnnotationGUIHelper.h"

#include "CAnnProp.h"
#include "CBasicLayoutManager.h"
#include "CMenuPaintingHelperOffScreen.h"
#include "CTextHelper.h"
#include "IAnnotation4Base.h"
#include "IGUILang.h"
#include "SDBitmap.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "WinUi.h"

#include <algorithm>
#include <cmath>

namespace {

const tag_PROPERTYID kTransparency = 3;

// The thickness box and the margins right of a pen's sample: 28 + 5 + 5.
const int kThicknessMargin = CMenuPaintingHelper::m_THICKNESS_WIDTH + 2 * CMenuPaintingHelper::m_BORDER_WIDTH;

bool IsPenOrHighlighter(ANNOTATION_TYPE type)
{
    return type == ANNOTATION_PEN || type == ANNOTATION_HILIGHTER;
}

bool IsRightToLeft()
{
    if (!CBasicLayoutManager::m_pGUILang)
        CBasicLayoutManager::InitLayoutManager(nullptr);
    return CBasicLayoutManager::m_pGUILang && CBasicLayoutManager::m_pGUILang->IsUIRightToLeft();
}

// The annotation's line width while it draws a sample; the kept width goes back afterwards.
class SampleLineWidth {
public:
    explicit SampleLineWidth(IAnnotation4Base* annotation) : m_annotation(annotation)
    {
        m_annotation->GetProperty(&m_kept);
    }
    ~SampleLineWidth() { m_annotation->PutProperty(m_kept); }
    SampleLineWidth(const SampleLineWidth&) = delete;
    SampleLineWidth& operator=(const SampleLineWidth&) = delete;

    long Kept() const { return m_kept.m_value; }
    void Put(long width) { m_annotation->PutProperty(CLongProp(kLineWidth, width)); }

private:
    IAnnotation4Base* m_annotation;
    CLongProp m_kept{kLineWidth, CMenuPaintingHelper::m_SAMPLE_LINE_THICKNESS};
};

// Draws the bitmap of an item at its top-left corner.
void DrawAtItem(const SDGraphicsContextPtr& context, const CRect& rect, const SDBitmapPtr& bitmap)
{
    if (bitmap)
        context->DrawImage(bitmap, int(rect.left), int(rect.top));
}

}  // namespace

float CAnnotationGUIHelper::GetAdditionMenuPadding()
{
    return 0.0f;
}

CSize CAnnotationGUIHelper::MeasureTransparencyMenuItem()
{
    return CSize(85, 63);
}

CSize CAnnotationGUIHelper::MeasureLineWidthMenuItem(int width)
{
    return CSize(120, width + 12);
}

void CAnnotationGUIHelper::MakeWavySampleAnnotation(CRect rect, IAnnotation4Base* annotation)
{
    const int width = rect.Width();
    if (!annotation || width <= 0)
        return;
    const double half = rect.Height() / 2.0;
    const double k = 2.25 * M_PI / width;
    const SDGraphicsContextPtr none;
    for (int x = 0; x < width; x += 4) {
        const float px = float(rect.left + x);
        const float py = float(rect.top + half + half * std::sin(k * x + M_PI / 2));
        if (x == 0) {
            annotation->OnCreateButtonDown(none, px, py, 0, 1.0f);
        } else if (x + 4 < width) {
            tagRECT changed = {0, 0, 0, 0};
            annotation->OnCreateMouseMove(none, px, py, 0, 1.0f, &changed);
        } else {
            annotation->OnCreateButtonUp(none, px, py, 1.0f);
        }
    }
}

void CAnnotationGUIHelper::DrawThicknessInfo(const SDGraphicsContextPtr& context, RectF box,
                                             IAnnotation4Base* annotation)
{
    if (!annotation)
        return;
    CLongProp width(kLineWidth, CMenuPaintingHelper::m_SAMPLE_LINE_THICKNESS);
    if (FAILED(annotation->GetProperty(&width)))
        width.m_value = CMenuPaintingHelper::m_SAMPLE_LINE_THICKNESS;
    CColorProp colour(kLineColour, 0);
    annotation->GetProperty(&colour);
    const Color opaque = Color::FromCOLORREF(uint32_t(colour.m_value));
    const float d = float(width.m_value);
    const RectF dot(box.X + (box.Width - d) / 2, box.Y + (box.Height - d) / 2, d, d);
    switch (annotation->GetAnnotationType()) {
    case ANNOTATION_PEN:
    case ANNOTATION_SHAPE:
    case ANNOTATION_STRAIGHTLINE:
    case ANNOTATION_HILIGHTER: {
        const SDSolidBrush brush(opaque);
        context->FillEllipse(&brush, dot);
        break;
    }
    case ANNOTATION_FANCYPEN: {
        SDPen pen(opaque, 1);
        context->DrawEllipse(&pen, dot);
        break;
    }
    default: break;
    }
}

void CAnnotationGUIHelper::DrawLineWidthMenuItem(const SDGraphicsContextPtr& context, CRect rect, int width,
                                                 bool checked, bool second, bool third, bool fourth)
{
    const float from = float(rect.left + width / 3), to = float(rect.right - 8);
    if (to <= from)
        return;
    const Color colour = Color::FromCOLORREF(
        CMenuPaintingHelper::DrawLineBackground(context, rect, third, fourth, second, true));
    SDPen pen(colour, float(width));
    pen.SetStartCap(eSDLineCapRound);
    pen.SetEndCap(eSDLineCapRound);
    context->SetSmoothingMode(eSDSmoothingModeHighQuality);
    const float y = float((rect.top + rect.bottom) / 2);
    context->DrawLine(&pen, from, y, to, y);
    if (checked) {
        const CRect column(rect.left, rect.top, rect.left + CMenuPaintingHelper::m_CHECKMARK_WIDTH, rect.bottom);
        CMenuPaintingHelper::DrawCheckmarkWithColor(context, column, DMICHECK_CHECKED, colour);
    }
}

SDBitmapPtr CAnnotationGUIHelper::DrawPenMenuItem(IAnnotation4Base* annotation, const SDImagePtr& icon, CRect rect,
                                                  tag_DMICHECK check, tag_DMISEL selection)
{
    return RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, true,
                               [&](const SDGraphicsContextPtr& context, const CRect& local) {
                                   DrawPenMenuItem_Helper(context, annotation, icon, local, check, selection);
                               });
}

SDBitmapPtr CAnnotationGUIHelper::DrawShapeMenuItem(IAnnotation4Base* annotation, CRect rect, tag_DMICHECK check,
                                                    tag_DMISEL selection)
{
    return RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, true,
                               [&](const SDGraphicsContextPtr& context, const CRect& local) {
                                   DrawShapeMenuItem_Helper(context, annotation, local, check, selection);
                               });
}

SDBitmapPtr CAnnotationGUIHelper::DrawStraightLineMenuItem(IAnnotation4Base* annotation, CRect rect,
                                                           tag_DMICHECK check, tag_DMISEL selection)
{
    return RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, true,
                               [&](const SDGraphicsContextPtr& context, const CRect& local) {
                                   DrawStraightLineMenuItem_Helper(context, annotation, local, check, selection);
                               });
}

SDBitmapPtr CAnnotationGUIHelper::DrawTextMenuItem(const CFontInfo* font, CRect rect, tag_DMICHECK check,
                                                   tag_DMISEL selection, const CAtlString& text, int transparency)
{
    return RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, false,
                               [&](const SDGraphicsContextPtr& context, const CRect& local) {
                                   DrawTextMenuItem_Helper(context, font, local, check, selection, text,
                                                           transparency);
                               });
}

SDBitmapPtr CAnnotationGUIHelper::DrawTransparencyMenuItem(CRect rect, int transparency, bool checked,
                                                           bool selected, const SDBitmapPtr& picture)
{
    return RenderItemOffScreen(rect, eSDSmoothingModeHighQuality, true,
                               [&](const SDGraphicsContextPtr& context, const CRect& local) {
                                   DrawTransparencyMenuItem_Helper(context, local, transparency, checked, selected,
                                                                   picture);
                               });
}

void CAnnotationGUIHelper::DrawPenMenuItem(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation,
                                           const SDImagePtr& icon, CRect rect, tag_DMICHECK check,
                                           tag_DMISEL selection)
{
    DrawAtItem(context, rect, DrawPenMenuItem(annotation, icon, rect, check, selection));
}

void CAnnotationGUIHelper::DrawShapeMenuItem(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation,
                                             CRect rect, tag_DMICHECK check, tag_DMISEL selection)
{
    DrawAtItem(context, rect, DrawShapeMenuItem(annotation, rect, check, selection));
}

void CAnnotationGUIHelper::DrawStraightLineMenuItem(const SDGraphicsContextPtr& context,
                                                    IAnnotation4Base* annotation, CRect rect, tag_DMICHECK check,
                                                    tag_DMISEL selection)
{
    DrawAtItem(context, rect, DrawStraightLineMenuItem(annotation, rect, check, selection));
}

void CAnnotationGUIHelper::DrawTextMenuItem(const SDGraphicsContextPtr& context, const CFontInfo* font, CRect rect,
                                            tag_DMICHECK check, tag_DMISEL selection, const CAtlString& text,
                                            int transparency)
{
    DrawAtItem(context, rect, DrawTextMenuItem(font, rect, check, selection, text, transparency));
}

void CAnnotationGUIHelper::DrawTransparencyMenuItem(const SDGraphicsContextPtr& context, CRect rect,
                                                    int transparency, bool checked, bool selected,
                                                    const SDBitmapPtr& picture)
{
    DrawAtItem(context, rect, DrawTransparencyMenuItem(rect, transparency, checked, selected, picture));
}

void CAnnotationGUIHelper::DrawPenMenuItem_Helper(const SDGraphicsContextPtr& context, IAnnotation4Base* annotation,
                                                  const SDImagePtr& icon, CRect rect, tag_DMICHECK, tag_DMISEL)
{
    if (!annotation)
        return;
    const bool pen = IsPenOrHighlighter(annotation->GetAnnotationType());
    const int right = pen ? rect.right - kThicknessMargin : rect.right - 10;
    const int iconWidth = icon ? int(icon->GetWidth()) : 0;
    const int iconLeft = right - iconWidth - 5;
    const int iconTop = std::max<int>(rect.top, rect.top + rect.Height() / 2 - 14);

    SampleLineWidth width(annotation);
    const long sampleWidth = pen ? CMenuPaintingHelper::m_SAMPLE_LINE_THICKNESS : width.Kept();
    const float half = sampleWidth / 2.0f;
    CRect sample(int(half + 4), 0, int((iconLeft - half) - 5), 0);
    if (sample.Width() <= 0)
        return;
    const int amplitude = int(std::min(sample.Width() / 6.0f, rect.Height() / 2.0f - half - 5));
    const int middle = (rect.top + rect.bottom) / 2;
    sample.top = middle - amplitude;
    sample.bottom = middle + amplitude;

    if (pen) {
        const RectF box(float(rect.right - kThicknessMargin), float(rect.top),
                        float(CMenuPaintingHelper::m_THICKNESS_WIDTH), float(rect.Height()));
        DrawThicknessInfo(context, box, annotation);
    }
    width.Put(sampleWidth);
    MakeWavySampleAnnotation(sample, annotation);
    annotation->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, -1.0f);
    if (icon)
        context->DrawImage(icon, iconLeft, iconTop, iconWidth, int(icon->GetHeight()));
}

void CAnnotationGUIHelper::DrawShapeMenuItem_Helper(const SDGraphicsContextPtr& context,
                                                    IAnnotation4Base* annotation, CRect rect, tag_DMICHECK,
                                                    tag_DMISEL)
{
    if (!annotation)
        return;
    CRect item = rect;
    item.right -= CMenuPaintingHelper::m_BORDER_WIDTH + CMenuPaintingHelper::m_CHECKMARK_WIDTH;
    item.DeflateRect(CMenuPaintingHelper::m_BORDER_WIDTH, CMenuPaintingHelper::m_BORDER_WIDTH);
    float left = 0, top = 0, right = 0, bottom = 0;
    if (FAILED(annotation->get_RawPosition(&left, &top, &right, &bottom)))
        return;
    const float w = right - left + 2, h = bottom - top + 2;
    const int side = std::min(item.Width(), item.Height());
    if (side <= 0 || w <= 0 || h <= 0)
        return;
    annotation->OffsetBoundingRect(-left, -top);
    const float scale = std::min(side / w, side / h);
    context->TranslateTransform(item.left + (item.Width() - w * scale) / 2,
                                item.top + (item.Height() - h * scale) / 2);
    context->ScaleTransform(scale, scale);
    if (!IsRightToLeft()) {
        annotation->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, -1.0f);
        return;
    }
    float l = 0, t = 0, r = 0, b = 0;
    annotation->get_RawPosition(&l, &t, &r, &b);
    annotation->put_RawPosition(r, t, l, b);
    annotation->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, -1.0f);
    annotation->put_RawPosition(l, t, r, b);
}

void CAnnotationGUIHelper::DrawStraightLineMenuItem_Helper(const SDGraphicsContextPtr& context,
                                                           IAnnotation4Base* annotation, CRect rect, tag_DMICHECK,
                                                           tag_DMISEL)
{
    if (!annotation)
        return;
    const int x0 = rect.right - kThicknessMargin;
    const float start = 6, end = float(x0 - 10);
    if (end <= start)
        return;
    const RectF box(float(x0), float(rect.top), float(CMenuPaintingHelper::m_THICKNESS_WIDTH), float(rect.Height()));
    DrawThicknessInfo(context, box, annotation);
    SampleLineWidth width(annotation);
    width.Put(CMenuPaintingHelper::m_SAMPLE_LINE_THICKNESS);
    const float y = float((rect.top + rect.bottom) / 2);
    const SDGraphicsContextPtr none;
    annotation->OnCreateButtonDown(none, start, y, 0, 1.0f);
    annotation->OnCreateButtonUp(none, end, y, 1.0f);
    annotation->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, -1.0f);
}

void CAnnotationGUIHelper::DrawTextMenuItem_Helper(const SDGraphicsContextPtr& context, const CFontInfo* font,
                                                   CRect rect, tag_DMICHECK, tag_DMISEL, const CAtlString& text,
                                                   int transparency)
{
    rect.DeflateRect(2, 2);
    const CComPtr<IAnnotation4Base> sample = CTextHelper::CreateTextAnnotation(text, font, nullptr, 800, 400, false);
    if (!sample)
        return;
    sample->PutProperty(CLongProp(kTransparency, transparency));
    float left = 0, top = 0, right = 0, bottom = 0;
    if (FAILED(sample->get_RawPosition(&left, &top, &right, &bottom)))
        return;
    const float textWidth = right - left, textHeight = bottom - top;
    if (textWidth <= 0 || textHeight <= 0 || rect.Width() <= 0 || rect.Height() - 6 <= 0)
        return;
    const float scale = std::min({rect.Width() / textWidth, (rect.Height() - 6) / textHeight, 1.0f});
    context->TranslateTransform(float(rect.left), (rect.Height() - textHeight * scale) / 2 + 3);
    context->ScaleTransform(scale, scale);
    sample->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, 1.0f);
}

void CAnnotationGUIHelper::DrawTransparencyMenuItem_Helper(const SDGraphicsContextPtr& context, CRect rect,
                                                           int transparency, bool checked, bool selected,
                                                           const SDBitmapPtr& picture)
{
    CMenuPaintingHelper::DrawBackground(context, rect, selected ? DMISEL_SELECTED : DMISEL_NORMAL, false);
    if (picture) {
        context->DrawImage(picture, int(rect.right - int(picture->GetWidth()) - 10), 10);
    } else {
        context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
        const uint8_t alpha = uint8_t(transparency);
        const float third = float(rect.top + rect.Height() / 3);
        const float dx = rect.Width() * 0.25f + 7;
        const struct {
            Color colour;
            float x, y;
        } circles[] = {
            {Color(alpha, 0, 0, 255), rect.left + 15 + dx, third},
            {Color(alpha, 255, 0, 0), float(rect.left + 27), third},
            {Color(alpha, 255, 255, 0), float(rect.left + 37), float(rect.top + 5)},
        };
        SDPen outline(Color(alpha, 0, 0, 0), 1);
        for (const auto& circle : circles) {
            const SDSolidBrush fill(circle.colour);
            context->FillEllipse(&fill, circle.x, circle.y, 30.0f, 30.0f);
            context->DrawEllipse(&outline, circle.x, circle.y, 30.0f, 30.0f);
        }
    }
    if (checked) {
        const CRect column(rect.left, rect.top, rect.left + CMenuPaintingHelper::m_BORDER_WIDTH +
                                                    CMenuPaintingHelper::m_CHECKMARK_WIDTH, rect.bottom);
        CMenuPaintingHelper::DrawCheckmarkWithColor(context, column, DMICHECK_CHECKED,
                                                    Color::FromCOLORREF(GetSysColor(COLOR_MENUTEXT)));
    }
}
