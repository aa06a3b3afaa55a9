#include "CPageLayer.h"

CPageLayer::~CPageLayer()
{
    delete m_nextLayer;
}

bool CPageLayer::WantDragStart(tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->WantDragStart(point) : false;
}

HRESULT CPageLayer::OnLButtonDragStart(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                       tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->OnLButtonDragStart(pointerId, context, flags, point) : E_NOTIMPL;
}

void CPageLayer::RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect)
{
    if (m_nextLayer)
        m_nextLayer->RefreshBackingStore(context, rect);
}

HRESULT CPageLayer::OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                  tagPOINT point, CURSORACTION& action, SPECIAL_STATE state)
{
    return m_nextLayer ? m_nextLayer->OnLButtonDown(pointerId, context, flags, point, action, state) : E_NOTIMPL;
}

HRESULT CPageLayer::OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->OnLButtonUp(pointerId, context, flags, point) : E_NOTIMPL;
}

bool CPageLayer::IsAnnotating(short pointerId)
{
    return m_nextLayer ? m_nextLayer->IsAnnotating(pointerId) : false;
}

bool CPageLayer::IsErasing(short pointerId)
{
    return m_nextLayer ? m_nextLayer->IsErasing(pointerId) : false;
}

bool CPageLayer::IsAnnotatingSimpleInk(int board)
{
    return m_nextLayer ? m_nextLayer->IsAnnotatingSimpleInk(board) : false;
}

HRESULT CPageLayer::OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->OnMouseMove(pointerId, context, flags, point) : E_NOTIMPL;
}

HRESULT CPageLayer::OnDoubleClick(tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->OnDoubleClick(point) : E_NOTIMPL;
}

HRESULT CPageLayer::OnRButtonDown(unsigned int flags, tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->OnRButtonDown(flags, point) : E_NOTIMPL;
}

HRESULT CPageLayer::OnRButtonUp(unsigned int flags, tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->OnRButtonUp(flags, point) : E_NOTIMPL;
}

HRESULT CPageLayer::RightClickHitTest(tagPOINT point, bool* hit)
{
    return m_nextLayer ? m_nextLayer->RightClickHitTest(point, hit) : E_NOTIMPL;
}

HRESULT CPageLayer::OnDragEnter(CSize size, bool copy, bool own, tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->OnDragEnter(size, copy, own, point) : S_OK;
}

HRESULT CPageLayer::HandleDropOfMyOwnData(bool copy, tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->HandleDropOfMyOwnData(copy, point) : S_OK;
}

HRESULT CPageLayer::OnDragLeave()
{
    return m_nextLayer ? m_nextLayer->OnDragLeave() : S_OK;
}

HRESULT CPageLayer::OnDragOver(bool copy, bool own, tagPOINT point)
{
    return m_nextLayer ? m_nextLayer->OnDragOver(copy, own, point) : S_OK;
}

unsigned CPageLayer::GetSelectedAnnotationCount()
{
    return m_nextLayer ? m_nextLayer->GetSelectedAnnotationCount() : 0;
}

bool CPageLayer::IsLockedSelection()
{
    return m_nextLayer ? m_nextLayer->IsLockedSelection() : false;
}

HRESULT CPageLayer::GetSelectedItemsProperty(CAnnProp* property)
{
    return m_nextLayer ? m_nextLayer->GetSelectedItemsProperty(property) : E_NOTIMPL;
}

HRESULT CPageLayer::SetSelectedImageBackgroundTransparent(const CAnnProp& property)
{
    return m_nextLayer ? m_nextLayer->SetSelectedImageBackgroundTransparent(property) : E_NOTIMPL;
}

HRESULT CPageLayer::PutSelectedItemsProperty(const CAnnProp& property)
{
    return m_nextLayer ? m_nextLayer->PutSelectedItemsProperty(property) : E_NOTIMPL;
}

HRESULT CPageLayer::PutSelectedItemsProperties(CAtlArray<CAnnProp*, CElementTraits<CAnnProp*>>& properties)
{
    return m_nextLayer ? m_nextLayer->PutSelectedItemsProperties(properties) : E_NOTIMPL;
}

HRESULT CPageLayer::OnDelete()
{
    return m_nextLayer ? m_nextLayer->OnDelete() : E_NOTIMPL;
}

HRESULT CPageLayer::SelectAll()
{
    return m_nextLayer ? m_nextLayer->SelectAll() : E_NOTIMPL;
}

HRESULT CPageLayer::OnKeyDown(unsigned int key, unsigned int flags)
{
    return m_nextLayer ? m_nextLayer->OnKeyDown(key, flags) : E_NOTIMPL;
}

HRESULT CPageLayer::OnKeyUp(unsigned int key, unsigned int flags)
{
    return m_nextLayer ? m_nextLayer->OnKeyUp(key, flags) : E_NOTIMPL;
}

HRESULT CPageLayer::OnAppActive(bool active)
{
    return m_nextLayer ? m_nextLayer->OnAppActive(active) : E_NOTIMPL;
}

HRESULT CPageLayer::CreateFromChar(tagPOINT point, unsigned int character)
{
    return m_nextLayer ? m_nextLayer->CreateFromChar(point, character) : E_NOTIMPL;
}

HRESULT CPageLayer::OnOverrideUndo()
{
    return m_nextLayer ? m_nextLayer->OnOverrideUndo() : S_OK;
}

HRESULT CPageLayer::OnOverrideRedo()
{
    return m_nextLayer ? m_nextLayer->OnOverrideRedo() : S_OK;
}

HRESULT CPageLayer::OnOverrideCanUndo()
{
    return m_nextLayer ? m_nextLayer->OnOverrideCanUndo() : S_OK;
}

HRESULT CPageLayer::OnOverrideCanRedo()
{
    return m_nextLayer ? m_nextLayer->OnOverrideCanRedo() : S_OK;
}

HRESULT CPageLayer::OnSetCurrentToolXML(int board, CAtlStringA toolXml, int pointerId, bool bellagonBoard)
{
    return m_nextLayer ? m_nextLayer->OnSetCurrentToolXML(board, toolXml, pointerId, bellagonBoard) : S_OK;
}

HRESULT CPageLayer::InsertAnnotation(CAtlStringA xml, bool add)
{
    return m_nextLayer ? m_nextLayer->InsertAnnotation(xml, add) : S_OK;
}

HRESULT CPageLayer::RemoveAnnotation(unsigned long id)
{
    return m_nextLayer ? m_nextLayer->RemoveAnnotation(id) : S_OK;
}

void CPageLayer::SetAnnotationCallback(IAnnotationCallbackLD* callback)
{
    if (m_nextLayer)
        m_nextLayer->SetAnnotationCallback(callback);
}

bool CPageLayer::TerminateAnnotationCreation(short pointerId)
{
    return m_nextLayer ? m_nextLayer->TerminateAnnotationCreation(pointerId) : false;
}

void CPageLayer::PrepareToolsForInputStream(int board, int pointerId)
{
    if (m_nextLayer)
        m_nextLayer->PrepareToolsForInputStream(board, pointerId);
}

void CPageLayer::PrepareToolsForKavioInputStream(int board, int pointerId)
{
    if (m_nextLayer)
        m_nextLayer->PrepareToolsForKavioInputStream(board, pointerId);
}
