#include "CEraserLayer.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>

#include "CAnnProp.h"
#include "CEraserContext.h"
#include "CXMLAnnotationHelper.h"
#include "DrawingToolType.h"
#include "IAnnotation4Base.h"
#include "IAnnotationCallbackLD.h"
#include "ILayeredDisplayUtilities.h"
#include "IMarkerClock.h"
#include "IPageController.h"
#include "IToolManager.h"
#include "SDGraphicsContext.h"
#include "SDGraphicsPath.h"
#include "SDHatchBrush.h"
#include "SDPen.h"
#include "TiXmlHelper.h"

namespace {

constexpr tag_PROPERTYID kEraserWidthProperty = 2;
constexpr float kStartTolerance = 0.0001f;
constexpr int kRedrawMargin = 5;
constexpr DWORD kTapTimeMs = 999;
constexpr unsigned kLoopMinPoints = 9;
constexpr SPECIAL_STATE kFeedbackState = static_cast<SPECIAL_STATE>(1);
constexpr CURSORACTION kEraserCursor = static_cast<CURSORACTION>(1);
constexpr eSDHatchStyle kFeedbackHatch = 10;
const char kFeedbackStrokeXml[] =
    "<polyline fill=\"none\" points=\"0.0,0.0 100.0,100.0\" stroke=\"#ffffff\" stroke-width=\"12\" "
    "opacity=\"0.7\"/>";

PointF AsPointF(tagPOINT p)
{
    return PointF(static_cast<float>(p.x), static_cast<float>(p.y));
}

// The square around p that a segment end redraws.
CRect SquareAround(PointF p, float r)
{
    const float grow = r + kRedrawMargin;
    return CRect(static_cast<int>(p.X - grow), static_cast<int>(p.Y - grow), static_cast<int>(p.X + grow),
                 static_cast<int>(p.Y + grow));
}

bool SameWithin(PointF a, PointF b, float tolerance)
{
    return std::fabs(a.X - b.X) < tolerance && std::fabs(a.Y - b.Y) < tolerance;
}

}  // namespace

CEraserLayer::CEraserLayer(IToolManager* toolManager) : m_pToolManager(toolManager)
{
    m_enabled = true;
}

CEraserLayer::~CEraserLayer()
{
    POSITION position = m_mapEraserContexts.GetFirstPosition();
    while (position)
        delete m_mapEraserContexts.GetNextValue(position);
    m_mapEraserContexts.RemoveAll();
    DeleteCircleAndTapRegion();
}

void CEraserLayer::SetUtilities(ILayeredDisplayUtilities* utilities)
{
    m_pUtilities = utilities;
}

void CEraserLayer::EnableLayer(bool enable)
{
    m_enabled = enable;
}

LAYERTYPE CEraserLayer::GetLayerType()
{
    return LAYERTYPE_ERASER;
}

void CEraserLayer::EnableCircleAndTap(bool enable)
{
    m_bCircleAndTap = enable;
}

CEraserContext* CEraserLayer::GetEraserContext(int pointerId)
{
    CEraserContext* context = nullptr;
    m_mapEraserContexts.Lookup(static_cast<short>(pointerId), context);
    return context;
}

float CEraserLayer::Zoom() const
{
    return m_pUtilities ? m_pUtilities->GetRawZoom() : 1.0f;
}

IPageController* CEraserLayer::Controller() const
{
    return m_pUtilities ? m_pUtilities->GetPageController() : nullptr;
}

void CEraserLayer::MarkBitmapChanged()
{
    if (m_pUtilities)
        m_pUtilities->BitmapChanged(true, nullptr);
}

void CEraserLayer::RedrawDirty(CRect& dirty)
{
    if (dirty.IsRectEmpty())
        return;
    if (m_pUtilities)
        m_pUtilities->RequestPageRedraw(&dirty, false);
    dirty.SetRectEmpty();
}

HRESULT CEraserLayer::OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                    tagPOINT point, CURSORACTION& action, SPECIAL_STATE state)
{
    if (!m_pToolManager || m_pToolManager->GetCurrentTool(pointerId) != DTT_ERASER)
        return CPageLayer::OnLButtonDown(pointerId, context, flags, point, action, state);
    auto* eraser = new CEraserContext;
    m_bErasing = true;
    CLongProp width(kEraserWidthProperty, 0);
    m_pToolManager->GetCurrentToolProperty(pointerId, &width);
    const PointF at = AsPointF(point);
    if (state == kFeedbackState) {
        CComPtr<IAnnotation4Base> stroke;
        CXMLAnnotationHelper::CreateAnnotationFromXMLText(kFeedbackStrokeXml, nullptr, &stroke);
        if (stroke) {
            stroke->PutProperty(CLongProp(kEraserWidthProperty, width.m_value));
            eraser->SetDelayedErase(stroke);
            stroke->OnCreateButtonDown(context, at.X, at.Y, flags, Zoom());
        }
    }
    ForgetContext(pointerId);
    m_mapEraserContexts.SetAt(pointerId, eraser);
    eraser->StartEraserPoint(static_cast<int>(width.m_value), flags, at);
    action = kEraserCursor;
    MarkBitmapChanged();
    return S_OK;
}

HRESULT CEraserLayer::OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                  tagPOINT point)
{
    const bool eraser = m_pToolManager && m_pToolManager->GetCurrentTool(pointerId) == DTT_ERASER;
    if (!eraser && !m_bErasing)
        return CPageLayer::OnMouseMove(pointerId, context, flags, point);
    CEraserContext* stroke = GetEraserContext(pointerId);
    if (!stroke)
        return S_OK;
    PointF segStart, segEnd, start;
    if (stroke->AddEraserPoint(AsPointF(point), flags, segStart, segEnd)) {
        stroke->GetStartPoint(start);
        EraseBetweenPoints(segStart, segEnd, 0.5f * stroke->GetWidth(), SameWithin(segStart, start, kStartTolerance));
    }
    CRect changed(0, 0, 0, 0);
    if (CComPtr<IAnnotation4Base> feedback = stroke->GetDelayedEraseStroke()) {
        feedback->OnCreateMouseMove(context, static_cast<float>(point.x), static_cast<float>(point.y), flags, Zoom(),
                                    &changed);
        changed = feedback->get_RedrawRect(false, 1.0f);
    }
    if (m_pUtilities) {
        MarkBitmapChanged();
        if (!changed.IsRectEmpty())
            m_pUtilities->RequestPageRedraw(&changed, false);
    }
    return S_OK;
}

HRESULT CEraserLayer::OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                  tagPOINT point)
{
    const bool eraser = m_pToolManager && m_pToolManager->GetCurrentTool(pointerId) == DTT_ERASER;
    if (!eraser && !m_bErasing)
        return CPageLayer::OnLButtonUp(pointerId, context, flags, point);
    m_bErasing = false;
    CEraserContext* stroke = GetEraserContext(pointerId);
    if (!stroke)
        return S_OK;
    const PointF at = AsPointF(point);
    const float radius = 0.5f * stroke->GetWidth();
    PointF segStart, segEnd;
    if (stroke->AddEraserPoint(at, flags, segStart, segEnd))
        EraseBetweenPoints(segStart, segEnd, radius, false);

    CAtlArray<PointF> path;
    if (m_pAnnotationCallback) {
        path.Copy(stroke->GetPoints());
        if (!path.GetCount())
            path.Add(at);
    }
    bool erasedLoop = false;
    if (m_bCircleAndTap) {
        if (stroke->IsTap())
            erasedLoop = TapLoop(*stroke, at);
        else if (stroke->GetPoints().GetCount() >= kLoopMinPoints)
            CreateCircleAndTapRegion(stroke, stroke->GetPoints().GetCount());
        else
            DeleteCircleAndTapRegion();
    }
    if (m_pAnnotationCallback)
        m_pAnnotationCallback->OnErasePath(path, static_cast<int>(radius), erasedLoop, 0);
    if (CComPtr<IAnnotation4Base> feedback = stroke->GetDelayedEraseStroke())
        feedback->OnCreateButtonUp(context, at.X, at.Y, Zoom());
    if (IPageController* controller = Controller())
        controller->CleanupEraserMess(Zoom());

    ForgetContext(pointerId);
    if (m_pUtilities) {
        MarkBitmapChanged();
        m_pUtilities->RequestPageRedraw(nullptr, false);
    }
    return S_OK;
}

bool CEraserLayer::TapLoop(const CEraserContext& stroke, PointF at)
{
    const bool inTime = static_cast<DWORD>(MarkerTickCount() - m_dwRegionTick) <= kTapTimeMs;
    const bool hit = !m_regionCircleAndTap.IsEmpty() && m_regionCircleAndTap.IsVisible(at) && inTime;
    if (hit) {
        EraseBetweenPoints(m_ptLoopFirst, m_ptLoopLast, 0.5f * stroke.GetWidth(), false);
        CRect dirty(0, 0, 0, 0);
        if (IPageController* controller = Controller())
            controller->DoEraseRegionInForegroundList(m_regionCircleAndTap, &dirty);
        if (m_pUtilities) {
            MarkBitmapChanged();
            // A region made from a path has empty bounds; the whole-window redraw that ends the
            // release shows the erased loop.
            RectF bounds;
            m_regionCircleAndTap.GetBounds(&bounds);
            CRect area(static_cast<int>(bounds.X), static_cast<int>(bounds.Y),
                       static_cast<int>(bounds.X + bounds.Width), static_cast<int>(bounds.Y + bounds.Height));
            m_pUtilities->RequestPageRedraw(&area, false);
        }
    }
    DeleteCircleAndTapRegion();
    return hit;
}

void CEraserLayer::ForgetContext(short pointerId)
{
    CEraserContext* old = GetEraserContext(pointerId);
    if (!old)
        return;
    m_mapEraserContexts.RemoveKey(pointerId);
    delete old;
}

void CEraserLayer::EraseBetweenPoints(PointF a, PointF b, float r, bool circleAtStart)
{
    IPageController* controller = Controller();
    if (m_pUtilities)
        m_pUtilities->LockPageRedraw();
    CRect dirty(0, 0, 0, 0);
    if (controller && circleAtStart) {
        controller->DoEraseCircleInForegroundList(a, r, &dirty);
        RedrawDirty(dirty);
    }
    // Coincident ends make no band: its corners would divide by zero.
    const float lengthSquared = CalculateDistanceSquared(a, b);
    if (controller && lengthSquared > 0 && lengthSquared >= r * r) {
        PointF corners[4];
        FindAreaToErase(a, b, r, corners);
        controller->DoErasePolygonInForegroundList(corners, &dirty);
        RedrawDirty(dirty);
    }
    if (controller) {
        controller->DoEraseCircleInForegroundList(b, r, &dirty);
        RedrawDirty(dirty);
    }
    if (m_pUtilities) {
        CRect around = SquareAround(a, r);
        m_pUtilities->RequestPageRedraw(&around, false);
        around = SquareAround(b, r);
        m_pUtilities->RequestPageRedraw(&around, false);
        m_pUtilities->UnlockPageRedraw();
    }
}

void CEraserLayer::FindAreaToErase(PointF a, PointF b, float r, PointF* corners)
{
    const float dx = a.X - b.X, dy = a.Y - b.Y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float c = r * dy / length, d = r * dx / length;
    corners[0] = PointF(a.X + c, a.Y - d);
    corners[1] = PointF(a.X - c, a.Y + d);
    corners[2] = PointF(b.X - c, b.Y + d);
    corners[3] = PointF(b.X + c, b.Y - d);
}

void CEraserLayer::CreateCircleAndTapRegion(CEraserContext* stroke, unsigned count)
{
    m_regionCircleAndTap.MakeEmpty();
    const CAtlArray<PointF>& points = stroke->GetPoints();
    if (!count || count > points.GetCount())
        return;
    CAtlArray<PointF> polygon;
    polygon.SetCount(count + 1);
    for (unsigned i = 0; i < count; ++i)
        polygon[i] = points[i];
    polygon[count] = points[0];
    m_ptLoopFirst = points[0];
    m_ptLoopLast = points[count - 1];
    SDGraphicsPath loop;
    loop.AddPolygon(polygon.GetData(), static_cast<int>(count + 1));
    m_regionCircleAndTap.MakeRegionFromPath(&loop);
    m_dwRegionTick = MarkerTickCount();
}

void CEraserLayer::DeleteCircleAndTapRegion()
{
    m_dwRegionTick = 0;
    m_regionCircleAndTap.MakeEmpty();
}

float CEraserLayer::CalculateDistanceSquared(PointF& a, PointF& b)
{
    return CEraserContext::CalculateDistanceSquared(a, b);
}

void CEraserLayer::RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect)
{
    CPageLayer::RefreshBackingStore(context, rect);
    if (!context)
        return;
    const SDPen white(Color(0xFFFFFFFF), 3.0f);
    const SDPen black(Color(0xFF000000), 1.0f);
    POSITION position = m_mapEraserContexts.GetFirstPosition();
    while (position) {
        const CEraserContext* stroke = m_mapEraserContexts.GetNextValue(position);
        const float r = 0.5f * stroke->GetWidth(), d = 2 * r;
        const float left = stroke->GetLastPoint().X - r, top = stroke->GetLastPoint().Y - r;
        context->DrawEllipse(&white, left + 1, top + 1, d - 2, d - 2);
        context->DrawEllipse(&black, left, top, d, d);
        if (CComPtr<IAnnotation4Base> feedback = stroke->GetDelayedEraseStroke()) {
            feedback->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, Zoom());
            const SDHatchBrush hatch(kFeedbackHatch, Color(0xFF000000), Color(0xFFFFFFFF));
            context->FillEllipse(&hatch, left, top, d, d);
        }
    }
}

bool CEraserLayer::IsErasing(short pointerId)
{
    CEraserContext* stroke = GetEraserContext(pointerId);
    return stroke && stroke->GetPoints().GetCount() > 0;
}

bool CEraserLayer::IsAnnotating(short pointerId)
{
    return CPageLayer::IsAnnotating(pointerId);
}

void CEraserLayer::SetAnnotationCallback(IAnnotationCallbackLD* callback)
{
    m_pAnnotationCallback = callback;
    CPageLayer::SetAnnotationCallback(callback);
}

HRESULT CEraserLayer::InsertAnnotation(CAtlStringA xml, bool add)
{
    auto document = boost::make_shared<TiXmlDocument>();
    if (FAILED(TiXmlHelper::InitializeTiXmlDocumentFromText(document, xml.GetString())) || !document->RootElement())
        return E_FAIL;
    TiXmlElement* root = document->RootElement();
    if (CAtlStringA(root->Value()) != "erase")
        return CPageLayer::InsertAnnotation(xml, add);

    CAtlArray<PointF> points;
    CXMLAnnotationHelper::GetPointsAttributeFromNode(root, points);
    const int width = TiXmlHelper::LoadIntAttributeFromXmlElementWithDefault(root, "stroke-width", 0);
    const bool circleAndTap = TiXmlHelper::LoadBoolAttributeFromXmlElementWithDefault(root, "circleandtap", false);
    if (points.GetCount()) {
        CEraserContext replay;
        replay.StartEraserPoint(width, 0, points[0]);
        float left = points[0].X, top = points[0].Y, right = left, bottom = top;
        PointF segStart, segEnd;
        const unsigned count = points.GetCount();
        for (unsigned i = count == 1 ? 0 : 1; i < count; ++i) {
            if (!replay.AddEraserPoint(points[i], 0, segStart, segEnd))
                continue;
            EraseBetweenPoints(segStart, segEnd, static_cast<float>(width), false);
            left = std::min(left, segEnd.X), right = std::max(right, segEnd.X);
            top = std::min(top, segEnd.Y), bottom = std::max(bottom, segEnd.Y);
        }
        if (m_pUtilities) {
            if (IPageController* controller = Controller())
                controller->CleanupEraserMess(Zoom());
            MarkBitmapChanged();
            CRect box(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom));
            box.InflateRect(width, width);
            m_pUtilities->RequestPageRedraw(&box, false);
        }
    }
    if (m_pAnnotationCallback)
        m_pAnnotationCallback->OnErasePath(points, width, circleAndTap, 1);
    return S_OK;
}
