// Drawing of the base: the entry point, the drawing transforms and the decorations.
#include <cmath>

#include "CAnnotationBase.h"
#include "CAnnotationDrawingHelper.h"
#include "CMatrixRestore.h"
#include "DrawContextButton.h"
#include "IAnnotationResource.h"
#include "SDGraphicsContext.h"
#include "SDMatrix.h"
#include "SDPen.h"
#include "SDSolidBrush.h"
#include "WinUi.h"

boost::shared_ptr<IAnnotationResource> pAnnotationResource_G;

namespace {
void DrawLinkIcon(IAnnotationResource& r, tagLINK_TYPE type, const SDGraphicsContextPtr& ctx,
                  const RectF& at)
{
    if (type == LINK_WEB)
        r.DrawWebLinkIcon(ctx, at.X, at.Y, at.Width, at.Height);
    else if (type == LINK_FILE)
        r.DrawFileLinkIcon(ctx, at.X, at.Y, at.Width, at.Height);
    else
        r.DrawPageLinkIcon(ctx, at.X, at.Y, at.Width, at.Height);
}

Color WithByte(Color c, int shift) { return Color(c.GetValue() | (0xFFu << shift)); }
}  // namespace

HRESULT CAnnotationBase::DrawAnnotation(const SDGraphicsContextPtr& ctx, tagRECT* clip,
                                        bool emphasis, float scale)
{
    RectF r = clip ? RectF(float(clip->left), float(clip->top), float(clip->right - clip->left),
                           float(clip->bottom - clip->top))
                   : RectF(0, 0, 10000, 10000);
    return DrawAnnotation(ctx, r, emphasis, scale);
}

void CAnnotationBase::ApplySelectionDrawingMatrix(const SDGraphicsContextPtr& ctx)
{
    if (std::fabs(m_rotation) < 0.0001f)
        return;
    m_workMatrix->RotateAt(m_rotation, GetCenter());
    ctx->MultiplyTransform(m_workMatrix);
    m_workMatrix->Reset();
}

void CAnnotationBase::ApplyFlipDrawingMatrix(const SDGraphicsContextPtr& ctx)
{
    PointF c = GetCenter();
    if (m_mirrorX) {
        ctx->TranslateTransform(c.X, 0);
        ctx->ScaleTransform(-1, 1);
        ctx->TranslateTransform(-c.X, 0);
    }
    if (m_mirrorY) {
        ctx->TranslateTransform(0, c.Y);
        ctx->ScaleTransform(1, -1);
        ctx->TranslateTransform(0, -c.Y);
    }
}

void CAnnotationBase::ApplyInteriorDrawingMatrix(const SDGraphicsContextPtr& ctx, RectF* clip)
{
    PointF c = GetCenter();
    m_workMatrix->RotateAt(m_rotation, c);
    ctx->MultiplyTransform(m_workMatrix);
    m_workMatrix->Reset();
    if (clip && std::fabs(m_rotation) >= 0.0001f) {
        PointF corners[4] = {PointF(clip->X, clip->Y), PointF(clip->GetRight(), clip->Y),
                             PointF(clip->X, clip->GetBottom()), PointF(clip->GetRight(), clip->GetBottom())};
        float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
        for (PointF& p : corners) {
            RotateAbout(p, c, -m_rotation);
            l = std::min(l, p.X), t = std::min(t, p.Y), r = std::max(r, p.X), b = std::max(b, p.Y);
        }
        *clip = RectF(l, t, r - l, b - t);
    }
    ApplyFlipDrawingMatrix(ctx);
    if (clip && m_mirrorX)
        clip->X = 2 * c.X - clip->X - clip->Width;
    if (clip && m_mirrorY)
        clip->Y = 2 * c.Y - clip->Y - clip->Height;
}

HRESULT CAnnotationBase::DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale,
                                                      unsigned long flags, bool active)
{
    CMatrixRestore restore(ctx);
    ApplySelectionDrawingMatrix(ctx);
    PointF r, t;
    RectF s;
    MakeResizeHandles(scale, r, s, t);
    SDPen outline(Color(0xFF000000u), 1 / scale);
    SDSolidBrush white(Color(0xFFFFFFFFu));
    Color c((m_lockFlags != 0 || m_cloner) ? 0x40000000u : 0xFF000000u);
    Color frameColour = active ? WithByte(c, 0) : c;
    if (m_information)
        frameColour = active ? WithByte(c, 16) : c;
    SDPen frame(frameColour, 1 / scale);
    frame.SetDashStyle(eSDDashStyleDash);
    ctx->DrawRectangle(&frame, s);
    if (AllowResize() && (flags & 0x10)) {
        RectF circle(r.X - 7 / scale, r.Y - 7 / scale, 14 / scale, 14 / scale);
        ctx->FillEllipse(&white, circle);
        ctx->DrawEllipse(&outline, circle);
    }
    if (AllowRotate() && !(m_lockFlags & 8) && (flags & 0x20) && GetAnnotationType() != ANNOTATION_TABLE) {
        ctx->DrawLine(&frame, t, PointF(s.X + s.Width / 2, s.Y));
        SDSolidBrush knob(Color(active ? 0xFF008000u : 0xFFD3D3D3u));
        RectF circle(t.X - 8 / scale, t.Y - 8 / scale, 16 / scale, 16 / scale);
        ctx->FillEllipse(&knob, circle);
        ctx->DrawEllipse(&outline, circle);
    }
    if (IsBigEnoughForRecognition(scale) && (flags & 0x40))
        DrawButton(ctx, scale, GetContextButtonLocation(scale), false);
    if (HasMoveHandle())
        DrawButton(ctx, scale, GetMoveButtonLocation(scale), true);
    return S_OK;
}

HRESULT CAnnotationBase::DrawAnnotationHighlight(const SDGraphicsContextPtr& ctx, float scale)
{
    CMatrixRestore restore(ctx);
    ApplySelectionDrawingMatrix(ctx);
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    const float widths[3] = {7, 3, 1};
    const uint32_t colours[3] = {0x1E0000FFu, 0x320000FFu, 0x460000FFu};
    for (int i = 0; i < 3; ++i) {
        SDPen pen(Color(colours[i]), widths[i]);
        ctx->DrawRectangle(&pen, s);
    }
    return S_OK;
}

HRESULT CAnnotationBase::DrawAnnotationLinkAnimation(const SDGraphicsContextPtr& ctx, float scale,
                                                     unsigned long startTick)
{
    if (m_shortcut.IsEmpty() && m_soundToken.IsEmpty())
        return S_OK;
    ApplySelectionDrawingMatrix(ctx);
    PointF r, t;
    RectF s;
    MakeResizeHandles(scale, r, s, t);
    if (pAnnotationResource_G) {
        RectF at = GetLinkLocation(scale);
        DrawLinkIcon(*pAnnotationResource_G, m_linkType, ctx, at);
        if (!m_soundToken.IsEmpty() && (m_soundLaunch != 1 || (!m_shortcut.IsEmpty() && m_linkLaunch == 1)))
            pAnnotationResource_G->DrawSoundIcon(ctx, at.X, at.Y, at.Width, at.Height);
    }
    RectF a = s;
    if (!m_shortcut.IsEmpty() && m_linkLaunch != 1)
        a = GetLinkLocation(scale);
    else if (!m_soundToken.IsEmpty() && m_soundLaunch != 1)
        a = GetSoundLocation(scale);
    return CAnnotationDrawingHelper::DrawAnimation(ctx, Color(0xFF008000u), scale, startTick, a);
}

HRESULT CAnnotationBase::DrawAnnotationQuestionChoiceSelectedAnimation(const SDGraphicsContextPtr& ctx,
                                                                       float scale,
                                                                       unsigned long startTick)
{
    return CAnnotationDrawingHelper::DrawAnimation(ctx, Color(0xFF00008Bu), scale, startTick,
                                                   get_RedrawRectF());
}

HRESULT CAnnotationBase::DrawLink(const SDGraphicsContextPtr& ctx, float scale)
{
    if (m_shortcut.IsEmpty() || (m_linkLaunch == 1 && !m_dualLaunch) || !pAnnotationResource_G)
        return S_OK;
    CMatrixRestore restore(ctx);
    ApplySelectionDrawingMatrix(ctx);
    DrawLinkIcon(*pAnnotationResource_G, m_linkType, ctx, GetLinkLocation(scale));
    return S_OK;
}

HRESULT CAnnotationBase::DrawSound(const SDGraphicsContextPtr& ctx, float scale)
{
    if (m_soundToken.IsEmpty() || !pAnnotationResource_G ||
        !(m_soundLaunch != 1 || (!m_shortcut.IsEmpty() && m_linkLaunch == 1)))
        return S_OK;
    CMatrixRestore restore(ctx);
    ApplySelectionDrawingMatrix(ctx);
    RectF at = GetSoundLocation(scale);
    pAnnotationResource_G->DrawSoundIcon(ctx, at.X, at.Y, at.Width, at.Height);
    return S_OK;
}

HRESULT CAnnotationBase::DrawInformation(const SDGraphicsContextPtr& ctx, float scale)
{
    if (!m_information || !pAnnotationResource_G)
        return S_OK;
    CMatrixRestore restore(ctx);
    ApplySelectionDrawingMatrix(ctx);
    RectF at = GetSoundLocation(scale);
    pAnnotationResource_G->DrawInformationIcon(ctx, at.X, at.Y, at.Width, at.Height);
    return S_OK;
}

void CAnnotationBase::DrawButton(const SDGraphicsContextPtr& ctx, float scale, PointF p, bool move)
{
    if (p.Equals(NO_BUTTON_LOCATION))
        return;
    {
        CMatrixRestore restore(ctx);
        ctx->ScaleTransform(1 / scale, 1 / scale);
        const float x = move ? scale * p.X : scale * p.X - 8, y = scale * p.Y - 8;
        const bool plain = m_lockFlags == 0 && !m_cloner;
        DrawContextButton(ctx, Color::FromCOLORREF(GetSysColor(15)), PointF(x, y), 16, !move && plain);
        if (!move && pAnnotationResource_G) {
            if (m_cloner)
                pAnnotationResource_G->DrawClonerMarker(ctx, x, y, 16, 16);
            else if (m_lockFlags != 0)
                pAnnotationResource_G->DrawLockMarker(ctx, x, y, 16, 16);
        }
    }
    m_workMatrix->Reset();
}
