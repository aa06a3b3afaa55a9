// Drawing, thumbnails, screen captures, the title bar, hit tests, input forwarding and the
// language notice of Flash and video annotations.
#include <cstdio>

#include "CMatrixRestore.h"
#include "CoAnnotationFlash.h"
#include "ExclusiveTempFile.h"
#include "FlashHostComponents.h"
#include "IAnnotationResource.h"
#include "SDBitmap.h"
#include "SDDoubleBufferingGraphicsContext.h"
#include "SDFont.h"
#include "SDGraphicsContext.h"
#include "SDLinearGradientBrush.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "SDStringFormat.h"
#include "ZentaDrawImageHelper.h"

namespace {

constexpr float kTitleBarHeight = 24.0f;
constexpr float kTitleBarAbove = 28.0f;
constexpr float kTitleBarBelow = 14.0f;
constexpr float kFlashTitleFontSize = 15.0f;
constexpr float kResizeHandleDiameter = 14.0f;
constexpr float kContextButtonHalf = 8.0f;
constexpr float kContextButtonTitleLift = 6.5f;
constexpr float kPlacementPageWidth = 800.0f;
const Color kTitleBarTop(0xFF4876FFu), kTitleBarBottom(0xFF7EC0EEu);

// Windows message numbers the player understands.
enum FlashWindowMessage : unsigned int {
    kMsgActivate = 6,
    kMsgKeyDown = 0x100,
    kMsgKeyUp = 0x101,
    kMsgChar = 0x102,
    kMsgMouseMove = 0x200,
    kMsgLButtonDown = 0x201,
    kMsgLButtonUp = 0x202,
    kMsgRButtonDown = 0x204,
    kMsgRButtonUp = 0x205,
};

// A player point with each coordinate truncated toward zero.
tagPOINT Truncated(PointF q) { return tagPOINT{LONG(q.X), LONG(q.Y)}; }

bool InsideHalfOpen(PointF q, RectF r) { return r.X <= q.X && q.X < r.X + r.Width && r.Y <= q.Y && q.Y < r.Y + r.Height; }

// A cloner, or an annotation whose position is not locked, has a title bar.
bool FlashTitleBarAllowed(long lockFlags, bool cloner) { return cloner || (lockFlags & 2) == 0; }

}  // namespace

// ---- drawing ----

HRESULT CoAnnotationFlash::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool thumbnail, float s)
{
    if (!thumbnail) {
        const tagRECT redraw = {LONG(clip.X), LONG(clip.Y), LONG(clip.X + clip.Width), LONG(clip.Y + clip.Height)};
        if (HitTestAnnotationAgainstRedrawRect(redraw) == HT_NOTHING)
            return S_OK;
        const bool noScale = m_flash && m_flash->IsScaleModeSetToNoScale();
        if (s != -1 && (s != m_zoom || noScale)) {
            m_zoom = s;
            if (m_flash)
                m_flash->ResizeInternalFlashControlToScreenPixels(
                        CSize(int(s * m_rawRect.Width), int(s * m_rawRect.Height)));
        }
    }
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, &clip);
    if (thumbnail)
        DrawGalleryThumbnail(ctx);
    else if (m_flash)
        m_flash->DrawBitmapIntoGraphics(ctx, BoundingRect(), BoundingRect(), int(m_alpha), false);
    return S_OK;
}

HRESULT CoAnnotationFlash::DrawGalleryThumbnail(const SDGraphicsContextPtr& ctx)
{
    if (!ctx)
        return E_INVALIDARG;
    if (!pAnnotationResource_G)
        return S_OK;
    if (!m_flash)
        return E_INVALIDARG;
    SDImagePtr picture = m_flash->GetFlashSnapshotAsSDBitmapPtr(false);
    if (picture && m_type == ANNOTATION_VIDEO && m_firstVideoThumbnail) {
        m_firstVideoThumbnail = false;
        picture = GetGenericFlashBMP();
    } else if (!picture) {
        picture = GetGenericFlashBMP();
    }
    if (!picture)
        return S_OK;
    return ctx->DrawImage(picture, BoundingRect(), 0, 0, int(picture->GetWidth()), int(picture->GetHeight()),
                          eSDUnitPixel, nullptr);
}

SDImagePtr CoAnnotationFlash::GetThumbnail()
{
    if (m_flash)
        if (SDImagePtr picture = m_flash->GetFlashSnapshotAsSDBitmapPtr(false))
            return picture;
    if (pAnnotationResource_G)
        return GetGenericFlashBMP();
    return SDImagePtr();
}

SDImagePtr CoAnnotationFlash::GetGenericFlashBMP()
{
    return pAnnotationResource_G ? pAnnotationResource_G->GetGenericFlashImage() : SDImagePtr();
}

HRESULT CoAnnotationFlash::GetFlashScreenCapture(RectF area, CZentaFilePath& file, float s)
{
    MarkDirty();
    SDImagePtr picture = m_flash ? m_flash->GetFlashSnapshotAsSDBitmapPtr(false) : SDImagePtr();
    if (!picture)
        return E_FAIL;
    const bool noScale = m_flash->IsScaleModeSetToNoScale();
    float fx = s, fy = s;
    MovieScale(s, noScale, fx, fy);
    if (!noScale) {
        fx *= s;
        fy *= s;
    }
    const int width = int(area.Width * fx), height = int(area.Height * fy);
    // Within what the drawing library takes as one picture.
    if (width <= 0 || height <= 0 || (long long)width * height > SDImage::kMaxPicturePixels)
        return E_FAIL;
    SDBitmapPtr capture;
    {
        // The picture is complete once the context is let go.
        SDDoubleBufferingGraphicsContext buffer(width, height, true);
        buffer.SetInterpolationMode(eSDInterpolationModeHighQuality);
        if (FAILED(buffer.DrawImage(picture, int(-(area.X * fx)), int(-(area.Y * fy)))))
            return E_FAIL;
        capture = buffer.GetBufferBitmap();
    }
    if (!capture)
        return E_FAIL;
    // A name of our own, made without following a planted link.
    CZentaFilePath target;
    FILE* made = CreateExclusiveTempFile(L".png", L"QLKTemp", target);
    if (made == nullptr)
        return E_FAIL;
    std::fclose(made);
    const HRESULT hr = ZentaDrawImageHelper::ZentaDrawImageSave(capture, target.GetFilePathString(), nullptr);
    if (FAILED(hr)) {
        CFileManipulator::DeleteFile(target);
        return hr;
    }
    file = target;
    return S_OK;
}

// ---- selection, title bar ----

RectF CoAnnotationFlash::CalculateMoveRect(float s)
{
    const RectF r = BoundingRect();
    const float m = m_selectionMargin;
    float y = r.Y - kTitleBarAbove / s + m / s - m;
    if (y < 0)
        y = 0;
    return RectF(r.X - 0.5f / s - m, y, r.Width + 2 * m, kTitleBarHeight / s);
}

RectF CoAnnotationFlash::CalculateAltMoveRect(float s)
{
    const RectF r = BoundingRect();
    const float m = m_selectionMargin;
    float y = r.Y + r.Height + kTitleBarBelow / s - m / s - m;
    if (y < 0)
        y = 0;
    return RectF(r.X - 0.5f / s - m, y, r.Width + 2 * m, kTitleBarHeight / s);
}

bool CoAnnotationFlash::IsTitlebarOutOfPageScope(RectF bar)
{
    PointF points[3] = {PointF(bar.X, bar.Y), PointF(bar.X + bar.Width, bar.Y),
                        PointF(bar.X + bar.Width / 2, bar.Y)};
    bool leftOk = false, rightOk = false;
    for (PointF& p : points) {
        Transform2DCoordinate(p);
        leftOk = leftOk || (p.X >= 0 && p.Y >= 0);
        rightOk = rightOk || (p.X <= kPlacementPageWidth && p.Y >= 0);
    }
    return !(leftOk && rightOk);
}

void CoAnnotationFlash::DrawMoveRect(const SDGraphicsContextPtr& ctx, float s, bool)
{
    if (!m_showTitleBar || !FlashTitleBarAllowed(m_lockFlags, m_cloner))
        return;
    const RectF bar = CalculateMoveRect(s);
    const bool out = IsTitlebarOutOfPageScope(bar);
    SDLinearGradientBrush gradient(bar, kTitleBarTop, kTitleBarBottom, eSDLinearGradientModeVertical);
    ctx->FillRectangle(&gradient, bar);
    if (out) {
        const RectF below = CalculateAltMoveRect(s);
        SDLinearGradientBrush belowGradient(below, kTitleBarTop, kTitleBarBottom, eSDLinearGradientModeVertical);
        ctx->FillRectangle(&belowGradient, below);
    }
    DrawFlashTitle(ctx, s, bar);
}

void CoAnnotationFlash::DrawFlashTitle(const SDGraphicsContextPtr& ctx, float s, RectF bar)
{
    if (m_title.IsEmpty())
        return;
    SDFont font(L"Arial", kFlashTitleFontSize / s, eSDFontStyleBold);
    SDSolidBrush white(Color(0xFFFFFFFFu));
    SDStringFormat format;
    const RectF inset(bar.X + 8 / s, bar.Y + 4 / s, bar.Width, bar.Height - 4 / s);
    ctx->DrawString(m_title, -1, &font, inset, &format, &white);
}

HRESULT CoAnnotationFlash::DrawAnnotationWithShiftedBorder(const SDGraphicsContextPtr& ctx, float s,
                                                           unsigned long flags, bool active)
{
    CMatrixRestore restore(ctx);
    ApplySelectionDrawingMatrix(ctx);
    PointF handle, rotate;
    RectF frame;
    MakeResizeHandles(s, handle, frame, rotate);
    if (FlashTitleBarAllowed(m_lockFlags, m_cloner)) {
        frame.Y -= m_titleBarOffset / s;
        frame.Height += m_titleBarOffset / s;
    }
    Color colour(0xFF000000u);
    if (active)
        colour = Color((m_lockFlags != 0 || m_cloner) ? 0x400000FFu : 0xFF0000FFu);
    SDPen framePen(colour, 1 / s);
    framePen.SetDashStyle(eSDDashStyleDash);
    ctx->DrawRectangle(&framePen, frame);
    if ((m_lockFlags & 4) == 0 && (flags & 0x10) != 0) {
        const float d = kResizeHandleDiameter / s;
        SDSolidBrush white(Color(0xFFFFFFFFu));
        SDPen outline(Color(0xFF000000u), 1 / s);
        ctx->FillEllipse(&white, handle.X - d / 2, handle.Y - d / 2, d, d);
        ctx->DrawEllipse(&outline, handle.X - d / 2, handle.Y - d / 2, d, d);
    }
    return S_OK;
}

HRESULT CoAnnotationFlash::DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float s,
                                                        unsigned long flags, bool active)
{
    if (!m_showBorder)
        return S_OK;
    DrawAnnotationWithShiftedBorder(ctx, s, flags, active);
    CMatrixRestore restore(ctx);
    RectF page(0, 0, 10000, 10000);
    ApplyInteriorDrawingMatrix(ctx, &page);
    if (m_cloner || ((m_lockFlags & 2) == 0 && (flags & 0x40) != 0))
        DrawMoveRect(ctx, s, active);
    if (IsBigEnoughForRecognition(s) && (flags & 0x40) != 0) {
        PointF p = GetContextButtonLocation(s);
        if (FlashTitleBarAllowed(m_lockFlags, m_cloner)) {
            p.Y -= m_titleBarOffset / s;
            if (m_showTitleBar)
                p.Y -= kContextButtonTitleLift / s;
        }
        DrawButton(ctx, s, p, false);
    }
    return S_OK;
}

// ---- hit tests ----

HITTEST CoAnnotationFlash::HitTestBody(PointF q, float s, unsigned long flags)
{
    if (m_showBorder && m_showTitleBar && (flags & 0x40) != 0 && (flags & 0x02) != 0) {
        RectF bar = CalculateMoveRect(s);
        if (IsTitlebarOutOfPageScope(bar))
            bar = CalculateAltMoveRect(s);
        if (InsideHalfOpen(q, bar))
            return HT_BODY;
    }
    if (InsideHalfOpen(q, BoundingRect()) && !IsClickThrough(q)) {
        if ((flags & 0x400) != 0)
            return HITTEST(0x400);
        if ((flags & 0x80) != 0)
            return HT_BODY;
    }
    return HT_NOTHING;
}

HITTEST CoAnnotationFlash::HitTestContextButton(PointF q, float s)
{
    if (!IsBigEnoughForRecognition(s))
        return HT_NOTHING;
    PointF p = GetContextButtonLocation(s);
    if (p.Equals(PointF(-9999.9f, -9999.9f)))
        return HT_NOTHING;
    if (FlashTitleBarAllowed(m_lockFlags, m_cloner))
        p.Y -= m_titleBarOffset / s;
    float side = 2 * kContextButtonHalf / s;
    float x0 = p.X - kContextButtonHalf / s, y0 = p.Y - kContextButtonHalf / s;
    if (IsBigEnoughForClickFunnel(s)) {
        x0 -= side / 2;
        y0 -= side / 2;
        side *= 2;
    }
    return InsideHalfOpen(q, RectF(x0, y0, side, side)) ? HT_CONTEXT : HT_NOTHING;
}

HITTEST CoAnnotationFlash::HitTestResizeHandles(PointF q, float s, unsigned long flags)
{
    if (!m_showBorder)
        return HT_NOTHING;
    float side = kResizeHandleDiameter / s;
    if (IsBigEnoughForClickFunnel(s))
        side *= 2;
    PointF handle, rotate;
    RectF frame;
    MakeResizeHandles(s, handle, frame, rotate);
    const RectF square(q.X - side / 2, q.Y - side / 2, side, side);
    return (InsideHalfOpen(handle, square) && (flags & 0x10) != 0) ? HT_RESIZE : HT_NOTHING;
}

// ---- input ----

HRESULT CoAnnotationFlash::OnActivate(bool activate, tagPOINT p, float s)
{
    const tagPOINT q = Truncated(ConvertDocPointToFlashCoordinate(p, s));
    const HRESULT hr = SendWindowMessage(kMsgActivate, activate ? 2 : 0, PackPoint(q.x, q.y));
    if (activate)
        OnSelected();
    else
        OnUnselected();
    return hr;
}

HRESULT CoAnnotationFlash::OnLButtonDown(unsigned int buttons, tagPOINT p, float s)
{
    MarkDirty();
    const tagPOINT q = Truncated(ConvertDocPointToFlashCoordinate(p, s));
    return SendWindowMessage(kMsgLButtonDown, buttons, PackPoint(q.x, q.y));
}

HRESULT CoAnnotationFlash::OnLButtonUp(unsigned int buttons, tagPOINT p, float s)
{
    MarkDirty();
    const tagPOINT q = Truncated(ConvertDocPointToFlashCoordinate(p, s));
    return SendWindowMessage(kMsgLButtonUp, buttons, PackPoint(q.x, q.y));
}

HRESULT CoAnnotationFlash::OnMouseMove(unsigned int buttons, tagPOINT p, float s)
{
    const tagPOINT q = Truncated(ConvertDocPointToFlashCoordinate(p, s));
    return SendWindowMessage(kMsgMouseMove, buttons, PackPoint(q.x, q.y));
}

HRESULT CoAnnotationFlash::OnRButtonDown(unsigned int buttons, tagPOINT p, float)
{
    return SendWindowMessage(kMsgRButtonDown, buttons, PackPoint(p.x, p.y));
}

HRESULT CoAnnotationFlash::OnRButtonUp(unsigned int buttons, tagPOINT p, float)
{
    return SendWindowMessage(kMsgRButtonUp, buttons, PackPoint(p.x, p.y));
}

HRESULT CoAnnotationFlash::OnKeyDown(unsigned int key, unsigned int data)
{
    MarkDirty();
    return SendWindowMessage(kMsgKeyDown, key, long(data));
}

HRESULT CoAnnotationFlash::OnKeyUp(unsigned int key, unsigned int data)
{
    MarkDirty();
    return SendWindowMessage(kMsgKeyUp, key, long(data));
}

HRESULT CoAnnotationFlash::OnChar(tagPOINT p, unsigned int character)
{
    MarkDirty();
    return SendWindowMessage(kMsgChar, character, PackPoint(p.x, p.y));
}

HRESULT CoAnnotationFlash::OnPenDown(tagPOINT p, const CAtlString& a, const CAtlString& b, const CAtlString& c,
                                     const CAtlString& d, long x, long y, long z, float s)
{
    MarkDirty();
    if (!m_flash)
        return S_OK;
    const PointF q = ConvertDocPointToFlashLocalCoordinate(p, s);
    m_inkFilter.StartFilter(q.X, q.Y);
    m_flash->OnPenDown(q, a, b, c, d, x, y, z);
    return S_OK;
}

HRESULT CoAnnotationFlash::OnPenMove(tagPOINT p, long x, long y, long z, float s)
{
    if (!m_flash)
        return S_OK;
    const PointF q = ConvertDocPointToFlashLocalCoordinate(p, s);
    if (!m_smoothInk) {
        m_flash->OnPenMove(q, x, y, z);
        return S_OK;
    }
    const CMovingExpAverageFilter& f = m_inkFilter.MoveFilter(q.X, q.Y);
    m_flash->OnPenMove(PointF(f.ox0, f.oy0), x, y, z);
    m_flash->OnPenMove(PointF(f.ox1, f.oy1), x, y, z);
    m_flash->OnPenMove(PointF(f.ox2, f.oy2), x, y, z);
    return S_OK;
}

HRESULT CoAnnotationFlash::OnPenUp(tagPOINT p, long x, long y, long z, float s)
{
    MarkDirty();
    if (!m_flash)
        return S_OK;
    const PointF q = ConvertDocPointToFlashLocalCoordinate(p, s);
    m_inkFilter.EndFilter(q.X, q.Y);
    m_flash->OnPenUp(q, x, y, z);
    return S_OK;
}

HRESULT CoAnnotationFlash::OnPenSelect(const CAtlString& a, const CAtlString& b, const CAtlString& c,
                                       const CAtlString& d, const CAtlString& e, long x, long y, long z)
{
    MarkDirty();
    if (m_flash)
        m_flash->OnPenSelect(a, b, c, d, e, x, y, z);
    return S_OK;
}

HRESULT CoAnnotationFlash::OnFlashEraser(long a, long b)
{
    MarkDirty();
    if (m_flash)
        m_flash->OnFlashEraser(a, b);
    return S_OK;
}

HRESULT CoAnnotationFlash::OnFlashNoTool(long a, long b)
{
    MarkDirty();
    if (m_flash)
        m_flash->OnFlashNoTool(a, b);
    return S_OK;
}

void CoAnnotationFlash::OnEnter()
{
    if (m_flash)
        m_flash->OnEnter();
}

void CoAnnotationFlash::OnLeave()
{
    if (m_flash)
        m_flash->OnLeave();
}

void CoAnnotationFlash::OnSelected()
{
    if (!m_flash || m_selectionSent)
        return;
    m_flash->OnSelected();
    m_selectionSent = true;
}

void CoAnnotationFlash::OnUnselected()
{
    if (!m_flash)
        return;
    m_flash->OnUnselected();
    m_selectionSent = false;
}

void CoAnnotationFlash::OnLanguageChanged(const CAtlString& language)
{
    CGenPtr<ILocalizationHostComponent> host(FlashHostComponentIds::Localization);
    if (auto* c = host.get())
        c->OnLanguageChanged(m_flashId, language);
}
