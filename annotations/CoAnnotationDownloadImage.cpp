#include "CoAnnotationDownloadImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/time.h>
#include <tinyxml.h>

#include "AnnotationFileReference.h"
#include "CAnnProp.h"
#include "CAnnotationDrawingHelper.h"
#include "CMatrixRestore.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotationResource.h"
#include "ITempFileManager.h"
#include "IZENTAXMLWriter.h"
#include "SDGraphicsContext.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

CoAnnotationDownloadImage::CoAnnotationDownloadImage(ITempFileManager* manager) : CoAnnotationRasterImage(manager) {}

CoAnnotationDownloadImage::~CoAnnotationDownloadImage()
{
    m_downloadTimer.reset();
}

HRESULT CoAnnotationDownloadImage::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    switch (p->m_id) {
    case 0:
    case 1:
    case 3: return E_NOTIMPL;
    case 24: static_cast<CBoolProp*>(p)->m_value = false; return S_OK;
    default: return CAnnotationBase::GetProperty(p);
    }
}

HRESULT CoAnnotationDownloadImage::LoadFromXML(TiXmlElement* e)
{
    HRESULT hr = ReadAttributesAndBox(e);
    if (FAILED(hr))
        return hr;
    const char* href = e->Attribute("xlink:href");
    if (!href)
        return E_FAIL;
    if (!*href) {
        m_hasPicture = false;
        return S_OK;
    }
    m_hasPicture = true;
    RoughlyCheckImageType(CAtlString(href));
    CAnnotationFileReference reference;
    hr = reference.Read(e, href, L"images");
    if (FAILED(hr))
        return hr;
    TakeReference(reference);
    return S_OK;
}

HRESULT CoAnnotationDownloadImage::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (!w)
        return E_INVALIDARG;
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    WriteStartLinkTagIfNeeded(mode, w, page);
    HRESULT hr = SaveImageToXML(mode, w);
    WriteEndLinkTagIfNeeded(mode, w, page);
    return hr;
}

HRESULT CoAnnotationDownloadImage::SaveImageToXML(XSAVE mode, IZENTAXMLWriter* w)
{
    w->startElement("downloadimage");
    w->WriteTextAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    AddAttributes(mode, w);
    CXMLAnnotationHelper::WriteBoundingBoxToXML(w, m_rawRect);
    HRESULT hr = S_OK;
    if (!m_hasPicture)
        w->WriteTextAttribute("xlink:href", "");
    else if (m_tempFileManager)
        w->WriteTextAttributeW("xlink:href", CAtlString(L"images/") +
                                                 m_tempFileManager->GetFilePath(m_storedName).GetFileName());
    else
        hr = WritePictureData(w);
    w->endElement("downloadimage");
    return hr;
}

HRESULT CoAnnotationDownloadImage::RegisterRedrawAdvise(IRedrawAdvise* sink)
{
    m_redrawAdvise = sink;
    if (sink)
        ResumeTimer();
    else
        CancelTimer();
    return S_OK;
}

void CoAnnotationDownloadImage::ResumeTimer()
{
    if (!m_downloadTimer)
        m_downloadTimer.reset(new AnnotationTimer<CoAnnotationDownloadImage>(this));
    m_downloadTimer->Start(100);
}

void CoAnnotationDownloadImage::CancelTimer()
{
    if (m_downloadTimer)
        m_downloadTimer->Stop();
}

void CoAnnotationDownloadImage::OnTimer()
{
    CancelTimer();
    if (!m_redrawAdvise)
        return;
    m_redrawAdvise->RequestRedraw(static_cast<unsigned long>(m_annotationId));
    if (m_redrawAdvise)
        ResumeTimer();
}

HRESULT CoAnnotationDownloadImage::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool always, float scale)
{
    if (!ctx)
        return E_INVALIDARG;
    if (!always && OutsideRedraw(clip))
        return S_OK;
    HRESULT hr = S_OK;
    if (m_hasPicture) {
        hr = CoAnnotationRasterImage::DrawAnnotation(ctx, clip, always, scale);
    } else {
        const float W = m_rawRect.Width, H = m_rawRect.Height;
        const RectF body = DestinationRect();
        CMatrixRestore restore(ctx);
        ApplyInteriorDrawingMatrix(ctx, nullptr);
        CAnnotationDrawingHelper::FillVerticalGradient(ctx, body, 0x40808080, 0x40C8C8C8);
        SDPen outline(Color(0x80000000), 2);
        ctx->DrawRectangle(&outline, body);
        const float k = std::min(0.8f * W, 0.6f * H);
        if (pAnnotationResource_G)
            hr = pAnnotationResource_G->DrawDownloadPlaceholder(ctx, body.X + (W - k) / 2,
                                                                 body.Y + (H - k - 0.2f * H) / 2, k, k);
    }
    if (hr == S_OK) {
        CMatrixRestore restore(ctx);
        ApplyInteriorDrawingMatrix(ctx, nullptr);
        DrawProgressStrip(ctx);
    }
    return hr;
}

void CoAnnotationDownloadImage::DrawProgressStrip(const SDGraphicsContextPtr& ctx)
{
    const float x = m_rawRect.X, y = m_rawRect.Y, W = m_rawRect.Width, H = m_rawRect.Height;
    const float a = x + 0.1f * W, s = 0.1f * H, b = a + s + 1, t = y + 0.8f * H, w = 0.8f * W - 0.1f * H;
    const float f = w * float(m_percentage) / 100;
    SDPen outline(Color(0x80000000), 2);
    ctx->DrawRectangle(&outline, RectF(b, t, w, s));
    DrawProgressIndicator(ctx, RectF(a - 1, t - 1, s, s + 2), 1, Color(0x80808080));
    if (m_percentage != 0)
        CAnnotationDrawingHelper::FillVerticalGradient(ctx, RectF(b, t, f, s), 0x80808080, 0x80ADFF2F);
    CAnnotationDrawingHelper::FillVerticalGradient(ctx, RectF(b + f, t, w - f, s), 0x80808080, 0x80000000);
}

int CoAnnotationDownloadImage::IndicatorPhase(int milliseconds)
{
    const int m = milliseconds & 1023;
    return int(std::floor(double(m) / 1023 * 12 + 0.5)) % 12;
}

void CoAnnotationDownloadImage::DrawProgressIndicator(const SDGraphicsContextPtr& ctx, const RectF& cell, float,
                                                      Color background)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    DrawIndicatorAtPhase(ctx, cell, background, IndicatorPhase(int(now.tv_usec / 1000)));
}

void CoAnnotationDownloadImage::DrawIndicatorAtPhase(const SDGraphicsContextPtr& ctx, const RectF& cell,
                                                     Color background, int p)
{
    int level[12];
    level[p] = 50;
    for (int k = 1; k <= 10; ++k)
        level[(p + k) % 12] = 50 + 12 * k;
    level[(p + 11) % 12] = 205;
    SDSolidBrush fill(background);
    ctx->FillRectangle(&fill, cell);
    ctx->SaveContext();
    ctx->TranslateTransform(cell.X + cell.Width / 2, cell.Y + cell.Height / 2);
    ctx->SetSmoothingMode(eSDSmoothingModeHighQuality);
    for (int i = 0; i < 12; ++i) {
        const double angle = i * M_PI / 6 + 2 * M_PI / 3;
        const uint8_t g = uint8_t(level[i]);
        SDPen spoke(Color(255, g, g, g), 2);
        ctx->DrawLine(&spoke, PointF(float(6 * std::cos(angle)), float(6 * std::sin(angle))),
                      PointF(float(12 * std::cos(angle)), float(12 * std::sin(angle))));
    }
    ctx->RestoreContext();
}
