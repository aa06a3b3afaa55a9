// Drops onto the content, the waiting drop, the drop descriptions, and the listeners that host
// components call back.
#include <boost/bind/bind.hpp>

#include "CAnnotationArray.h"
#include "CDirectoryManipulator.h"
#include "CFileManipulator.h"
#include "CGalleryItemFileHelper.h"
#include "CoAnnotationFlash.h"
#include "FlashHostComponents.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "PathHelpers.h"
#include "SDImage.h"
#include "ZentaDrawImageHelper.h"

namespace {

// Listener handle slots, in registration order.
enum FlashListenerSlot : int {
    kSlotDnDSubscribed = 0,
    kSlotDnDUnsubscribed,
    kSlotAnnotateOver,
    kSlotSmoothInk,
    kSlotPenSubscribe,
    kSlotPenUnsubscribe,
    kSlotSetTitle,
    kSlotTransparency,
    kSlotGetZoomRatio,
    kSlotSetSize,
    kSlotShowBorder,
    kSlotTitleBar,
};

// The page width that a resized annotation is kept within.
constexpr float kFlashPageWidth = 800.0f;

bool IsDropTypeIdle(const CAtlString& type) { return type == L"none" || type == L"init"; }

// "<resource folder name>/<file name>" as UTF-8, for the description.
CAtlStringA FlashRelativePath(const CAtlString& folderName, const CZentaFilePath& file)
{
    return MakeUTF8StringFromUnicodeString(folderName + L"/" + file.GetFileName());
}

}  // namespace

CAtlString CoAnnotationFlash::GetFlashTypeFromQLKDragType(tag_QLK_DRAG_TYPE type)
{
    switch (int(type)) {
    case 2: return L"text";
    case 3: return L"path";
    case 4: return L"image";
    case 5: return L"swf";
    case 6: return L"video";
    case 8: return L"sound";
    case 9: return L"file";
    default: return L"other";
    }
}

bool CoAnnotationFlash::IsDragAndDropAware() { return m_dndSubscribed; }

bool CoAnnotationFlash::SupportsDnDType(tag_QLK_DRAG_TYPE) { return m_dndSubscribed; }

HRESULT CoAnnotationFlash::OnDragEnter(tag_QLK_DRAG_TYPE type, const tagPOINT&, float)
{
    CGenPtr<IDragAndDropHostComponent> host(FlashHostComponentIds::DragAndDrop);
    if (!host)
        return E_PENDING;
    host->OnDragEnter(m_flashId, CAtlString(), GetFlashTypeFromQLKDragType(type));
    return S_OK;
}

HRESULT CoAnnotationFlash::OnDragOver(const tagPOINT& p, float scale)
{
    float left = 0, top = 0, right = 0, bottom = 0;
    if (get_RawPosition(&left, &top, &right, &bottom) < 0)
        return E_PENDING;
    CGenPtr<IDragAndDropHostComponent> host(FlashHostComponentIds::DragAndDrop);
    if (!host)
        return E_PENDING;
    const PointF local = ConvertDocPointToFlashLocalCoordinate(p, scale);
    host->OnDragOver(m_flashId, int(local.X), int(local.Y));
    return S_OK;
}

HRESULT CoAnnotationFlash::OnDragLeave()
{
    CGenPtr<IDragAndDropHostComponent> host(FlashHostComponentIds::DragAndDrop);
    if (!host)
        return E_PENDING;
    host->OnDragLeave(m_flashId);
    return S_OK;
}

HRESULT CoAnnotationFlash::OnDragDrop(tag_QLK_DRAG_TYPE, const CZentaFilePathArray& files, const tagPOINT& p,
                                      float scale)
{
    MarkDirty();
    OnDragOver(p, scale);
    if (m_dndTypeReceived && !IsDropTypeIdle(m_dndType))
        return DropFilesOnTarget(files);

    // The content has not said what it takes yet: keep copies until it does.
    m_dropWaiting = true;
    m_waitingFiles.SetCount(0);
    // The drop folder lives in the user's private temporary folder; without one nothing is kept
    // (an empty folder would put the copies in the root folder).
    if (m_dropFolder.IsEmptyPath())
        return E_PENDING;
    if (m_dropFolder.DirectoryExists())
        CDirectoryManipulator::RemoveAllFilesAndSubDirectories(m_dropFolder);
    CDirectoryManipulator::CreateDirectory(m_dropFolder);
    for (unsigned i = 0; i < files.GetCount(); ++i) {
        const CZentaFilePath copy = m_dropFolder.CreateFilePath(files[i].GetFileName());
        if (CFileManipulator::CopyFileTo(files[i], copy, true))
            m_waitingFiles.Add(copy);
    }
    return E_PENDING;
}

bool CoAnnotationFlash::isFlashAreaWaitingForDrop(CAtlString& type, CZentaFilePathArray& files)
{
    m_dndType = type;
    m_dndTypeReceived = true;
    if (!m_dropWaiting)
        return false;
    m_dropWaiting = false;
    for (unsigned i = 0; i < m_waitingFiles.GetCount(); ++i)
        files.Add(m_waitingFiles[i]);
    if (IsDropTypeIdle(type))
        return true;
    return FAILED(DropFilesOnTarget(m_waitingFiles));
}

HRESULT CoAnnotationFlash::DropFilesOnTarget(const CZentaFilePathArray& files)
{
    CGenPtr<IDragAndDropHostComponent> host(FlashHostComponentIds::DragAndDrop);
    if (!host)
        return E_PENDING;
    for (unsigned i = 0; i < files.GetCount(); ++i) {
        CAtlString description, type;
        const HRESULT hr = createAnnInfoForFlash(files[i], description, type);
        if (FAILED(hr)) {
            host->OnDragLeave(m_flashId);
            return hr;
        }
        host->OnFilesDropped(m_flashId, description, type);
    }
    return S_OK;
}

HRESULT CoAnnotationFlash::createAnnInfoForFlash(CZentaFilePath file, CAtlString& description, CAtlString& type)
{
    const CZentaDirectoryPath folder = GetResourceFolder();
    const bool isImage = m_dndType.CompareNoCase(L"image") == 0;
    const bool isGalleryItem = m_dndType.CompareNoCase(L"galleryitem") == 0;
    const bool isSwf = m_dndType.CompareNoCase(L"swf") == 0;
    const bool isVideo = m_dndType.CompareNoCase(L"video") == 0;
    // Without a content file there is no resource folder to copy into (never the working folder).
    if (folder.IsEmptyPath() && (isImage || isGalleryItem || isSwf || isVideo))
        return E_FAIL;
    if (!folder.IsEmptyPath() && !folder.DirectoryExists())
        CDirectoryManipulator::CreateDirectory(folder);

    CComPtr<IZENTAXMLWriter> writer;
    HRESULT hr = IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    if (FAILED(hr))
        return hr;
    writer->startElement("dnddata");

    if (isImage || isGalleryItem) {
        const CZentaFilePath picture =
                folder.CreateTempFileNameInDirectory(isImage ? L"droppedImage" : L"thumbnail", L".png");
        CZentaFilePath extracted;
        if (CGalleryItemFileHelper::ExtractImageFromFile(file, extracted, m_tempFileManager) >= 0) {
            CFileManipulator::CopyFileTo(extracted, picture, true);
        } else {
            const SDImagePtr preview = CGalleryItemFileHelper::GetPreviewImageFromGalleryItemFile(file, false, 1.0f);
            if (preview) {
                hr = ZentaDrawImageHelper::ZentaDrawImageSave(preview, picture.GetFilePathString(), L"image/png");
                if (FAILED(hr))
                    return hr;
            }
        }
        if (picture.FileExists()) {
            if (isImage) {
                type = L"image";
                writer->WriteEscapedElementContents(FlashRelativePath(m_resourceFolderName, picture).GetString());
            } else {
                writer->startElement("thumbnail");
                writer->WriteEscapedElementContents(FlashRelativePath(m_resourceFolderName, picture).GetString());
                writer->endElement("thumbnail");
            }
        }
    }
    if (m_dndType.CompareNoCase(L"path") == 0) {
        type = L"path";
        CAnnotationArray ink;
        hr = CGalleryItemFileHelper::ExtractInkFromFile(file, ink);
        if (FAILED(hr))
            return hr;
        for (unsigned i = 0; i < ink.GetCount(); ++i)
            if (ink[i])
                ink[i]->SaveToXML(XSAVE_NORMAL, writer, 0);
        ink.SetCount(0);
    }
    if (m_dndType.CompareNoCase(L"text") == 0) {
        type = L"text";
        CAtlString text;
        hr = CGalleryItemFileHelper::ExtractTextFromFile(file, text);
        if (FAILED(hr))
            return hr;
        writer->WriteEscapedElementContents(MakeUTF8StringFromUnicodeString(text).GetString());
    }
    if (m_dndType.CompareNoCase(L"htmltext") == 0) {
        type = L"text";
        CAtlString html;
        hr = CGalleryItemFileHelper::ExtractFontFromFile(file, html);
        if (FAILED(hr))
            return hr;
        // The content reads this as markup: it goes in as it is.
        writer->WriteElementContents(MakeUTF8StringFromUnicodeString(html).GetString());
    }
    if (isSwf || isVideo) {
        CZentaFilePath extracted;
        hr = isSwf ? CGalleryItemFileHelper::ExtractSWFFromFile(file, extracted, m_tempFileManager)
                   : CGalleryItemFileHelper::ExtractFLVFromFile(file, extracted, m_tempFileManager);
        if (FAILED(hr))
            return hr;
        const CZentaFilePath copy = folder.CreateTempFileNameInDirectory(isSwf ? L"droppedFlash" : L"droppedVideo",
                                                                         isSwf ? L".swf" : L".flv");
        CFileManipulator::CopyFileTo(extracted, copy, true);
        type = isSwf ? L"swf" : L"video";
        writer->WriteEscapedElementContents(FlashRelativePath(m_resourceFolderName, copy).GetString());
    }
    if (isGalleryItem) {
        type = L"galleryitem";
        const CZentaFilePath copy = folder.CreateTempFileNameInDirectory(file.GetBaseFileName(), L".galleryitem");
        if (CFileManipulator::CopyFileTo(file, copy, false))
            writer->WriteEscapedElementContents(FlashRelativePath(m_resourceFolderName, copy).GetString());
    }

    writer->endElement("dnddata");
    description = MakeWideStringFromUTF8String(writer->get_output());
    return S_OK;
}

void CoAnnotationFlash::OnWndSetSize(int id, int width, int height)
{
    if (id != m_flashId)
        return;
    MarkDirty();
    const RectF r = BoundingRect();
    float fx = 1, fy = 1;
    if (!(m_flash && m_flash->IsScaleModeSetToNoScale())) {
        // A movie without a size is taken at the annotation's own size.
        fx = m_movieSize.cx > 0 ? m_zoom * r.Width / float(m_movieSize.cx) : 1.0f;
        fy = m_movieSize.cy > 0 ? m_zoom * r.Height / float(m_movieSize.cy) : 1.0f;
    }
    const float newWidth = float(width) * fx, newHeight = float(height) * fy;
    float left = r.X + r.Width / 2 - newWidth / 2;
    float top = r.Y + r.Height / 2 - newHeight / 2;
    if (top < 0)
        top = 0;
    if (left + newWidth > kFlashPageWidth)
        left = kFlashPageWidth - newWidth;
    if (left < 0)
        left = 0;
    put_RawPosition(RectF(left, top, newWidth, newHeight));
    AdviseInvalidateRect(nullptr, false);
}

// ---- listeners ----

void CoAnnotationFlash::addAnnotationFlashListeners()
{
    using namespace boost::placeholders;
    int* handles = m_listenerHandles;
    CGenPtr<IDragAndDropHostComponent> drops(FlashHostComponentIds::DropSubscription);
    if (auto* c = drops.get()) {
        handles[kSlotDnDSubscribed] =
                c->addDnDSubscribedListener(boost::bind(&CoAnnotationFlash::DnDSubscribedListener, this, _1, _2));
        handles[kSlotDnDUnsubscribed] =
                c->addDnDUnsubscribedListener(boost::bind(&CoAnnotationFlash::DnDUnsubscribedListener, this, _1, _2));
    }
    CGenPtr<IPenHostComponent> pen(FlashHostComponentIds::PenHost);
    if (auto* c = pen.get()) {
        handles[kSlotAnnotateOver] =
                c->addAnnotateOverFlashListener(boost::bind(&CoAnnotationFlash::OnAnnotateOverFlash, this, _1, _2));
        handles[kSlotSmoothInk] = c->addSmoothInkListener(boost::bind(&CoAnnotationFlash::OnSmoothInk, this, _1, _2));
    }
    CGenPtr<IPenLibComponent> penLib(FlashHostComponentIds::PenLib);
    if (auto* c = penLib.get()) {
        handles[kSlotPenSubscribe] =
                c->addPenSubscribeListener(boost::bind(&CoAnnotationFlash::OnPenSubscribe, this, _1, _2));
        handles[kSlotPenUnsubscribe] =
                c->addPenUnsubscribeListener(boost::bind(&CoAnnotationFlash::OnPenUnsubscribe, this, _1, _2));
    }
    CGenPtr<IWindowControlHostComponent> window(FlashHostComponentIds::WindowControl);
    if (auto* c = window.get()) {
        handles[kSlotSetTitle] = c->addSetTitleListener(boost::bind(&CoAnnotationFlash::OnWndSetTitle, this, _1, _2));
        // A virtual call: a class over this one gets its own override.
        handles[kSlotTransparency] =
                c->addTransparencyListener(boost::bind(&CoAnnotationFlash::OnWndTransparency, this, _1, _2, _3));
        handles[kSlotGetZoomRatio] = c->addGetZoomRatioListener(boost::bind(&CoAnnotationFlash::OnGetZoomRatio, this, _1));
        handles[kSlotSetSize] = c->addSetSizeListener(boost::bind(&CoAnnotationFlash::OnWndSetSize, this, _1, _2, _3));
        handles[kSlotShowBorder] = c->addShowBorderListener(boost::bind(&CoAnnotationFlash::SetShowBorder, this, _1, _2));
        handles[kSlotTitleBar] = c->addTitleBarListener(boost::bind(&CoAnnotationFlash::SetTitleBar, this, _1, _2));
    }
    if (m_flash)
        m_flash->addFlashListeners();
}

void CoAnnotationFlash::removeAnnotationFlashListeners()
{
    int* handles = m_listenerHandles;
    CGenPtr<IDragAndDropHostComponent> drops(FlashHostComponentIds::DropSubscription);
    if (auto* c = drops.get()) {
        TakeBackListener(handles[kSlotDnDSubscribed], [c](int h) { c->removeDnDSubscribedListener(h); });
        TakeBackListener(handles[kSlotDnDUnsubscribed], [c](int h) { c->removeDnDUnsubscribedListener(h); });
    }
    CGenPtr<IPenHostComponent> pen(FlashHostComponentIds::PenHost);
    if (auto* c = pen.get()) {
        TakeBackListener(handles[kSlotAnnotateOver], [c](int h) { c->removeAnnotateOverFlashListener(h); });
        TakeBackListener(handles[kSlotSmoothInk], [c](int h) { c->removeSmoothInkListener(h); });
    }
    CGenPtr<IPenLibComponent> penLib(FlashHostComponentIds::PenLib);
    if (auto* c = penLib.get()) {
        TakeBackListener(handles[kSlotPenSubscribe], [c](int h) { c->removePenSubscribeListener(h); });
        TakeBackListener(handles[kSlotPenUnsubscribe], [c](int h) { c->removePenUnsubscribeListener(h); });
    }
    CGenPtr<IWindowControlHostComponent> window(FlashHostComponentIds::WindowControl);
    if (auto* c = window.get()) {
        TakeBackListener(handles[kSlotSetTitle], [c](int h) { c->removeSetTitleListener(h); });
        TakeBackListener(handles[kSlotTransparency], [c](int h) { c->removeTransparencyListener(h); });
        TakeBackListener(handles[kSlotGetZoomRatio], [c](int h) { c->removeGetZoomRatioListener(h); });
        TakeBackListener(handles[kSlotSetSize], [c](int h) { c->removeSetSizeListener(h); });
        TakeBackListener(handles[kSlotShowBorder], [c](int h) { c->removeShowBorderListener(h); });
        TakeBackListener(handles[kSlotTitleBar], [c](int h) { c->removeTitleBarListener(h); });
    }
    if (m_flash)
        m_flash->removeFlashListeners();
}

void CoAnnotationFlash::DnDSubscribedListener(int id, CAtlString)
{
    if (id == m_flashId)
        m_dndSubscribed = true;
}

void CoAnnotationFlash::DnDUnsubscribedListener(int id, CAtlString text)
{
    if (id != m_flashId || text.IsEmpty())
        return;
    m_dndSubscribed = false;
    m_dndType.Empty();
}

void CoAnnotationFlash::OnAnnotateOverFlash(int id, bool consumed)
{
    if (id == m_flashId)
        m_eventConsumed = consumed;
}

void CoAnnotationFlash::OnSmoothInk(int id, bool smooth)
{
    if (id != m_flashId)
        return;
    MarkDirty();
    m_smoothInk = smooth;
}

void CoAnnotationFlash::OnPenSubscribe(const int& id, const CAtlString&)
{
    if (id == m_flashId)
        m_penSubscribed = true;
}

void CoAnnotationFlash::OnPenUnsubscribe(const int& id, const CAtlString&)
{
    if (id == m_flashId)
        m_penSubscribed = false;
}

void CoAnnotationFlash::OnWndSetTitle(int id, CAtlString title)
{
    if (id != m_flashId)
        return;
    MarkDirty();
    m_title = title;
}

void CoAnnotationFlash::OnWndTransparency(int id, bool transparent, bool clickThrough)
{
    if (id != m_flashId)
        return;
    MarkDirty();
    m_transparent = transparent;
    m_clickThrough = clickThrough;
}

void CoAnnotationFlash::OnGetZoomRatio(int id)
{
    if (id != m_flashId)
        return;
    MarkDirty();
    if (m_flash)
        m_flash->OnSendZoomRatio(m_flashId, m_zoom);
}

void CoAnnotationFlash::SetShowBorder(int id, bool show)
{
    if (id != m_flashId)
        return;
    MarkDirty();
    m_showBorder = show;
}

void CoAnnotationFlash::SetTitleBar(int id, bool show)
{
    if (id != m_flashId)
        return;
    MarkDirty();
    m_showTitleBar = show;
    m_titleBarOffset = show ? 5.0f : 0.0f;
}

void CoAnnotationFlash::OnFlashMessageHandler(int, CAtlString) { MarkDirty(); }

void CoAnnotationFlash::OnSendDesktopBounds(int id, RectF first, RectF second)
{
    if (id != m_flashId)
        return;
    MarkDirty();
    if (m_flash)
        m_flash->OnSendDesktopBounds(id, first, second);
}
