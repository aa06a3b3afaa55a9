// Placeholder bodies of the drop, listener, drawing and input operations until their own
// files land.
#include "CoAnnotationFlash.h"

HRESULT CoAnnotationFlash::DrawAnnotation(const SDGraphicsContextPtr&, RectF, bool, float) { return S_OK; }
HRESULT CoAnnotationFlash::DrawAnnotationSelectionStuff(const SDGraphicsContextPtr&, float, unsigned long, bool)
{
    return S_OK;
}
HITTEST CoAnnotationFlash::HitTestResizeHandles(PointF, float, unsigned long) { return HT_NOTHING; }
HITTEST CoAnnotationFlash::HitTestContextButton(PointF, float) { return HT_NOTHING; }
HITTEST CoAnnotationFlash::HitTestBody(PointF, float, unsigned long) { return HT_NOTHING; }
bool CoAnnotationFlash::isFlashAreaWaitingForDrop(CAtlString&, CZentaFilePathArray&) { return false; }
HRESULT CoAnnotationFlash::OnActivate(bool, tagPOINT, float) { return E_NOTIMPL; }
SDImagePtr CoAnnotationFlash::GetThumbnail() { return SDImagePtr(); }
HRESULT CoAnnotationFlash::OnLButtonDown(unsigned int, tagPOINT, float) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::OnLButtonUp(unsigned int, tagPOINT, float) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::OnMouseMove(unsigned int, tagPOINT, float) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::OnRButtonDown(unsigned int, tagPOINT, float) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::OnRButtonUp(unsigned int, tagPOINT, float) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::OnKeyDown(unsigned int, unsigned int) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::OnChar(tagPOINT, unsigned int) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::OnKeyUp(unsigned int, unsigned int) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::DrawGalleryThumbnail(const SDGraphicsContextPtr&) { return E_NOTIMPL; }
HRESULT CoAnnotationFlash::OnDragEnter(tag_QLK_DRAG_TYPE, const tagPOINT&, float) { return E_PENDING; }
HRESULT CoAnnotationFlash::OnDragOver(const tagPOINT&, float) { return E_PENDING; }
HRESULT CoAnnotationFlash::OnDragLeave() { return E_PENDING; }
HRESULT CoAnnotationFlash::OnDragDrop(tag_QLK_DRAG_TYPE, const CZentaFilePathArray&, const tagPOINT&, float)
{
    return E_PENDING;
}
bool CoAnnotationFlash::IsDragAndDropAware() { return m_dndSubscribed; }
bool CoAnnotationFlash::SupportsDnDType(tag_QLK_DRAG_TYPE) { return m_dndSubscribed; }
HRESULT CoAnnotationFlash::GetFlashScreenCapture(RectF, CZentaFilePath&, float) { return E_FAIL; }
void CoAnnotationFlash::OnFlashMessageHandler(int, CAtlString) {}
HRESULT CoAnnotationFlash::OnPenDown(tagPOINT, const CAtlString&, const CAtlString&, const CAtlString&,
                                     const CAtlString&, long, long, long, float)
{
    return S_OK;
}
HRESULT CoAnnotationFlash::OnPenUp(tagPOINT, long, long, long, float) { return S_OK; }
HRESULT CoAnnotationFlash::OnPenMove(tagPOINT, long, long, long, float) { return S_OK; }
HRESULT CoAnnotationFlash::OnPenSelect(const CAtlString&, const CAtlString&, const CAtlString&, const CAtlString&,
                                       const CAtlString&, long, long, long)
{
    return S_OK;
}
HRESULT CoAnnotationFlash::OnFlashEraser(long, long) { return S_OK; }
HRESULT CoAnnotationFlash::OnFlashNoTool(long, long) { return S_OK; }
void CoAnnotationFlash::OnSendDesktopBounds(int, RectF, RectF) {}
void CoAnnotationFlash::OnEnter() {}
void CoAnnotationFlash::OnLeave() {}
void CoAnnotationFlash::OnSelected() {}
void CoAnnotationFlash::OnUnselected() {}
void CoAnnotationFlash::OnWndTransparency(int, bool, bool) {}
void CoAnnotationFlash::addAnnotationFlashListeners() {}
void CoAnnotationFlash::removeAnnotationFlashListeners() {}
SDImagePtr CoAnnotationFlash::GetGenericFlashBMP() { return SDImagePtr(); }
void CoAnnotationFlash::OnLanguageChanged(const CAtlString&) {}
CAtlString CoAnnotationFlash::GetFlashTypeFromQLKDragType(tag_QLK_DRAG_TYPE) { return CAtlString(L"other"); }
HRESULT CoAnnotationFlash::DropFilesOnTarget(const CZentaFilePathArray&) { return E_PENDING; }
HRESULT CoAnnotationFlash::createAnnInfoForFlash(CZentaFilePath, CAtlString&, CAtlString&) { return E_NOTIMPL; }
void CoAnnotationFlash::DnDSubscribedListener(int, CAtlString) {}
void CoAnnotationFlash::DnDUnsubscribedListener(int, CAtlString) {}
void CoAnnotationFlash::OnAnnotateOverFlash(int, bool) {}
void CoAnnotationFlash::OnSmoothInk(int, bool) {}
void CoAnnotationFlash::OnPenSubscribe(const int&, const CAtlString&) {}
void CoAnnotationFlash::OnPenUnsubscribe(const int&, const CAtlString&) {}
void CoAnnotationFlash::OnWndSetTitle(int, CAtlString) {}
void CoAnnotationFlash::OnGetZoomRatio(int) {}
void CoAnnotationFlash::OnWndSetSize(int, int, int) {}
void CoAnnotationFlash::SetShowBorder(int, bool) {}
void CoAnnotationFlash::SetTitleBar(int, bool) {}
HRESULT CoAnnotationFlash::DrawAnnotationWithShiftedBorder(const SDGraphicsContextPtr&, float, unsigned long, bool)
{
    return S_OK;
}
void CoAnnotationFlash::DrawMoveRect(const SDGraphicsContextPtr&, float, bool) {}
void CoAnnotationFlash::DrawFlashTitle(const SDGraphicsContextPtr&, float, RectF) {}
RectF CoAnnotationFlash::CalculateMoveRect(float) { return RectF(); }
RectF CoAnnotationFlash::CalculateAltMoveRect(float) { return RectF(); }
bool CoAnnotationFlash::IsTitlebarOutOfPageScope(RectF) { return false; }
