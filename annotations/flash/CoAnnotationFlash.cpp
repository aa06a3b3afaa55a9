#include "CoAnnotationFlash.h"

#include <cmath>

#include "CAnnProp.h"
#include "CDirectoryManipulator.h"
#include "CFileManipulator.h"
#include "FlashContainerBinding.h"
#include "IAnnotationResource.h"
#include "IZENTAXMLWriter.h"
#include "ITempFileManager.h"
#include "TiXmlHelper.h"
#include "tinyxml.h"

bool bBinderCallsFlashPlugin_g = false;
bool CoAnnotationFlash::m_bShowFlashUpgradeMsg = true;

namespace {

// The first 16 bits of a point packed into a message parameter.
constexpr long kLowWordMask = 0xFFFF;

}  // namespace

void DeleteAnnPropArray(CAtlArray<CAnnProp*>& properties)
{
    for (unsigned i = 0; i < properties.GetCount(); ++i)
        delete properties[i];
    properties.RemoveAll();
}

CoAnnotationFlash::CoAnnotationFlash(ITempFileManager* manager, ANNOTATION_TYPE type)
    : CAnnotationBase(manager), m_type(type)
{
    static int id = 0;
    m_flashId = id++;
    for (int& handle : m_listenerHandles)
        handle = -1;
    // Without a private temporary folder there is no drop folder (never one in the working folder).
    if (!CZentaDirectoryPath::GetTempDirectoryPath().IsEmptyPath()) {
        m_dropFolder = CZentaDirectoryPath::GetZENTADirectoryPath();
        m_dropFolder.AddDirectoryToPath(L"FlashTemp");
    }
}

CoAnnotationFlash::~CoAnnotationFlash()
{
    UnhookControls();
    if (m_flash) {
        m_flash->SetParentInvalid();
        delete m_flash;
        m_flash = nullptr;
    }
    m_redrawAdvise = nullptr;
    m_dndSubscribed = false;
}

HRESULT CoAnnotationFlash::QueryInterface(const _GUID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    void* face = nullptr;
    if (iid == UUID_IAnnotation4Base || iid == IID_IUnknown)
        face = static_cast<IAnnotation4Base*>(this);
    else if (iid == UUID_IAnnotation4ActiveContent)
        face = static_cast<IAnnotation4ActiveContent*>(this);
    else if (iid == UUID_IFileBasedAnnotation)
        face = static_cast<IFileBasedAnnotation*>(this);
    else if (iid == UUID_IFlashAnnotation)
        face = static_cast<IFlashAnnotation*>(this);
    else if (iid == UUID_IDropTargetAnnotation)
        face = static_cast<IDropTargetAnnotation*>(this);
    *out = face;
    if (!face)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CoAnnotationFlash::AddRef()
{
    return CAnnotationBase::AddRef();
}

ULONG CoAnnotationFlash::Release()
{
    return CAnnotationBase::Release();
}

ANNOTATION_TYPE CoAnnotationFlash::GetAnnotationType()
{
    return m_type;
}

// ---- container binding ----

HRESULT CoAnnotationFlash::CreateFlashPlugin()
{
    bool playerMissing = true;
    if (m_flash)
        playerMissing = !m_flash->IsFlashInstalled(kRequiredFlashPlayerVersion);
    else
        m_flash = CreateFlashCtrl(static_cast<IFlashAnnotation*>(this), playerMissing);
    if (playerMissing && !bBinderCallsFlashPlugin_g) {
        DisplayUpgradeFlashMsg();
        return E_FAIL;
    }
    return S_OK;
}

void CoAnnotationFlash::DisplayUpgradeFlashMsg()
{
    if (pAnnotationResource_G && m_bShowFlashUpgradeMsg)
        pAnnotationResource_G->ShowFlashUpgradeMessage();
    m_bShowFlashUpgradeMsg = false;
}

HRESULT CoAnnotationFlash::HookUpControls(IAppWindowInformation* window)
{
    if (m_controlsHooked)
        return S_OK;
    if (!m_flash)
        return E_FAIL;
    m_appWindowInfo = window;
    CSize size(0, 0);
    m_flash->HookupFlashControl(m_contentPath, size, window, BoundingRect());
    m_controlsHooked = true;
    addAnnotationFlashListeners();
    return S_OK;
}

HRESULT CoAnnotationFlash::UnhookControls()
{
    removeAnnotationFlashListeners();
    m_controlsHooked = false;
    if (!m_flash)
        return S_OK;
    m_flash->PauseFlashControl();
    m_flash->UnhookFlashControl();
    return S_OK;
}

HRESULT CoAnnotationFlash::PauseFlashControls()
{
    if (!m_flash)
        return E_FAIL;
    m_flash->PauseFlashControl();
    return S_OK;
}

void CoAnnotationFlash::UpdateFlashBitmap()
{
    if (!m_flash)
        return;
    m_flash->PauseFlashControl();
    m_flash->ResumeFlashControl();
}

long CoAnnotationFlash::PackPoint(long x, long y)
{
    return static_cast<long>((static_cast<unsigned long>(y) << 16) | (static_cast<unsigned long>(x) & kLowWordMask));
}

HRESULT CoAnnotationFlash::SendWindowMessage(unsigned int message, unsigned int wParam, long lParam)
{
    if (!m_flash)
        return E_FAIL;
    m_flash->OnFlashWindowMessage(message, wParam, lParam);
    return S_OK;
}

HRESULT CoAnnotationFlash::IssueFlashCommand(eFlashCmd command)
{
    if (!m_flash)
        return E_FAIL;
    switch (command) {
    case FLASH_CMD_MENU:
        m_flash->OnFlashWindowMessage(0x204, 2, PackPoint(300, 300));
        m_flash->ShowFlashMenu();
        break;
    case FLASH_CMD_PAUSE: m_flash->PauseFlashControl(); break;
    case FLASH_CMD_PLAY: m_flash->Play(); break;
    case FLASH_CMD_REWIND: m_flash->Rewind(); break;
    case FLASH_CMD_STEPFORWARD: m_flash->StepForward(); break;
    case FLASH_CMD_STEPBACK: m_flash->StepBack(); break;
    case FLASH_CMD_LOOP: m_flash->Loop(); break;
    case FLASH_CMD_RESUME: m_flash->ResumeFlashControl(); break;
    case FLASH_CMD_ACTIVATE: m_flash->SetActive(true); break;
    case FLASH_CMD_DEACTIVATE: m_flash->SetActive(false); break;
    default: break;
    }
    return S_OK;
}

void CoAnnotationFlash::HideBitmap()
{
    if (m_flash)
        m_flash->HideBitmap();
}

void CoAnnotationFlash::DisplayBitmap(float zoom, bool resize)
{
    if (m_flash)
        m_flash->DisplayBitmap(zoom, resize);
}

HRESULT CoAnnotationFlash::RegisterRedrawAdvise(IRedrawAdvise* sink)
{
    m_redrawAdvise = sink;
    return S_OK;
}

HRESULT CoAnnotationFlash::AdviseInvalidateRect(const tagRECT*, bool)
{
    if (m_redrawAdvise)
        m_redrawAdvise->RequestRedraw(m_annotationId);
    return S_OK;
}

void CoAnnotationFlash::GoingOutOfScope()
{
    RegisterRedrawAdvise(nullptr);
}

int CoAnnotationFlash::GetEnhancedFlashID() { return m_flashId; }
bool CoAnnotationFlash::IsTransparent() { return m_transparent; }
bool CoAnnotationFlash::IsDirty() { return m_dirty; }
bool CoAnnotationFlash::AcceptsPenInput() { return m_penSubscribed; }
bool CoAnnotationFlash::IsEventConsumed() { return m_eventConsumed; }
void CoAnnotationFlash::ResetEventConsumedToFalse() { m_eventConsumed = false; }
void CoAnnotationFlash::SetDirtyToFalse() { m_dirty = false; }
void CoAnnotationFlash::SetPersistenceRegisteredToTrue() {}
HRESULT CoAnnotationFlash::CreateCopyOfTempFile(CZentaFilePath*) { return E_NOTIMPL; }

void CoAnnotationFlash::MarkDirty()
{
    if (!m_dirty && m_dirtyMarkingAllowed)
        m_dirty = true;
}

// ---- content file and resources ----

CZentaFilePath CoAnnotationFlash::GetTempFilePath()
{
    if (!m_tempFileManager)
        return CZentaFilePath();
    return m_tempFileManager->GetFilePath(m_contentReference);
}

HRESULT CoAnnotationFlash::getTempDir(CZentaDirectoryPath* folder)
{
    if (!folder)
        return E_POINTER;
    *folder = GetContentFolder();
    return S_OK;
}

CZentaDirectoryPath CoAnnotationFlash::GetContentFolder() const
{
    return m_contentPath.IsEmptyPath() ? CZentaDirectoryPath() : m_contentPath.GetDirectoryPath();
}

CZentaDirectoryPath CoAnnotationFlash::GetResourceFolder() const
{
    if (m_contentPath.IsEmptyPath())
        return CZentaDirectoryPath();
    CZentaDirectoryPath folder = GetContentFolder();
    folder.AddDirectoryToPath(m_resourceFolderName);
    return folder;
}

bool CoAnnotationFlash::HaveSavedData()
{
    return !m_persistence.IsEmpty();
}

bool CoAnnotationFlash::GetRestoreData(CAtlString& state, CAtlString& resources)
{
    m_dirtyMarkingAllowed = true;
    state.Empty();
    if (m_persistence.IsEmpty() && m_resources.IsEmpty())
        return false;
    state = m_persistence;
    resources = GetResourceXML();
    return true;
}

int CoAnnotationFlash::StorePersistanceData(const CAtlString& state, const CAtlString& resources)
{
    m_persistence = state;
    CleanupResourceFolder(resources);
    return 1;
}

CAtlString CoAnnotationFlash::GetResourceXML()
{
    IZENTAXMLWriter* writer = nullptr;
    if (FAILED(IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer)) || !writer)
        return CAtlString();
    m_resources.ToXML(writer, m_resourceFolderName);
    const CAtlString text(writer->get_output());
    writer->Release();
    return text;
}

HRESULT CoAnnotationFlash::CleanupResourceFolder(CAtlString resources)
{
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
    const CAtlStringA text(resources);
    if (SUCCEEDED(TiXmlHelper::InitializeTiXmlDocumentFromText(document, text.GetString())))
        m_resources.FromXML(document->FirstChildElement(), GetContentFolder());
    // Without a content file there is no resource folder to clean (never the working folder).
    const CZentaDirectoryPath folder = GetResourceFolder();
    if (!folder.IsEmptyPath() && folder.DirectoryExists()) {
        CZentaFilePathArray files;
        folder.FindFilesInDirectory(L"*", files);
        for (unsigned i = 0; i < files.GetCount(); ++i)
            if (!m_resources.HasPath(files[i]))
                CFileManipulator::DeleteFile(files[i]);
    }
    if (!m_dropFolder.IsEmptyPath() && m_dropFolder.DirectoryExists())
        CDirectoryManipulator::RemoveAllFilesAndSubDirectories(m_dropFolder);
    return S_OK;
}

HRESULT CoAnnotationFlash::DoSaveData()
{
    if (m_flash)
        m_flash->OnWriteState();
    return S_OK;
}

// ---- geometry ----

void CoAnnotationFlash::MovieScale(float scale, bool noScale, float& fx, float& fy) const
{
    if (noScale) {
        fx = fy = scale;
        return;
    }
    // A movie without a size is taken at the annotation's own size.
    fx = m_movieSize.cx > 0 ? m_rawRect.Width / float(m_movieSize.cx) : 1.0f;
    fy = m_movieSize.cy > 0 ? m_rawRect.Height / float(m_movieSize.cy) : 1.0f;
}

PointF CoAnnotationFlash::ConvertDocPointToFlashCoordinate(tagPOINT p, float s)
{
    const RectF r = BoundingRect();
    PointF q(float(p.x) * s, float(p.y) * s);
    const PointF pivot(s * r.X + s * r.Width / 2, s * r.Y + s * r.Height / 2);
    UntransformAroundPoint(q, pivot);
    return PointF(q.X - s * r.X, q.Y - s * r.Y);
}

PointF CoAnnotationFlash::ConvertDocPointToFlashLocalCoordinate(tagPOINT p, float s)
{
    const RectF r = BoundingRect();
    PointF q(float(p.x), float(p.y));
    UntransformAroundPoint(q, PointF(r.X + r.Width / 2, r.Y + r.Height / 2));
    float fx = 1, fy = 1;
    MovieScale(s, m_flash && m_flash->IsScaleModeSetToNoScale(), fx, fy);
    if (fx == 0)
        fx = 1;
    if (fy == 0)
        fy = 1;
    return PointF((q.X - r.X) / fx, (q.Y - r.Y) / fy);
}

PointF CoAnnotationFlash::ConvertFlashPointToDocPoint(float x, float y, float s, bool absolute)
{
    const RectF r = BoundingRect();
    float fx = 1, fy = 1;
    MovieScale(s, m_flash && m_flash->IsScaleModeSetToNoScale(), fx, fy);
    PointF q(fx * x, fy * y);
    if (absolute) {
        TransformAroundPoint(q, PointF(r.Width / 2, r.Height / 2));
        q.X += r.X;
        q.Y += r.Y;
    }
    return q;
}

HRESULT CoAnnotationFlash::put_RawPosition(RectF rect)
{
    return put_RawPosition(rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height);
}

HRESULT CoAnnotationFlash::put_RawPosition(float left, float top, float right, float bottom)
{
    float l = 0, t = 0, r = 0, b = 0;
    CAnnotationBase::get_RawPosition(&l, &t, &r, &b);
    if (l == left && t == top && r == right && b == bottom) {
        CAnnotationBase::put_RawPosition(left, top, right, bottom);
        return S_OK;
    }
    CAnnotationBase::put_RawPosition(left, top, right, bottom);
    if (m_flash)
        m_flash->ForceInternalInvalidate(BoundingRect());
    if (m_redrawAdvise)
        m_redrawAdvise->RequestRedraw(m_annotationId);
    return S_OK;
}

HRESULT CoAnnotationFlash::OffsetBoundingRect(float dx, float dy)
{
    const HRESULT hr = CAnnotationBase::OffsetBoundingRect(dx, dy);
    if (m_flash)
        m_flash->RespondToMove(BoundingRect());
    return hr;
}

HRESULT CoAnnotationFlash::PositionHandle(HITTEST handle, float scale, int x, int y, bool proportional, float* out)
{
    HRESULT hr = S_OK;
    if (handle != HT_ROTATE)
        hr = CAnnotationBase::PositionHandle(handle, scale, x, y, proportional, out);
    if (m_flash)
        m_flash->RespondToMove(BoundingRect());
    return hr;
}

void CoAnnotationFlash::moveResizeHandleByDistance(PointF& out, PointF delta, float scale)
{
    CAnnotationBase::moveResizeHandleByDistance(out, delta, scale);
}

void CoAnnotationFlash::AdjustSelectionRectToBoundingRect(RectF& rect, float)
{
    const float m = m_selectionMargin;
    rect = RectF(rect.X + m, rect.Y + m, rect.Width - 2 * m, rect.Height - 2 * m);
    if (m_flash)
        m_flash->ResizeInternalFlashControlToScreenPixels(
            CSize(int(m_zoom * m_rawRect.Width), int(m_zoom * m_rawRect.Height)));
}

void CoAnnotationFlash::AdjustBoundingRectToSelectionRect(RectF& rect, float)
{
    const float m = m_selectionMargin;
    rect = RectF(rect.X - m, rect.Y - m, rect.Width + 2 * m, rect.Height + 2 * m);
    if (m_flash)
        m_flash->ResizeInternalFlashControlToScreenPixels(
            CSize(int(m_zoom * m_rawRect.Width), int(m_zoom * m_rawRect.Height)));
}

tagRECT CoAnnotationFlash::get_RedrawRect(bool withHandles, float scale)
{
    tagRECT r = CAnnotationBase::get_RedrawRect(withHandles, scale);
    const long grow = scale != 0 ? long(16.0f / scale) : 16;
    r.left -= grow;
    r.top -= grow;
    r.right += grow;
    r.bottom += grow;
    return r;
}

bool CoAnnotationFlash::IsPixelTransparent(tagPOINT p)
{
    if (!m_flash)
        return false;
    const PointF q = ConvertDocPointToFlashCoordinate(p, m_zoom);
    if (q.X < 0 || q.Y < 0)
        return false;
    return m_flash->IsPixelTransparent(q);
}

bool CoAnnotationFlash::IsClickThrough(PointF p)
{
    if (!m_clickThrough || !IsTransparent())
        return false;
    tagPOINT q;
    q.x = long(p.X);
    q.y = long(p.Y);
    return IsPixelTransparent(q);
}

// ---- properties ----

HRESULT CoAnnotationFlash::GetProperty(CAnnProp* property)
{
    if (!property)
        return E_POINTER;
    auto* text = dynamic_cast<CStringProp*>(property);
    auto* flag = dynamic_cast<CBoolProp*>(property);
    const auto linkPath = [&](const CAtlStringA& link) -> HRESULT {
        if (link.GetLength() == 0)
            return S_OK;
        if (!text)
            return E_INVALIDARG;
        // Without a content file the link stays as written (never a path from the root).
        const CAtlString written(link);
        text->m_value = m_contentPath.IsEmptyPath()
                            ? written
                            : m_contentPath.GetDirectoryPath().CreateFilePath(written).GetFilePathString();
        return S_OK;
    };
    switch (property->GetID()) {
    case 14:
        if (!flag)
            return E_INVALIDARG;
        flag->m_value = true;
        return S_OK;
    case 37:
        if (!text || m_contentReference.IsEmpty())
            return E_INVALIDARG;
        text->m_value = m_contentReference;
        return S_OK;
    case 39:
        if (!text)
            return E_INVALIDARG;
        text->m_value = m_contentPath.GetFilePathString();
        return S_OK;
    case 41: return linkPath(m_about);
    case 42: return linkPath(m_help);
    case 43:
    case 44:
        if (!flag)
            return E_INVALIDARG;
        if (!m_flash)
            return E_FAIL;
        flag->m_value = property->GetID() == 43 ? m_flash->IsPlaying() : m_flash->IsLooping();
        return S_OK;
    case 47:
        if (!flag)
            return E_INVALIDARG;
        flag->m_value = m_dirty;
        return S_OK;
    default: return CAnnotationBase::GetProperty(property);
    }
}

HRESULT CoAnnotationFlash::PutProperty(const CAnnProp& property)
{
    switch (property.GetID()) {
    case 14:
    case 40: return S_OK;
    case 47: {
        const auto* flag = dynamic_cast<const CBoolProp*>(&property);
        if (!flag)
            return E_INVALIDARG;
        if (m_dirtyMarkingAllowed)
            m_dirty = flag->m_value;
        return S_OK;
    }
    default: return CAnnotationBase::PutProperty(property);
    }
}
