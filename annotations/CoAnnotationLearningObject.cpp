#include "CoAnnotationLearningObject.h"

#include <algorithm>
#include <tinyxml.h>

#include "AnnotationFileReference.h"
#include "CAnnProp.h"
#include "CAnnotationDrawingHelper.h"
#include "CFileManipulator.h"
#include "CMatrixRestore.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotationResource.h"
#include "ITempFileManager.h"
#include "IZENTAXMLWriter.h"
#include "SDFont.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "SDStringFormat.h"

CoAnnotationLearningObject::CoAnnotationLearningObject(ITempFileManager* manager) : CAnnotationBase(manager) {}

CoAnnotationLearningObject::~CoAnnotationLearningObject()
{
    if (m_privateCopy.FileExists())
        CFileManipulator::DeleteFile(m_privateCopy);
}

HRESULT CoAnnotationLearningObject::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    switch (p->m_id) {
    case 0:
    case 1:
    case 3: return E_NOTIMPL;
    case 37:
        if (m_learningObjectTarget.IsEmpty())
            return E_NOTIMPL;
        static_cast<CStringProp*>(p)->m_value = m_learningObjectTarget;
        return S_OK;
    case 38:
        if (m_learningObjectTarget.IsEmpty() || !m_tempFileManager)
            return E_NOTIMPL;
        static_cast<CStringProp*>(p)->m_value = m_tempFileManager->GetFilePath(m_learningObjectTarget).GetFilePathString();
        return S_OK;
    default: return CAnnotationBase::GetProperty(p);
    }
}

CZentaFilePath CoAnnotationLearningObject::GetPathToTempFile(bool)
{
    return m_tempFileManager ? m_tempFileManager->GetFilePath(m_learningObjectTarget) : m_privateCopy;
}

HRESULT CoAnnotationLearningObject::HandleFileInternallySinceNoTempFileManager(const CZentaFilePath& file)
{
    if (!file.FileExists())
        return E_INVALIDARG;
    if (m_privateCopy.FileExists())
        CFileManipulator::DeleteFile(m_privateCopy);
    return CopyToNewTempFile(file, L"QLKFileTemp", m_privateCopy) ? S_OK : E_FAIL;
}

void CoAnnotationLearningObject::TakeFile(const CZentaFilePath& file)
{
    if (m_tempFileManager)
        m_learningObjectTarget = m_tempFileManager->AddFile(file, m_title);
    else
        HandleFileInternallySinceNoTempFileManager(file);
}

HRESULT CoAnnotationLearningObject::LoadFromXML(TiXmlElement* e)
{
    if (!e)
        return E_INVALIDARG;
    const char* title = e->Attribute("title");
    m_title = title ? CAtlString(title) : CAtlString(L"Unknown");
    HRESULT hr = CAnnotationBase::LoadFromXML(e);
    if (FAILED(hr))
        return hr;
    float l, t, r, b;
    if (!CXMLAnnotationHelper::LoadBoundingBoxFromXML(e, l, t, r, b))
        return E_INVALIDARG;
    put_RawPosition(l, t, r, b);
    CAnnotationFileReference reference;
    hr = reference.Read(e, e->Attribute("xlink:href"), L"learningobjects");
    if (FAILED(hr))
        return hr;
    if (reference.kind == CAnnotationFileReference::DATA || reference.kind == CAnnotationFileReference::LOCAL)
        TakeFile(reference.file);
    else if (reference.kind == CAnnotationFileReference::STORED)
        m_learningObjectTarget = reference.storedName;
    return S_OK;
}

HRESULT CoAnnotationLearningObject::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (mode == XSAVE_LEGACY1 || mode == XSAVE_LEGACY2 || mode == XSAVE_EXPORT)
        return S_OK;
    if (!w)
        return E_INVALIDARG;
    WriteStartLinkTagIfNeeded(mode, w, page);
    HRESULT hr = SaveLearningObjectToXML(mode, w);
    WriteEndLinkTagIfNeeded(mode, w, page);
    return hr;
}

HRESULT CoAnnotationLearningObject::SaveLearningObjectToXML(XSAVE mode, IZENTAXMLWriter* w)
{
    w->startElement("learningobject");
    w->WriteTextAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    AddAttributes(mode, w);
    w->WriteTextAttributeW("title", m_title);
    CXMLAnnotationHelper::WriteBoundingBoxToXML(w, m_rawRect);
    HRESULT hr = S_OK;
    if (m_tempFileManager)
        w->WriteTextAttributeW("xlink:href", CAtlString(L"learningobjects/") +
                                                 m_tempFileManager->GetFilePath(m_learningObjectTarget).GetFileName());
    else if (!m_privateCopy.IsEmptyPath())
        hr = AddBase64hrefToElement(m_privateCopy.GetFilePathString(), "xlink:href", w);
    w->endElement("learningobject");
    return hr;
}

HRESULT CoAnnotationLearningObject::put_RawPosition(float left, float top, float right, float bottom)
{
    m_rawRect = RectF(left, top, right - left, bottom - top);
    return S_OK;
}

HITTEST CoAnnotationLearningObject::HitTestBody(PointF q, float, unsigned long)
{
    return m_rawRect.Contains(q.X, q.Y) ? HT_BODY : HT_NOTHING;
}

void CoAnnotationLearningObject::AdjustBoundingRectToSelectionRect(RectF& r, float)
{
    r.Inflate(m_selectionMargin, m_selectionMargin);
}

void CoAnnotationLearningObject::AdjustSelectionRectToBoundingRect(RectF& r, float)
{
    r.Inflate(-m_selectionMargin, -m_selectionMargin);
}

HRESULT CoAnnotationLearningObject::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool always, float)
{
    if (!ctx)
        return E_INVALIDARG;
    tagRECT redraw{int(clip.X), int(clip.Y), int(clip.X + clip.Width), int(clip.Y + clip.Height)};
    if (!always && HitTestAnnotationAgainstRedrawRect(redraw) == HT_NOTHING)
        return S_OK;
    const float W = m_rawRect.Width, H = m_rawRect.Height;
    const PointF c = GetCenter();
    HRESULT hr;
    {
        CMatrixRestore restore(ctx);
        ApplyInteriorDrawingMatrix(ctx, nullptr);
        const RectF body(c.X - W / 2, c.Y - H / 2, W, H);
        CAnnotationDrawingHelper::FillVerticalGradient(ctx, body, 0x40808080, 0x40C8C8C8);
        SDPen outline(Color(0x80000000), 2);
        ctx->DrawRectangle(&outline, body);
        const float k = std::min(0.8f * W, 0.6f * H);
        if (pAnnotationResource_G)
            pAnnotationResource_G->DrawLearningObjectIcon(ctx, body.X + (W - k) / 2, body.Y + (H - k - 0.2f * H) / 2,
                                                          k, k);
        SDStringFormat format(eSDSFTypeGenericDefault);
        format.SetAlignment(eSDStringAlignmentNear);
        format.SetTrimming(3);
        SDFont font(L"Tahoma", 12, eSDFontStyleRegular, eSDUnitPixel);
        SDSolidBrush black(Color(0xFF000000));
        RectF measured;
        ctx->MeasureString(m_title, -1, &font, PointF(0, 0), &format, &measured);
        const float mw = measured.Width, mh = measured.Height;
        const RectF band(body.X + 0.1f * W, body.Y + 0.8f * H, 0.8f * W, mh > 0.1f * H ? mh + 2 : 0.1f * H);
        SDSolidBrush bandFill(Color(0x40C4C4C4));
        ctx->FillRectangle(&bandFill, band);
        const float dx = (band.Width - mw) / 2, dy = (band.Height - mh) / 2;
        const RectF text(dx < 0 ? band.X + 1 : band.X + dx, dy < 0 ? band.Y + 1 : band.Y + dy,
                         std::min(mw, band.Width - 2), std::min(mh, band.Height - 2));
        hr = ctx->DrawString(m_title, -1, &font, text, &format, &black);
    }
    if (pAnnotationResource_G) {
        CMatrixRestore restore(ctx);
        ApplySelectionDrawingMatrix(ctx);
        const RectF link = GetLinkLocation(1);
        pAnnotationResource_G->DrawLearningObjectButton(ctx, link.X, link.Y, link.Width, link.Height);
    }
    return hr;
}

RectF CoAnnotationLearningObject::GetWrittenRawRect() const
{
    return CXMLAnnotationHelper::WrittenBoundingBox(m_rawRect);
}
