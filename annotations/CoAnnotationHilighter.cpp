#include "CoAnnotationHilighter.h"

#include <algorithm>
#include <cmath>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CMatrixRestore.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"

namespace {
bool HighlighterRefuses(tag_PROPERTYID id)
{
    return id == 3 || id == 19 || id == 20 || id == 21;
}

void RoundCaps(SDPen& pen)
{
    pen.SetStartCap(eSDLineCapRound);
    pen.SetEndCap(eSDLineCapRound);
    pen.SetLineJoin(eSDLineJoinRound);
}
}  // namespace

CoAnnotationHilighter::CoAnnotationHilighter(ITempFileManager* manager) : CAnnotationInkbased(manager)
{
    m_alpha = 128;
}

HRESULT CoAnnotationHilighter::PutProperty(const CAnnProp& p)
{
    return HighlighterRefuses(p.m_id) ? E_NOTIMPL : CAnnotationInkbased::PutProperty(p);
}

HRESULT CoAnnotationHilighter::GetProperty(CAnnProp* p)
{
    return HighlighterRefuses(p->m_id) ? E_NOTIMPL : CAnnotationInkbased::GetProperty(p);
}

HRESULT CoAnnotationHilighter::SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page)
{
    return SaveStroke(mode, writer, page, true);
}

HRESULT CoAnnotationHilighter::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis,
                                              float scale)
{
    if (SkipsRedraw(clip, emphasis))
        return S_OK;
    const float w = std::max(1.0f, std::fabs(m_lineWidth * scale));
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, nullptr);
    CAtlArray<PointF> points;
    PagePoints(points);
    SDPen pen(StrokeColor(emphasis ? 150 : 255), w, !emphasis);
    RoundCaps(pen);
    if (points.GetCount() == 1)
        return ctx->DrawHighlighterForSinglePoint(&pen, SelectionRect());
    DrawRuns(ctx, &pen, points);
    return S_OK;
}

void CoAnnotationHilighter::IntermediateDraw(const SDGraphicsContextPtr& ctx, float scale)
{
    const unsigned n = m_points.GetCount();
    if (!ctx || n < 2)
        return;
    const float w = std::max(1.0f, m_lineWidth * scale);
    SDPen pen(StrokeColor(255), w, true);
    RoundCaps(pen);
    const PointF a = GetPoint(n - 2, true, false), b = GetPoint(n - 1, true, false);
    const float left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
    ctx->SetClip(RectF(left - w, top - w, std::fabs(a.X - b.X) + 2 * w, std::fabs(a.Y - b.Y) + 2 * w),
                 SDCombineMode(0));
    CAtlArray<PointF> points;
    points.SetCount(n);
    for (unsigned i = 0; i < n; ++i)
        points[i] = GetPoint(i, true, false);
    DrawRuns(ctx, &pen, points);
    ctx->ResetClip();
}

IAnnotation4Base* CoAnnotationHilighter::CreateMatchingSegment(CAtlArray<PointF>& points, bool, bool)
{
    CComPtr<IAnnotation4Base> made = CreateAnnotationObject(GetAnnotationType(), m_tempFileManager);
    if (!made)
        return nullptr;
    made->InitializeAnnotationFromVectorList(points);
    made->PutProperty(CColorProp(0, m_colour));
    made->PutProperty(CLongProp(2, m_lineWidth));
    made->PutProperty(CFloatProp(22, GetMinRatio() * m_thicknessMultiplier));
    return made.Detach();
}
