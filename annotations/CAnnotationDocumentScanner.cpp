#include "CAnnotationDocumentScanner.h"

#include <algorithm>
#include <cstdio>
#include <tinyxml.h>

#include "AnnotationFileReference.h"
#include "CAnnProp.h"
#include "CAnnotationDrawingHelper.h"
#include "CFileManipulator.h"
#include "CMatrixRestore.h"
#include "CXMLAnnotationHelper.h"
#include "ExclusiveTempFile.h"
#include "IAnnotationResource.h"
#include "IZENTAXMLWriter.h"
#include "SDFont.h"
#include "SDGraphicsContext.h"
#include "SDImage.h"
#include "SDSolidBrush.h"
#include "SDStringFormat.h"
#include "ZentaDrawImageHelper.h"

namespace {
// Draws since a button was pressed; the pressed picture shows for at most six draws.
int s_pressedDraws = 1;

const float BAR_UNITS = 395;

typedef HRESULT (IDocumentScanner::*CameraControl)();
const struct {
    float offset;
    CameraControl control;
    const wchar_t* picture;
} UPPER_BUTTONS[] = {
    {35, &IDocumentScanner::ZoomIn, L"interface_down_z_1"},
    {75, &IDocumentScanner::ZoomOut, L"interface_down_z_2"},
    {160, &IDocumentScanner::FocusIn, L"interface_down_f_1"},
    {195, &IDocumentScanner::FocusOut, L"interface_down_f_2"},
    {225, &IDocumentScanner::AutoFocus, L"interface_down_af"},
    {315, &IDocumentScanner::BrightnessUp, L"interface_down_b_1"},
    {350, &IDocumentScanner::BrightnessDown, L"interface_down_b_2"},
};

bool Inside(const RectF& r, PointF q)
{
    return r.Contains(q.X, q.Y);
}

SDImagePtr Picture(const wchar_t* name)
{
    return pAnnotationResource_G ? pAnnotationResource_G->GetImageByName(CAtlString(name)) : SDImagePtr();
}


IDocumentScanner* Camera()
{
    return g_pGlobalDocumentScanner ? g_pGlobalDocumentScanner->GetInstance(nullptr) : nullptr;
}
}  // namespace

CAnnotationDocumentScanner::CAnnotationDocumentScanner(ITempFileManager* manager) : CoAnnotationRasterImage(manager)
{
    m_rawRect = RectF(50, 5, 650, 520);
    m_frameDelays.Add(200);
    m_frameDelays.Add(200);
    m_groupable = false;
    m_interfaceUpImage = m_interfaceImage = Picture(L"interface_up");
    m_stripImage = Picture(L"gradient_BG");
}

HRESULT CAnnotationDocumentScanner::PutProperty(const CAnnProp& p)
{
    if (p.m_id != 7)
        return CAnnotationBase::PutProperty(p);
    const CAtlString& command = static_cast<const CStringProp&>(p).m_value;
    if (command == L"pause") {
        m_paused = true;
        CancelAnimatedGIFTimer();
    } else if (command == L"unpause") {
        m_paused = false;
        ResumeAnimatedGIFTimer();
    }
    return S_OK;
}

HRESULT CAnnotationDocumentScanner::GetProperty(CAnnProp* p)
{
    if (!p || p->m_id != 38)
        return CAnnotationBase::GetProperty(p);
    if (!m_image)
        return E_FAIL;
    CZentaFilePath file;
    const HRESULT hr = SavePictureToNewTempFile(m_image, file);
    if (FAILED(hr))
        return hr;
    static_cast<CStringProp*>(p)->m_value = file.GetFilePathString();
    return S_OK;
}

HRESULT CAnnotationDocumentScanner::LoadFromXML(TiXmlElement* e)
{
    HRESULT hr = CAnnotationBase::LoadFromXML(e);
    if (FAILED(hr))
        return hr;
    return ReadBox(e) ? S_OK : E_INVALIDARG;
}

HRESULT CAnnotationDocumentScanner::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long)
{
    if (mode == XSAVE_LEGACY1 || mode == XSAVE_LEGACY2 || mode == XSAVE_EXPORT)
        return S_OK;
    if (!w)
        return E_INVALIDARG;
    w->startElement("documentscanner");
    AddAttributes(mode, w);
    CXMLAnnotationHelper::WriteBoundingBoxToXML(w, m_rawRect);
    return w->endElement("documentscanner");
}

void CAnnotationDocumentScanner::RecalculateUIRects(float scale)
{
    const float s = scale < 0 ? 1 : scale;
    const RectF& box = m_rawRect;
    if (!m_interfaceImage) {
        m_interfaceRect = RectF(box.X, box.Y + box.Height, box.Width, box.Height);
        return;
    }
    const float iw = float(m_interfaceImage->GetWidth()) / s, ih = float(m_interfaceImage->GetHeight()) / s;
    m_interfaceRect = RectF(box.X + (box.Width - iw) / 2, box.Y + box.Height - ih, iw, ih);
    m_stripRect = RectF(box.X, box.Y + box.Height - ih, box.Width, ih);
}

RectF CAnnotationDocumentScanner::CalculateMoveRect(float scale) const
{
    const float s = scale < 0 ? 1 : scale;
    return RectF(m_rawRect.X, std::max(m_rawRect.Y, 0.0f), m_rawRect.Width, 24 / s);
}

bool CAnnotationDocumentScanner::IsTitlebarOutOfPageScope(const RectF& title) const
{
    PointF points[3] = {PointF(title.X, title.Y), PointF(title.X + title.Width, title.Y),
                        PointF(title.X + title.Width / 2, title.Y)};
    bool beforePage = true, afterPage = true;
    for (PointF& p : points) {
        Transform2DCoordinate(p);
        beforePage = beforePage && (p.X < 0 || p.Y < 0);
        afterPage = afterPage && (p.X > 800 || p.Y < 0);
    }
    return beforePage || afterPage;
}

void CAnnotationDocumentScanner::DrawPlaceholder(const SDGraphicsContextPtr& ctx, const RectF& d, float scale)
{
    const float s = scale < 0 ? 1 : scale;
    CAnnotationDrawingHelper::FillVerticalGradient(ctx, d, 0xFF787878, 0xFF505050);
    SDFont font(L"Arial", 15 / s, eSDFontStyleBold, eSDUnitPixel);
    SDStringFormat format;
    format.SetAlignment(eSDStringAlignmentCenter);
    SDSolidBrush white(Color(0xFFFFFFFF));
    const RectF text(m_stripRect.X, m_stripRect.Y - 20 / s, m_stripRect.Width, m_stripRect.Height - 20 / s);
    ctx->DrawString(L"Please connect a Zenta Document Camera", -1, &font, text, &format, &white);
}

void CAnnotationDocumentScanner::DrawMoveRect(const SDGraphicsContextPtr& ctx, float scale)
{
    if ((m_lockFlags & 2) && !m_cloner)
        return;
    const float s = scale < 0 ? 1 : scale;
    const RectF title = CalculateMoveRect(scale);
    SDFont font(L"Arial", 15 / s, eSDFontStyleBold, eSDUnitPixel);
    SDStringFormat format;
    SDSolidBrush white(Color(0xFFFFFFFF));
    const RectF text(title.X + 8 / s, title.Y + 4 / s, title.Width, title.Height - 4 / s);
    ctx->DrawString(L"Zenta Document Camera", -1, &font, text, &format, &white);
}

HRESULT CAnnotationDocumentScanner::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF, bool emphasis, float scale)
{
    if (!ctx)
        return E_INVALIDARG;
    const int draws = s_pressedDraws++;
    if (draws % 6 == 0) {
        m_interfaceImage = m_interfaceUpImage;
        s_pressedDraws = 1;
    }
    RecalculateUIRects(scale);
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, nullptr);
    const RectF d = DestinationRect();
    if (emphasis) {
        CAnnotationDrawingHelper::FillVerticalGradient(ctx, d, 0xFF787878, 0xFF505050);
        CAnnotationDrawingHelper::FillVerticalGradient(ctx, m_stripRect, 0xFFC8C8C8, 0xFFB4B4B4);
        return S_OK;
    }
    if (!m_paused) {
        IDocumentScanner* camera = Camera();
        if (camera && camera->IsCameraAttached()) {
            if (camera->GrabImage(m_image) && m_image)
                ctx->DrawImage(m_image, d);
            else
                DrawPlaceholder(ctx, d, scale);
        } else {
            m_image.reset();
            DrawPlaceholder(ctx, d, scale);
        }
    } else if (m_image) {
        ctx->DrawImage(m_image, d);
    } else {
        DrawPlaceholder(ctx, d, scale);
    }
    DrawMoveRect(ctx, scale);
    if (m_stripImage)
        ctx->DrawImage(m_stripImage, m_stripRect);
    if (m_interfaceImage)
        ctx->DrawImage(m_interfaceImage, m_interfaceRect);
    return S_OK;
}

HRESULT CAnnotationDocumentScanner::DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale,
                                                                 unsigned long flags, bool active)
{
    return CAnnotationBase::DrawAnnotationSelectionStuff(ctx, scale, flags & ~0x40ul, active);
}

HRESULT CAnnotationDocumentScanner::PositionHandle(HITTEST handle, float scale, int x, int y, bool, float* out)
{
    return CAnnotationBase::PositionHandle(handle, scale, x, y, true, out);
}

void CAnnotationDocumentScanner::Press(const wchar_t* picture)
{
    if (pAnnotationResource_G)
        m_interfaceImage = Picture(picture);
}

HITTEST CAnnotationDocumentScanner::HitTestBody(PointF q, float scale, unsigned long flags)
{
    const float s = scale < 0 ? 1 : scale;
    if ((flags & 2) && (flags & 64)) {
        const RectF title = CalculateMoveRect(scale);
        if (IsTitlebarOutOfPageScope(title))
            q.Y -= 28 / s + m_selectionMargin / s;
        if (Inside(title, q))
            return HT_BODY;
    }
    if (flags & HIT_BUTTON) {
        IDocumentScanner* camera = Camera();
        if (!camera)
            return HITTEST(HIT_BUTTON);
        RecalculateUIRects(scale);
        const RectF& bar = m_interfaceRect;
        const float u = bar.Width / BAR_UNITS, half = bar.Height / 2;
        for (const auto& button : UPPER_BUTTONS)
            if (Inside(RectF(bar.X + button.offset * u, bar.Y, 33 * u, half), q)) {
                (camera->*button.control)();
                Press(button.picture);
            }
        const struct {
            float offset;
            const wchar_t* picture;
            int answer;
        } captures[] = {{57, L"interface_down_capture_close", HIT_CAPTURE_CLOSE},
                        {194, L"interface_down_capture_new", HIT_CAPTURE_NEW}};
        for (const auto& capture : captures)
            if (Inside(RectF(bar.X + capture.offset * u, bar.Y + half, 136 * u, half), q) &&
                camera->IsCameraAttached()) {
                Press(capture.picture);
                return HITTEST(capture.answer);
            }
        return HITTEST(HIT_BUTTON);
    }
    if (Inside(m_stripRect, q) || Inside(m_rawRect, q))
        return (flags & 1024) ? HITTEST(1024) : (flags & 128) ? HT_BODY : HT_NOTHING;
    return HT_NOTHING;
}
