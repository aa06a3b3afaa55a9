#include "CoAnnotationPen.h"

#include <algorithm>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CMatrixRestore.h"
#include "SDCustomLineCap.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

namespace {

// Hands the cap to the pen with its width scale multiplied for the call.
void PutCap(SDPen& pen, SDCustomLineCap& cap, float factor, bool start)
{
    const float kept = cap.GetWidthScale();
    cap.SetWidthScale(kept * factor);
    if (start)
        pen.SetCustomStartCap(&cap);
    else
        pen.SetCustomEndCap(&cap);
    cap.SetWidthScale(kept);
}
}  // namespace

CoAnnotationPen::CoAnnotationPen(ITempFileManager* manager) : CAnnotationInkbased(manager) {}

CoAnnotationPen::~CoAnnotationPen() = default;

HRESULT CoAnnotationPen::SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page)
{
    return SaveStroke(mode, writer, page, false);
}

HRESULT CoAnnotationPen::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale)
{
    if (SkipsRedraw(clip, emphasis))
        return S_OK;
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, nullptr);
    CAtlArray<PointF> points;
    PagePoints(points);
    const float t = GetAdjustedPenWidth();
    const float m = scale > 0 ? 1 / scale : 1;
    const bool rim = !m_fixedWidth && m_alpha == 255 && m_dashStyle == eSDDashStyleSolid && !emphasis;
    float o = m_fixedWidth ? float(m_lineWidth) : rim ? std::max(1.0f, t - m) : std::max(1.0f, t);
    if (emphasis && o < 13)
        o = 13;
    SDPen rimPen(StrokeColor(m_alpha == 255 ? 128 : m_alpha), std::max(1.0f, t + m));
    rimPen.SetLineJoin(eSDLineJoinRound);
    SDPen pen(StrokeColor(m_alpha), o);
    pen.SetStartCap(eSDLineCapRound);
    pen.SetEndCap(eSDLineCapRound);
    pen.SetLineJoin(eSDLineJoinRound);
    if (m_dashStyle != eSDDashStyleSolid)
        pen.SetDashStyle(m_dashStyle);
    if (points.GetCount() == 1) {
        SDSolidBrush brush(StrokeColor(m_alpha));
        ctx->FillEllipse(&brush, DotRect());
        return S_OK;
    }
    for (unsigned start = 0; start < points.GetCount();) {
        const unsigned end = RunEnd(start);
        if (m_startCapShape && start == 0 && !m_startErased) {
            PutCap(pen, *m_startCapShape, t / o, true);
        } else {
            pen.SetStartCap(eSDLineCapRound);
            rimPen.SetStartCap(eSDLineCapRound);
        }
        if (m_endCapShape && !m_creating && end + 1 == points.GetCount()) {
            PutCap(pen, *m_endCapShape, t / o, false);
        } else {
            pen.SetEndCap(eSDLineCapRound);
            rimPen.SetEndCap(eSDLineCapRound);
        }
        if (end > start) {
            if (rim)
                ctx->DrawLines(&rimPen, &points[start], int(end - start + 1));
            ctx->DrawLines(&pen, &points[start], int(end - start + 1));
        }
        start = end + 1;
    }
    return S_OK;
}

void CoAnnotationPen::IntermediateDraw(const SDGraphicsContextPtr& ctx, float scale)
{
    const unsigned n = m_points.GetCount();
    if (!ctx || !n)
        return;
    const float w = float(m_lineWidth);
    const float step = scale > 0 ? 1 / scale : 1;
    const float key[4] = {float(m_colour), float(m_alpha), w, step};
    if (!m_wide || !std::equal(key, key + 4, m_captureKey)) {
        m_wide.reset(new SDPen(StrokeColor(128), std::max(1.0f, w + step)));
        m_wide->SetStartCap(eSDLineCapFlat);
        m_wide->SetEndCap(eSDLineCapFlat);
        m_narrow.reset(new SDPen(StrokeColor(m_alpha), std::max(1.0f, w - step)));
        m_narrow->SetStartCap(eSDLineCapRound);
        m_narrow->SetEndCap(eSDLineCapRound);
        std::copy(key, key + 4, m_captureKey);
    }
    SDPen& wide = *m_wide;
    SDPen& narrow = *m_narrow;
    const PointF to = GetPoint(n - 1, false, false);
    const PointF from = n == 1 ? PointF(to.X + 0.001f, to.Y) : GetPoint(n - 2, false, false);
    ctx->DrawLine(&wide, n == 1 ? to : from, n == 1 ? from : to);
    ctx->DrawLine(&narrow, n == 1 ? to : from, n == 1 ? from : to);
}

IAnnotation4Base* CoAnnotationPen::CreateMatchingSegment(CAtlArray<PointF>& points, bool keepStart, bool keepEnd)
{
    CComPtr<IAnnotation4Base> made = CreateAnnotationObject(GetAnnotationType(), m_tempFileManager);
    if (!made)
        return nullptr;
    made->InitializeAnnotationFromVectorList(points);
    made->PutProperty(CColorProp(0, m_colour));
    made->PutProperty(CLongProp(2, m_lineWidth));
    made->PutProperty(CLongProp(3, m_alpha));
    made->PutProperty(CDashStyleProp(21, m_dashStyle));
    made->PutProperty(CFloatProp(22, GetMinRatio() * m_thicknessMultiplier));
    made->PutProperty(CBoolProp(17, m_fixedWidth));
    if (keepStart && !m_startErased && m_startCap != NO_CAP)
        made->PutProperty(CLineCapProp(19, m_startCap));
    if (keepEnd && !m_endErased && m_endCap != NO_CAP)
        made->PutProperty(CLineCapProp(20, m_endCap));
    return made.Detach();
}
