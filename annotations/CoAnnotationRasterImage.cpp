#include "CoAnnotationRasterImage.h"

#include <cstdio>
#include <cstdlib>
#include <tinyxml.h>

#include "AnnotationFileReference.h"
#include "CAnnProp.h"
#include "CFileManipulator.h"
#include "CMatrixRestore.h"
#include "CXMLAnnotationHelper.h"
#include "ExclusiveTempFile.h"
#include "ITempFileManager.h"
#include "IZENTAXMLWriter.h"
#include "SDGraphicsContext.h"
#include "SDImage.h"
#include "ZentaDrawImageHelper.h"

namespace {
const char XLINK_NAMESPACE[] = "http://www.w3.org/1999/xlink";

long TypeOfExtension(const CAtlString& extension)
{
    static const struct {
        const wchar_t* extension;
        long type;
    } types[] = {{L".png", CoAnnotationRasterImage::TYPE_PNG},   {L".bmp", CoAnnotationRasterImage::TYPE_PNG},
                 {L".dib", CoAnnotationRasterImage::TYPE_PNG},   {L".jpg", CoAnnotationRasterImage::TYPE_JPEG},
                 {L".jpeg", CoAnnotationRasterImage::TYPE_JPEG}, {L".gif", CoAnnotationRasterImage::TYPE_GIF},
                 {L".tif", CoAnnotationRasterImage::TYPE_TIFF},  {L".tiff", CoAnnotationRasterImage::TYPE_TIFF}};
    for (const auto& row : types)
        if (extension.CompareNoCase(row.extension) == 0)
            return row.type;
    return -1;
}
}  // namespace

CoAnnotationRasterImage::CoAnnotationRasterImage(ITempFileManager* manager) : CAnnotationBase(manager)
{
    m_colour = 0x007F7F7F;
}

CoAnnotationRasterImage::~CoAnnotationRasterImage()
{
    m_timer.reset();
    m_image.reset();
    if (!m_ownFile.IsEmptyPath() && m_ownFile.FileExists())
        CFileManipulator::DeleteFile(m_ownFile);
}

HRESULT CoAnnotationRasterImage::QueryInterface(const _GUID& iid, void** out)
{
    if (out && iid == UUID_IAnnotation4ActiveContent) {
        *out = static_cast<IAnnotation4ActiveContent*>(this);
        AddRef();
        return S_OK;
    }
    if (out && iid == UUID_IFileBasedAnnotation) {
        *out = static_cast<IFileBasedAnnotation*>(this);
        AddRef();
        return S_OK;
    }
    return CAnnotationBase::QueryInterface(iid, out);
}

HRESULT CoAnnotationRasterImage::PutProperty(const CAnnProp& p)
{
    switch (p.m_id) {
    case 0:
    case 1:
    case 38: return E_NOTIMPL;
    case 3:
        if (m_imageType == TYPE_ANIMATED_GIF)
            return E_NOTIMPL;
        break;
    default: break;
    }
    return CAnnotationBase::PutProperty(p);
}

HRESULT CoAnnotationRasterImage::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    switch (p->m_id) {
    case 0:
    case 1: return E_NOTIMPL;
    case 3:
        if (m_imageType == TYPE_ANIMATED_GIF)
            return E_NOTIMPL;
        break;
    case 36: static_cast<CBoolProp*>(p)->m_value = m_imageType == TYPE_ANIMATED_GIF; return S_OK;
    case 37:
        if (m_storedName.IsEmpty())
            return E_NOTIMPL;
        static_cast<CStringProp*>(p)->m_value = m_storedName;
        return S_OK;
    case 38:
        if (!OwnFile().IsEmptyPath())
            static_cast<CStringProp*>(p)->m_value = m_ownFile.GetFilePathString();
        else if (m_tempFileManager && !m_storedName.IsEmpty())
            static_cast<CStringProp*>(p)->m_value = m_tempFileManager->GetFilePath(m_storedName).GetFilePathString();
        else
            return E_NOTIMPL;
        return S_OK;
    case 59: static_cast<CLongProp*>(p)->m_value = m_imageType; return S_OK;
    case 77:
    case 78:
        if (!m_tempFileManager || !Image())
            return E_NOTIMPL;
        static_cast<CLongProp*>(p)->m_value = long(p->m_id == 77 ? m_image->GetWidth() : m_image->GetHeight());
        return S_OK;
    default: break;
    }
    return CAnnotationBase::GetProperty(p);
}

HRESULT CoAnnotationRasterImage::RoughlyCheckImageType(const CAtlString& path)
{
    const long type = TypeOfExtension(CZentaFilePath(path).GetFileExtension());
    if (type < 0)
        return E_INVALIDARG;
    m_imageType = type;
    return S_OK;
}

CZentaFilePath CoAnnotationRasterImage::GetPathToTempFile(bool)
{
    return m_tempFileManager ? m_tempFileManager->GetFilePath(m_storedName) : OwnFile();
}

HRESULT CoAnnotationRasterImage::HandleImageInternallySinceNoTempFileManager(const CZentaFilePath& source)
{
    return OwnImageFile(source, nullptr);
}

HRESULT CoAnnotationRasterImage::OwnImageFile(const CZentaFilePath& source, CAnnotationFileReference* decoded)
{
    if (!source.FileExists())
        return E_INVALIDARG;
    // The new file is made before the old one goes: the source may be the picture's own file.
    const CAtlString& prefix = CZentaFilePath::CS_TEMP_FILE_NAME_PREFIX;
    CZentaFilePath made;
    if (!(decoded && decoded->MoveDecodedFile(prefix, made)) && !CopyToNewTempFile(source, prefix, made))
        return E_FAIL;
    DropPicture();
    m_ownFile = made;
    if (!m_ownFile.FileExists())
        return E_INVALIDARG;
    RoughlyCheckImageType(m_ownFile.GetFilePathString());
    LoadGifOrWait();
    return S_OK;
}

void CoAnnotationRasterImage::KeepPictureData(CAnnotationFileReference& reference)
{
    DropPicture();
    m_pictureBytes.swap(reference.bytes);
    m_pictureInMemory = true;
    m_pictureExtension = reference.extension;
    const long type = TypeOfExtension(m_pictureExtension);
    if (type >= 0)
        m_imageType = type;
    LoadGifOrWait();
}

void CoAnnotationRasterImage::DropPicture()
{
    if (!m_ownFile.IsEmptyPath() && m_ownFile.FileExists())
        CFileManipulator::DeleteFile(m_ownFile);
    m_ownFile.Empty();
    m_pictureInMemory = false;
    std::vector<BYTE>().swap(m_pictureBytes);
    m_image.reset();
    m_imageWaits = false;
}

void CoAnnotationRasterImage::LoadGifOrWait()
{
    if (m_imageType != TYPE_GIF) {
        m_imageWaits = true;
        return;
    }
    ZentaDrawImageHelper::ZentaDrawImageLoadfromFile(m_image, OwnFile());
    if (ZentaDrawImageHelper::GetNumberOfFrames(m_image, &m_frameDimension) > 1)
        m_imageType = TYPE_ANIMATED_GIF;
}

const CZentaFilePath& CoAnnotationRasterImage::OwnFile()
{
    if (m_pictureInMemory &&
        SUCCEEDED(WriteBytesToNewTempFile(m_pictureBytes, m_pictureExtension, CZentaFilePath::CS_TEMP_FILE_NAME_PREFIX,
                                          &m_ownFile))) {
        m_pictureInMemory = false;
        std::vector<BYTE>().swap(m_pictureBytes);
    }
    return m_ownFile;
}

const SDImagePtr& CoAnnotationRasterImage::Image()
{
    if (m_imageWaits) {
        m_imageWaits = false;
        ZentaDrawImageHelper::ZentaDrawImageLoadfromFile(m_image, OwnFile());
    }
    return m_image;
}

bool CoAnnotationRasterImage::ReadBox(TiXmlElement* e)
{
    float l, t, r, b;
    if (!CXMLAnnotationHelper::LoadBoundingBoxFromXML(e, l, t, r, b))
        return false;
    m_rawRect = RectF(l, t, r - l, b - t);
    return true;
}

HRESULT CoAnnotationRasterImage::ReadAttributesAndBox(TiXmlElement* e)
{
    if (!e)
        return E_INVALIDARG;
    if (const char* fixed = e->Attribute("fixedratio"))
        m_fixedRatio = std::strtol(fixed, nullptr, 10) != 0;
    HRESULT hr = CAnnotationBase::LoadFromXML(e);
    if (FAILED(hr))
        return hr;
    return ReadBox(e) ? S_OK : E_INVALIDARG;
}

void CoAnnotationRasterImage::TakeReference(CAnnotationFileReference& reference)
{
    if (reference.kind == CAnnotationFileReference::STORED)
        m_storedName = reference.storedName;
    if (reference.kind != CAnnotationFileReference::DATA && reference.kind != CAnnotationFileReference::LOCAL)
        return;
    if (m_tempFileManager)
        m_storedName = m_tempFileManager->AddFile(reference.file, m_comment);
    else if (reference.kind == CAnnotationFileReference::DATA && reference.file.IsEmptyPath())
        KeepPictureData(reference);
    else
        OwnImageFile(CZentaFilePath(reference.file), &reference);
}

HRESULT CoAnnotationRasterImage::LoadFromXML(TiXmlElement* e)
{
    HRESULT hr = ReadAttributesAndBox(e);
    if (FAILED(hr))
        return hr;
    CAnnotationFileReference reference;
    if (const char* href = e->Attribute("xlink:href")) {
        RoughlyCheckImageType(CAtlString(href));
        // Without a manager a picture read from data waits in memory until its file is asked for.
        hr = m_tempFileManager ? reference.Read(e, href, L"images") : reference.ReadKeepingData(e, href, L"images");
        if (FAILED(hr))
            return hr;
    } else if (const char* cached = e->Attribute("cachedfile")) {
        reference.ReadLocalPath(e, cached);
    }
    TakeReference(reference);
    if (m_tempFileManager && !m_storedName.IsEmpty() &&
        SUCCEEDED(ZentaDrawImageHelper::ZentaDrawImageLoadfromFile(m_image, m_tempFileManager->GetFilePath(m_storedName)))) {
        ZentaDrawImageHelper::GetFrameDelays(m_image, m_frameDelays);
        if (ZentaDrawImageHelper::GetNumberOfFrames(m_image, &m_frameDimension) >= 2)
            m_imageType = TYPE_ANIMATED_GIF;
    }
    return S_OK;
}

bool CoAnnotationRasterImage::NeedsLegacySave(XSAVE mode) const
{
    return mode == XSAVE_LEGACY2 || CAnnotationBase::NeedsLegacySave(mode);
}

HRESULT CoAnnotationRasterImage::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (!w)
        return E_INVALIDARG;
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    WriteStartLinkTagIfNeeded(mode, w, page);
    HRESULT hr = SaveImageToXML(mode, w);
    if (FAILED(hr))
        return hr;
    WriteEndLinkTagIfNeeded(mode, w, page);
    return hr;
}

HRESULT CoAnnotationRasterImage::SaveImageToXML(XSAVE mode, IZENTAXMLWriter* w)
{
    w->startElement("image");
    w->WriteTextAttribute("xmlns:xlink", XLINK_NAMESPACE);
    AddAttributes(mode, w);
    CXMLAnnotationHelper::WriteBoundingBoxToXML(w, m_rawRect);
    HRESULT hr = S_OK;
    if (mode == XSAVE_EXPORT && m_imageType == TYPE_ANIMATED_GIF) {
        hr = WriteAnimationFrames(w);
    } else if (m_tempFileManager && mode != XSAVE_LEGACY1 && mode != XSAVE_EXPORT) {
        CAtlString reference = CAtlString(L"images/") + m_tempFileManager->GetFilePath(m_storedName).GetFileName();
        w->WriteTextAttributeW("xlink:href", reference);
    } else {
        hr = WritePictureData(w);
    }
    w->endElement("image");
    return hr;
}

HRESULT CoAnnotationRasterImage::WritePictureData(IZENTAXMLWriter* w)
{
    if (m_pictureInMemory)
        return w->WriteBase64Attribute("xlink:href", m_pictureBytes.data(), long(m_pictureBytes.size()));
    return AddBase64hrefToElement(GetPathToTempFile(false).GetFilePathString(), "xlink:href", w);
}

HRESULT CoAnnotationRasterImage::WriteAnimationFrames(IZENTAXMLWriter* w)
{
    if (!m_tempFileManager || !Image())
        return E_UNEXPECTED;
    w->WriteTextAttribute("xlink:href", "");
    const UINT frames = ZentaDrawImageHelper::GetNumberOfFrames(m_image, &m_frameDimension);
    HRESULT hr = S_OK;
    for (UINT i = 0; i < frames && SUCCEEDED(hr); ++i) {
        CAtlStringA id, begin, duration;
        id.Format("set%u", i);
        if (i == 0)
            begin.Format("0;set%u.end", frames - 1);
        else
            begin.Format("set%u.end", i - 1);
        duration.Format("%ldms", i < m_frameDelays.GetCount() ? m_frameDelays[i] : 100L);
        w->startElement("set");
        w->WriteTextAttribute("attributeName", "xlink:href");
        w->WriteTextAttribute("id", id);
        w->WriteTextAttribute("begin", begin);
        w->WriteTextAttribute("dur", duration);
        CZentaFilePath frame;
        FILE* made = CreateExclusiveTempFile(L".gif", L"QLKTemp", frame);
        if (!made) {
            hr = E_FAIL;
        } else {
            std::fclose(made);
            m_image->SelectActiveFrame(&m_frameDimension, i);
            hr = ZentaDrawImageHelper::ZentaDrawImageSave(m_image, frame.GetFilePathString());
            if (SUCCEEDED(hr))
                hr = AddBase64hrefToElement(frame.GetFilePathString(), "to", w);
            CFileManipulator::DeleteFile(frame);
        }
        w->endElement("set");
    }
    m_image->SelectActiveFrame(&m_frameDimension, UINT(m_frameIndex));
    return hr;
}

RectF CoAnnotationRasterImage::DestinationRect() const
{
    const PointF c = GetCenter();
    return RectF(c.X - m_rawRect.Width / 2, c.Y - m_rawRect.Height / 2, m_rawRect.Width, m_rawRect.Height);
}

bool CoAnnotationRasterImage::OutsideRedraw(const RectF& clip)
{
    tagRECT r{int(clip.X), int(clip.Y), int(clip.X + clip.Width), int(clip.Y + clip.Height)};
    return HitTestAnnotationAgainstRedrawRect(r) == HT_NOTHING;
}

HRESULT CoAnnotationRasterImage::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float)
{
    if (!ctx)
        return E_INVALIDARG;
    if (!emphasis && OutsideRedraw(clip))
        return S_OK;
    const RectF destination = DestinationRect();
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, nullptr);
    if (!Image())
        return E_UNEXPECTED;
    if (m_imageType == TYPE_ANIMATED_GIF) {
        m_image->SelectActiveFrame(&m_frameDimension, UINT(m_frameIndex));
        return ctx->DrawImage(m_image, destination);
    }
    if (m_alpha == 255)
        return ctx->DrawImage(m_image, destination);
    DrawTransparentImage(ctx, m_image, int(255 - m_alpha), destination);
    return S_OK;
}

HITTEST CoAnnotationRasterImage::HitTestBody(PointF q, float, unsigned long)
{
    return m_rawRect.Contains(q.X, q.Y) ? HT_BODY : HT_NOTHING;
}

void CoAnnotationRasterImage::AdjustBoundingRectToSelectionRect(RectF& r, float)
{
    r.Inflate(m_selectionMargin, m_selectionMargin);
}

void CoAnnotationRasterImage::AdjustSelectionRectToBoundingRect(RectF& r, float)
{
    r.Inflate(-m_selectionMargin, -m_selectionMargin);
}

HRESULT CoAnnotationRasterImage::CreateCopyOfTempFile(CZentaFilePath* out)
{
    if (!m_tempFileManager)
        return E_UNEXPECTED;
    if (!out)
        return E_POINTER;
    return CopyToNewTempFile(m_tempFileManager->GetFilePath(m_storedName), CZentaFilePath::CS_TEMP_FILE_NAME_PREFIX, *out)
               ? S_OK
               : E_FAIL;
}

HRESULT CoAnnotationRasterImage::RegisterRedrawAdvise(IRedrawAdvise* sink)
{
    m_redrawAdvise = sink;
    if (sink)
        ResumeAnimatedGIFTimer();
    else
        CancelAnimatedGIFTimer();
    return S_OK;
}

void CoAnnotationRasterImage::ResumeAnimatedGIFTimer()
{
    if (m_frameDelays.GetCount() < 2)
        return;
    if (!m_timer)
        m_timer.reset(new AnnotationTimer<CoAnnotationRasterImage>(this));
    m_timer->Start(int(m_frameDelays[unsigned(m_frameIndex) % m_frameDelays.GetCount()]));
}

void CoAnnotationRasterImage::CancelAnimatedGIFTimer()
{
    if (m_timer)
        m_timer->Stop();
}

void CoAnnotationRasterImage::OnTimer()
{
    CancelAnimatedGIFTimer();
    if (m_frameDelays.GetCount() == 0)
        return;
    m_frameIndex = int((unsigned(m_frameIndex) + 1) % m_frameDelays.GetCount());
    if (!m_redrawAdvise)
        return;
    m_redrawAdvise->RequestRedraw(static_cast<unsigned long>(m_annotationId));
    if (m_redrawAdvise)
        ResumeAnimatedGIFTimer();
}

RectF CoAnnotationRasterImage::GetWrittenRawRect() const
{
    return CXMLAnnotationHelper::WrittenBoundingBox(m_rawRect);
}
