// Drawing of the base: the entry point, the drawing transforms and the decorations.
#include <cmath>

#include "CAnnotationBase.h"
#include "CAnnotationDrawingHelper.h"
#include "CMatrixRestore.h"
#include "IAnnotationResource.h"
#include "SDGraphicsContext.h"
#include "SDMatrix.h"
#include "SDPen.h"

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
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    const bool rotatable = AllowRotate() && GetAnnotationType() != ANNOTATION_TABLE;
    const PointF context = IsBigEnoughForRecognition(scale) ? GetContextButtonLocation(scale)
                                                             : NO_BUTTON_LOCATION;
    const PointF move = HasMoveHandle() ? GetMoveButtonLocation(scale) : NO_BUTTON_LOCATION;
    CAnnotationDrawingHelper::DrawAnnotationSelectionStuff(ctx, scale, flags, active, s, m_lockFlags,
                                                           m_cloner, m_information, AllowResize(),
                                                           rotatable, context, move);
    m_workMatrix->Reset();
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
    CAnnotationDrawingHelper::DrawButton(ctx, scale, p, move, m_lockFlags, m_cloner);
    m_workMatrix->Reset();
}
