#include "CLayeredDisplay.h"

#include <cstdlib>

#include "CAnnotationCreationLayer.h"
#include "CPageLayer.h"
#include "IPageController.h"
#include "IPageParent.h"
#include "SDGraphicsContext.h"

namespace {

// Moves of this sum of coordinate differences or less from the last point are dropped.
constexpr long long kNearDistance = 2;
// The same once the input lags by kFarLagMs or more.
constexpr long long kFarDistance = 200;
constexpr unsigned long kReleaseLockBelowMs = 5;
constexpr unsigned long kTakeLockFromMs = 10;
constexpr unsigned long kFarLagMs = 15;

}  // namespace

ILayeredDisplay* CreateLayeredDisplay()
{
    return new CLayeredDisplay();
}

CLayeredDisplay::CLayeredDisplay() = default;

CLayeredDisplay::~CLayeredDisplay()
{
    delete m_firstLayer;
}

void CLayeredDisplay::Delete()
{
    delete this;
}

HRESULT CLayeredDisplay::Initialize(IPageController* controller, IPageModel* model, IPageParent* parent)
{
    m_pageController = controller;
    m_pageModel = model;
    m_pageParent = parent;
    return S_OK;
}

void CLayeredDisplay::SetPageParent(IPageParent* parent)
{
    m_pageParent = parent;
    if (m_pageController)
        m_pageController->SetPageParent(parent);
}

void CLayeredDisplay::AddLayer(CPageLayer* layer)
{
    if (!layer)
        return;
    layer->SetUtilities(this);
    layer->SetNextLayer(m_firstLayer);
    m_firstLayer = layer;
}

HRESULT CLayeredDisplay::EnableLayer(LAYERTYPE type, bool enable)
{
    bool found = false;
    for (CPageLayer* layer = m_firstLayer; layer; layer = layer->GetNextLayer()) {
        if (layer->GetLayerType() == type) {
            layer->EnableLayer(enable);
            found = true;
        }
    }
    return found ? S_OK : E_FAIL;
}

void CLayeredDisplay::SetSmoothing(const SDGraphicsContextPtr& context)
{
    if (context)
        context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
}

void CLayeredDisplay::DrawLayer(const SDGraphicsContextPtr& context, CRect rect)
{
    if (!context)
        return;
    SetSmoothing(context);
    context->SetClip(RectF(float(rect.left), float(rect.top), float(rect.right - rect.left),
                           float(rect.bottom - rect.top)),
                     SDCombineModeReplace);
    if (m_firstLayer)
        m_firstLayer->RefreshBackingStore(context, rect);
    context->ResetTransform();
}

bool CLayeredDisplay::BoardHasToolUp(int board)
{
    auto* creation = dynamic_cast<CAnnotationCreationLayer*>(m_firstLayer);
    return creation && creation->BoardHasToolUp(board);
}

tagPOINT CLayeredDisplay::GetLastPoint(short pointerId) const
{
    const auto found = m_lastPoints.find(pointerId);
    return found == m_lastPoints.end() ? tagPOINT{0, 0} : found->second;
}

long long CLayeredDisplay::EstimateDistanceMoved(short pointerId, tagPOINT point) const
{
    const tagPOINT last = GetLastPoint(pointerId);
    return std::llabs((long long)point.x - last.x) + std::llabs((long long)point.y - last.y);
}

bool CLayeredDisplay::ShouldFilterPoint(short pointerId, tagPOINT point, unsigned long lagMs)
{
    if (lagMs < kReleaseLockBelowMs)
        RemoveRedrawLock();
    else if (lagMs >= kTakeLockFromMs)
        AddRedrawLock();
    const long long limit = lagMs >= kFarLagMs ? kFarDistance : kNearDistance;
    if (EstimateDistanceMoved(pointerId, point) <= limit)
        return true;
    m_lastPoints[pointerId] = point;
    return false;
}

bool CLayeredDisplay::AddRedrawLock()
{
    if (m_holdsOwnLock)
        return false;
    LockPageRedraw();
    m_holdsOwnLock = true;
    return true;
}

bool CLayeredDisplay::RemoveRedrawLock()
{
    if (!m_holdsOwnLock)
        return false;
    m_holdsOwnLock = false;
    UnlockPageRedraw();
    return true;
}

HRESULT CLayeredDisplay::OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned flags,
                                       tagPOINT point, CURSORACTION& action, SPECIAL_STATE state)
{
    action = CURSORACTION_NONE;
    m_lastPoints[pointerId] = point;
    SetSmoothing(context);
    return m_firstLayer ? m_firstLayer->OnLButtonDown(pointerId, context, flags, point, action, state) : E_NOTIMPL;
}

HRESULT CLayeredDisplay::OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned flags,
                                     tagPOINT point, unsigned long lagMs)
{
    if (ShouldFilterPoint(pointerId, point, lagMs))
        return S_OK;
    SetSmoothing(context);
    return m_firstLayer ? m_firstLayer->OnMouseMove(pointerId, context, flags, point) : E_NOTIMPL;
}

HRESULT CLayeredDisplay::OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned flags,
                                     tagPOINT point)
{
    RemoveRedrawLock();
    SetSmoothing(context);
    return m_firstLayer ? m_firstLayer->OnLButtonUp(pointerId, context, flags, point) : E_NOTIMPL;
}

HRESULT CLayeredDisplay::OnRButtonDown(unsigned flags, tagPOINT point)
{
    return m_firstLayer ? m_firstLayer->OnRButtonDown(flags, point) : E_NOTIMPL;
}

HRESULT CLayeredDisplay::OnRButtonUp(unsigned flags, tagPOINT point)
{
    return m_firstLayer ? m_firstLayer->OnRButtonUp(flags, point) : E_NOTIMPL;
}

bool CLayeredDisplay::IsAnnotatingSimpleInk(int board)
{
    return m_firstLayer && m_firstLayer->IsAnnotatingSimpleInk(board);
}

bool CLayeredDisplay::IsAnnotating(short pointerId)
{
    return m_firstLayer && m_firstLayer->IsAnnotating(pointerId);
}

bool CLayeredDisplay::IsErasing(short pointerId)
{
    return m_firstLayer && m_firstLayer->IsErasing(pointerId);
}

void CLayeredDisplay::SetAnnotationCallback(IAnnotationCallbackLD* callback)
{
    if (m_firstLayer)
        m_firstLayer->SetAnnotationCallback(callback);
}

HRESULT CLayeredDisplay::SetCurrentToolXML(int board, CAtlStringA toolXml, int pointerId, bool bellagonBoard)
{
    return m_firstLayer ? m_firstLayer->OnSetCurrentToolXML(board, toolXml, pointerId, bellagonBoard) : S_OK;
}

HRESULT CLayeredDisplay::InsertAnnotation(CAtlStringA xml, bool add)
{
    return m_firstLayer ? m_firstLayer->InsertAnnotation(xml, add) : E_FAIL;
}

HRESULT CLayeredDisplay::RemoveAnnotation(unsigned long id)
{
    return m_firstLayer ? m_firstLayer->RemoveAnnotation(id) : E_FAIL;
}

bool CLayeredDisplay::TerminateAnnotationCreation(short pointerId)
{
    return m_firstLayer && m_firstLayer->TerminateAnnotationCreation(pointerId);
}

void CLayeredDisplay::PrepareToolsForInputStream(int board, int pointerId)
{
    if (m_firstLayer)
        m_firstLayer->PrepareToolsForInputStream(board, pointerId);
}

void CLayeredDisplay::PrepareToolsForKavioInputStream(int board, int pointerId)
{
    if (m_firstLayer)
        m_firstLayer->PrepareToolsForKavioInputStream(board, pointerId);
}

bool CLayeredDisplay::DidBitmapChange()
{
    return m_bitmapChanged;
}

CRect* CLayeredDisplay::GetRedrawRect()
{
    return &m_redrawRect;
}

void CLayeredDisplay::BitmapChanged(bool changed, CRect* rect)
{
    m_bitmapChanged = changed;
    if (rect)
        m_redrawRect.UnionRect(&m_redrawRect, rect);
}

float CLayeredDisplay::GetRawZoom()
{
    return m_rawZoom;
}

IPageController* CLayeredDisplay::GetPageController()
{
    return m_pageController;
}

IPageModel* CLayeredDisplay::GetPageModel()
{
    return m_pageModel;
}

void CLayeredDisplay::RequestPageRedraw(CRect* rect, bool fast)
{
    if (m_lockCount != 0) {
        if (rect)
            m_pendingRect.UnionRect(&m_pendingRect, rect);
        else
            m_fullRedrawPending = true;
        return;
    }
    if (!m_pageParent)
        return;
    if (rect && !m_fullRedrawPending) {
        if (!m_pendingRect.IsRectEmpty())
            rect->UnionRect(rect, &m_pendingRect);
        m_pageParent->OnPageCallbackRefreshScreen(rect, fast);
        return;
    }
    m_pageParent->OnPageCallbackRefreshScreen(nullptr, false);
    m_pendingRect.SetRectEmpty();
    m_fullRedrawPending = false;
}

int CLayeredDisplay::LockPageRedraw()
{
    if (m_lockCount == 0)
        m_pendingRect.SetRectEmpty();
    return ++m_lockCount;
}

void CLayeredDisplay::UnlockPageRedraw()
{
    // An unlock without a lock leaves the count at 0, so that repaints go on.
    if (m_lockCount == 0 || --m_lockCount != 0)
        return;
    // A whole page asked for meanwhile is repainted now even with no rectangle pending; left for
    // a later request, it would wait for input that may never come.
    if (m_pendingRect.IsRectEmpty() && !m_fullRedrawPending)
        return;
    CRect pending = m_pendingRect;
    RequestPageRedraw(&pending, false);
    m_pendingRect.SetRectEmpty();
}
