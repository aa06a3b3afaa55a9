// Geometry of the base: raw rectangle, rotation, mirroring, handles, buttons and hit tests.
#include <cmath>

#include "AnnotationFloat.h"
#include "CAnnProp.h"
#include "CAnnotationBase.h"
#include "CAnnotationDrawingHelper.h"
#include "CRect.h"
#include "SDMatrix.h"
#include "SnapAngle.h"
#include "WinTime.h"

const PointF NO_BUTTON_LOCATION(-9999.9f, -9999.9f);

namespace {
constexpr float HANDLE_MARGIN = 3.5f;

bool IsNoRotation(float degrees) { return std::fabs(degrees) < TOLERANCE; }

bool InHalfOpen(PointF q, float left, float top, float side)
{
    return q.X >= left && q.X < left + side && q.Y >= top && q.Y < top + side;
}

RectF Intersect(const RectF& a, const RectF& b)
{
    float left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
    return RectF(left, top, std::min(a.GetRight(), b.GetRight()) - left,
                 std::min(a.GetBottom(), b.GetBottom()) - top);
}

HITTEST CoverCode(const RectF& i, const RectF& o)
{
    float covered = i.Width * i.Height;
    if (covered > o.Width * o.Height / 2)
        return HT_BODY;
    return covered > 0 ? HT_PARTIAL : HT_NOTHING;
}
}  // namespace

void CAnnotationBase::RotateAbout(PointF& p, PointF c, float degrees) const
{
    if (IsNoRotation(degrees))
        return;
    m_workMatrix->RotateAt(degrees, c);
    m_workMatrix->TransformPoints(&p, 1);
    m_workMatrix->Reset();
}

HRESULT CAnnotationBase::get_RawPosition(float* left, float* top, float* right, float* bottom)
{
    if (!left || !top || !right || !bottom)
        return E_POINTER;
    *left = m_rawRect.X;
    *top = m_rawRect.Y;
    *right = m_rawRect.GetRight();
    *bottom = m_rawRect.GetBottom();
    return S_OK;
}

HRESULT CAnnotationBase::get_RawPosition(RectF* rect)
{
    if (!rect)
        return E_POINTER;
    *rect = m_rawRect;
    return S_OK;
}

HRESULT CAnnotationBase::put_RawPosition(float left, float top, float right, float bottom)
{
    m_rawRect = RectF(left, top, right - left, bottom - top);
    return S_OK;
}

HRESULT CAnnotationBase::put_RawPosition(RectF r)
{
    return put_RawPosition(r.X, r.Y, r.GetRight(), r.GetBottom());
}

HRESULT CAnnotationBase::OffsetBoundingRect(float dx, float dy)
{
    m_rawRect.X += dx;
    m_rawRect.Y += dy;
    return S_OK;
}

HRESULT CAnnotationBase::put_Rotation(float degrees)
{
    if (degrees != 1e8f)
        m_rotation = degrees;
    return S_OK;
}

PointF CAnnotationBase::GetCenter() const
{
    return PointF(m_rawRect.X + m_rawRect.Width / 2, m_rawRect.Y + m_rawRect.Height / 2);
}

void CAnnotationBase::Transform2DCoordinate(PointF& p) const { RotateAbout(p, GetCenter(), m_rotation); }
void CAnnotationBase::Untransform2DCoordinate(PointF& p) const { RotateAbout(p, GetCenter(), -m_rotation); }
void CAnnotationBase::TransformAroundPoint(PointF& p, PointF c) const { RotateAbout(p, c, m_rotation); }
void CAnnotationBase::UntransformAroundPoint(PointF& p, PointF c) const { RotateAbout(p, c, -m_rotation); }

void CAnnotationBase::Transform2dRectangle(const RectF& r, PointF (&corners)[4]) const
{
    corners[0] = PointF(r.X, r.Y);
    corners[1] = PointF(r.GetRight(), r.Y);
    corners[2] = PointF(r.X, r.GetBottom());
    corners[3] = PointF(r.GetRight(), r.GetBottom());
    for (PointF& corner : corners)
        Transform2DCoordinate(corner);
}

RectF CAnnotationBase::PageBoundsOf(const RectF& r) const
{
    PointF corners[4];
    Transform2dRectangle(r, corners);
    float left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (const PointF& c : corners) {
        left = std::min(left, c.X);
        right = std::max(right, c.X);
        top = std::min(top, c.Y);
        bottom = std::max(bottom, c.Y);
    }
    return RectF(left, top, right - left, bottom - top);
}

HRESULT CAnnotationBase::AddRedrawCorners(RectF r, tagRECT& out) const
{
    const RectF b = PageBoundsOf(r);
    out = tagRECT{LONG(b.X), LONG(b.Y), LONG(b.GetRight()), LONG(b.GetBottom())};
    return S_OK;
}

void CAnnotationBase::Transform2dRectangle(CRect* r) const
{
    if (r)
        AddRedrawCorners(RectF(float(r->left), float(r->top), float(r->right - r->left),
                               float(r->bottom - r->top)), *r);
}

void CAnnotationBase::MirrorPointIfNeeded(PointF& p) const
{
    PointF c = GetCenter();
    if (m_mirrorX)
        p.X = 2 * c.X - p.X;
    if (m_mirrorY)
        p.Y = 2 * c.Y - p.Y;
}

void CAnnotationBase::MirrorRectangleIfNeeded(CRect& r) const
{
    PointF c = GetCenter();
    if (m_mirrorX) {
        LONG d = LONG(c.X), width = r.right - r.left;
        r.left = 2 * d - r.right;
        r.right = r.left + width;
    }
    if (m_mirrorY) {
        LONG d = LONG(c.Y), height = r.bottom - r.top;
        r.top = 2 * d - r.bottom;
        r.bottom = r.top + height;
    }
}

RectF CAnnotationBase::get_RedrawRectF()
{
    return PageBoundsOf(m_rawRect);
}

tagRECT CAnnotationBase::get_RedrawRect(bool withHandles, float scale)
{
    RectF r = m_rawRect;
    AdjustBoundingRectToSelectionRect(r, scale);
    r.Inflate(HANDLE_MARGIN / scale, HANDLE_MARGIN / scale);
    if (withHandles) {
        float m = r.Width < 8 ? 9 / scale : 0;
        r.X -= m;
        r.Width += m + 14 / scale;
        r.Y -= 32 / scale;
        r.Height += 32 / scale + 14 / scale;
    }
    if (GetAnnotationType() == ANNOTATION_TABLE) {
        float k = (scale != 0 && scale < 1) ? 60 / scale : 60 * scale;
        AdjustBoundingRectToSelectionRect(r, scale);
        r.Inflate(k, k);
    }
    tagRECT out;
    AddRedrawCorners(r, out);
    return out;
}

void CAnnotationBase::AdjustSelectionRectToResizeHandleRect(RectF& r, float scale)
{
    CAnnotationDrawingHelper::AdjustSelectionRectToResizeHandleRect(r, scale);
}

void CAnnotationBase::AdjustResizeHandleRectToSelectionRect(RectF& r, float scale)
{
    CAnnotationDrawingHelper::AdjustResizeHandleRectToSelectionRect(r, scale);
}

void CAnnotationBase::MakeResizeHandles(float scale, PointF& resize, RectF& selection, PointF& rotate)
{
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    CAnnotationDrawingHelper::MakeResizeHandles(s, scale, resize, selection, rotate);
}

RectF CAnnotationBase::GetLinkLocation(float scale)
{
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    return RectF(s.X, s.GetBottom() - 18 / scale, 18 / scale, 18 / scale);
}

RectF CAnnotationBase::GetSoundLocation(float scale)
{
    RectF r = GetLinkLocation(scale);
    if (!m_shortcut.IsEmpty() && m_linkLaunch == 0)
        r.X += 18 / scale;
    return r;
}

PointF CAnnotationBase::FitToPage(PointF& p, float m)
{
    p.X = std::max(m, std::min(p.X, 800 - m));
    p.Y = std::max(m, p.Y);
    return p;
}

PointF CAnnotationBase::ButtonLocation(float scale, bool topRight, float margin)
{
    RectF r = m_rawRect;
    AdjustBoundingRectToSelectionRect(r, scale);
    r.Inflate(HANDLE_MARGIN / scale, HANDLE_MARGIN / scale);
    PointF q(topRight ? r.GetRight() : r.X, r.Y);
    Transform2DCoordinate(q);
    FitToPage(q, margin);
    Untransform2DCoordinate(q);
    PointF b(q.X - 4 / scale, q.Y + 4 / scale);
    float slack = 5 / scale;
    if (b.X >= r.X - slack && b.X < r.GetRight() + slack && b.Y >= r.Y - slack &&
        b.Y < r.GetBottom() + slack)
        return b;
    return NO_BUTTON_LOCATION;
}

PointF CAnnotationBase::GetMoveButtonLocation(float scale) { return ButtonLocation(scale, false, 10 / scale); }
PointF CAnnotationBase::GetContextButtonLocation(float scale) { return ButtonLocation(scale, true, 25 / scale); }

bool CAnnotationBase::IsBigEnoughForClickFunnel(float scale) const
{
    return m_rawRect.Width > 32 / scale && m_rawRect.Height > 32 / scale;
}

bool CAnnotationBase::IsTinyAnnotation(float scale) const
{
    return m_rawRect.Width < 32 / scale || m_rawRect.Height < 32 / scale;
}

bool CAnnotationBase::IsBigEnoughForRecognition(float scale)
{
    tagRECT r = get_RedrawRect(false, scale);
    return float(r.right - r.left) > 24 / scale || float(r.bottom - r.top) > 24 / scale;
}

HITTEST CAnnotationBase::CAnnotationHitTester::HitTestCheckForZeroDimension(RectF& out,
                                                                            const RectF& o,
                                                                            const RectF& t)
{
    bool noWidth = o.Width == 0, noHeight = o.Height == 0;
    if (noWidth == noHeight)
        return HT_NOTHING;
    RectF widened = noWidth ? RectF(o.X - 1, o.Y, 2, o.Height) : RectF(o.X, o.Y - 1, o.Width, 2);
    out = Intersect(widened, t);
    if (out.Width <= EPSILON || out.Height <= EPSILON)
        return HT_NOTHING;
    return CoverCode(out, widened);
}

HITTEST CAnnotationBase::CAnnotationHitTester::DoHitTest(const RectF& o, const RectF& t)
{
    RectF i = Intersect(o, t);
    if (i.Width <= EPSILON || i.Height <= EPSILON)
        return HitTestCheckForZeroDimension(i, o, t);
    return CoverCode(i, o);
}

HITTEST CAnnotationBase::HitTestAnnotationAgainstBoundingRect(const tagRECT& r)
{
    return CAnnotationHitTester::DoHitTest(m_rawRect, RectF(float(r.left), float(r.top),
                                                            float(r.right - r.left),
                                                            float(r.bottom - r.top)));
}

HITTEST CAnnotationBase::HitTestAnnotationAgainstRedrawRect(const tagRECT& r)
{
    tagRECT o = get_RedrawRect(false, 1.0f);
    return CAnnotationHitTester::DoHitTest(
        RectF(float(o.left), float(o.top), float(o.right - o.left), float(o.bottom - o.top)),
        RectF(float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)));
}

HITTEST CAnnotationBase::HitTestAnnotationAgainstPoint(tagPOINT p, float scale, unsigned long flags,
                                                       CAtlString& out)
{
    if (scale == -1)
        scale = 1;
    else if (scale <= 0)
        return HT_NOTHING;
    tagRECT r = get_RedrawRect(true, scale);
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom)
        return HT_NOTHING;
    PointF q{float(p.x), float(p.y)};
    Untransform2DCoordinate(q);
    HITTEST h = HT_NOTHING;
    if ((flags & 0x100) && (h = HitTestSoundButton(flags, q, scale, out)) != HT_NOTHING)
        return h;
    if ((flags & 0x8000) && (h = HitTestLearningObjectButton(flags, q, scale, out)) != HT_NOTHING)
        return h;
    if ((flags & 0x10000) && (h = HitTestInformationButton(flags, q, scale)) != HT_NOTHING)
        return h;
    if ((h = HitTestResizeHandles(q, scale, flags)) != HT_NOTHING)
        return h;
    if (flags & 0x40) {
        if ((h = HitTestMoveButton(q, scale)) != HT_NOTHING)
            return h;
        if ((h = HitTestContextButton(q, scale)) != HT_NOTHING)
            return h;
    }
    if ((flags & 0x80) && (h = HitTestShortcutButton(flags, q, scale, out)) != HT_NOTHING)
        return h;
    if ((flags & 0x6582) == 0)
        return HT_NOTHING;
    MirrorPointIfNeeded(q);
    h = HitTestBody(q, scale, flags);
    if (h == HT_NOTHING)
        return HT_NOTHING;
    if (m_linkLaunch == 1) {
        out = m_shortcut;
        return HT_LINK;
    }
    if (m_soundLaunch == 1) {
        out = GetPathToSoundFile().GetFilePathString();
        return HT_SOUND;
    }
    return h;
}

HITTEST CAnnotationBase::HitTestResizeHandles(PointF q, float scale, unsigned long flags)
{
    const bool blocked = !AllowResize() && (m_lockFlags & 8);
    if (blocked)
        return HT_NOTHING;
    PointF resize, rotate;
    RectF s;
    MakeResizeHandles(scale, resize, s, rotate);
    float side = 14 / scale, left = q.X - 7 / scale, top = q.Y - 7 / scale;
    if (AllowResize()) {
        if (IsBigEnoughForClickFunnel(scale)) {
            side = 28 / scale;
            left = q.X - 14 / scale;
            top = q.Y - 14 / scale;
        }
        if (InHalfOpen(resize, left, top, side) && (flags & 0x10))
            return HT_RESIZE;
    }
    if (!AllowRotate() || blocked)
        return HT_NOTHING;
    if (InHalfOpen(rotate, left - 1, top - 1, side + 2) && (flags & 0x20))
        return HT_ROTATE;
    return HT_NOTHING;
}

HITTEST CAnnotationBase::HitButtonSquare(PointF b, PointF q, float scale)
{
    if (b.Equals(NO_BUTTON_LOCATION))
        return HT_NOTHING;
    float half = IsBigEnoughForClickFunnel(scale) ? 16 / scale : 8 / scale;
    return InHalfOpen(q, b.X - half, b.Y - half, 2 * half) ? HT_BODY : HT_NOTHING;
}

HITTEST CAnnotationBase::HitTestMoveButton(PointF q, float scale)
{
    return HitButtonSquare(GetMoveButtonLocation(scale), q, scale);
}

HITTEST CAnnotationBase::HitTestContextButton(PointF q, float scale)
{
    if (!IsBigEnoughForRecognition(scale))
        return HT_NOTHING;
    return HitButtonSquare(GetContextButtonLocation(scale), q, scale) == HT_BODY ? HT_CONTEXT
                                                                                 : HT_NOTHING;
}

// Open bounds: the link button square in the selection's bottom-left corner, from `left`.
HITTEST CAnnotationBase::HitInLinkSquare(PointF q, float scale, float left)
{
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    float side = 18 / scale;
    return (left < q.X && q.X < left + side && s.GetBottom() - side < q.Y && q.Y < s.GetBottom())
               ? HT_BODY : HT_NOTHING;
}

HITTEST CAnnotationBase::HitTestShortcutButton(unsigned long, PointF q, float scale, CAtlString& out)
{
    if (m_shortcut.IsEmpty() || (m_linkLaunch == 1 && !m_dualLaunch))
        return HT_NOTHING;
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    if (HitInLinkSquare(q, scale, s.X) == HT_BODY) {
        out = m_shortcut;
        return HT_LINK;
    }
    if (m_dualLaunch) {
        MirrorPointIfNeeded(q);
        RectF b = m_rawRect;
        AdjustBoundingRectToSelectionRect(b, 0);
        b.X += 8;
        b.Y += 8;
        b.Width -= 28;
        b.Height -= 20;
        if (q.X >= b.X && q.X < b.GetRight() && q.Y >= b.Y && q.Y < b.GetBottom()) {
            out = m_shortcut;
            return HT_LINK;
        }
    }
    return HT_NOTHING;
}

HITTEST CAnnotationBase::HitTestSoundButton(unsigned long, PointF q, float scale, CAtlString& out)
{
    const bool linkOwnsBody = !m_shortcut.IsEmpty() && m_linkLaunch == 1;
    if (m_soundToken.IsEmpty() || (m_soundLaunch == 1 && !linkOwnsBody))
        return HT_NOTHING;
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    float left = s.X + ((!m_shortcut.IsEmpty() && m_linkLaunch == 0) ? 18 / scale : 0);
    if (HitInLinkSquare(q, scale, left) != HT_BODY)
        return HT_NOTHING;
    out = GetPathToSoundFile().GetFilePathString();
    return HT_SOUND;
}

HITTEST CAnnotationBase::HitTestLearningObjectButton(unsigned long, PointF q, float scale, CAtlString& out)
{
    if (m_learningObjectTarget.IsEmpty())
        return HT_NOTHING;
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    if (HitInLinkSquare(q, scale, s.X) != HT_BODY)
        return HT_NOTHING;
    out = m_learningObjectTarget;
    return HT_LEARNINGOBJECT;
}

HITTEST CAnnotationBase::HitTestInformationButton(unsigned long, PointF q, float scale)
{
    if (!m_information)
        return HT_NOTHING;
    RectF s = m_rawRect;
    AdjustBoundingRectToSelectionRect(s, scale);
    return HitInLinkSquare(q, scale, s.X) == HT_BODY ? HT_INFORMATION : HT_NOTHING;
}

HITTEST CAnnotationBase::HitTestBody(PointF q, float, unsigned long flags)
{
    RectF b = m_rawRect;
    AdjustBoundingRectToSelectionRect(b, 0);
    if (!(flags & 0x2) || q.X < b.X || q.X >= b.GetRight() || q.Y < b.Y || q.Y >= b.GetBottom())
        return HT_NOTHING;
    if (m_soundLaunch == 1 && (m_shortcut.IsEmpty() || m_linkLaunch == 0))
        return HT_SOUND;
    if (m_linkLaunch == 1)
        return HT_LINK;
    if (m_information)
        return HT_INFORMATION;
    return HT_BODY;
}

HRESULT CAnnotationBase::PositionHandle(HITTEST h, float scale, int x, int y, bool proportional,
                                        float* out)
{
    if (h == HT_ROTATE) {
        PointF c = GetCenter();
        double dx = x - c.X, dy = y - c.Y;
        double length = std::sqrt(dx * dx + dy * dy);
        double a = length > 0 ? std::asin(dx / length) * 180 / M_PI : 0;
        if (dy > 0)
            a = 180 - a;
        return put_Rotation(SnapAngle(float(a)));
    }
    if (h != HT_RESIZE)
        return E_INVALIDARG;
    PointF q{float(x), float(y)};
    Untransform2DCoordinate(q);
    float ignored = 0;
    RectF r = PositionMoveHandle(scale, q, proportional, out ? out : &ignored);
    SizeF minimum = GetMinimumSize();
    if (minimum.Width > r.Width || minimum.Height > r.Height)
        return S_OK;
    return put_RawPosition(r.X, r.Y, r.GetRight(), r.GetBottom());
}

RectF CAnnotationBase::PositionMoveHandle(float scale, PointF q, bool proportional, float* out)
{
    *out = 0;
    RectF r = m_rawRect;
    const bool small = r.Width <= 1 || r.Height <= 1;
    AdjustBoundingRectToSelectionRect(r, scale);
    r.Inflate(HANDLE_MARGIN / scale, HANDLE_MARGIN / scale);
    SizeF minimum = GetMinimumSize();
    if (proportional) {
        *out = CalculateProportionalResize(r, q, small);
        r.Inflate(-HANDLE_MARGIN / scale, -HANDLE_MARGIN / scale);
        AdjustSelectionRectToBoundingRect(r, scale);
        if (r.Width <= 0 || r.Height <= 0)
            return m_rawRect;
    } else {
        r.Width = q.X - r.X;
        r.Height = q.Y - r.Y;
        r.Inflate(-HANDLE_MARGIN / scale, -HANDLE_MARGIN / scale);
        AdjustSelectionRectToBoundingRect(r, scale);
        if (r.Width <= 0)
            r.Width = minimum.Width;
        if (r.Height <= 0)
            r.Height = minimum.Height;
    }
    PointF a(r.X, r.Y), b(r.X, r.Y);
    RotateAbout(a, GetCenter(), m_rotation);
    RotateAbout(b, PointF(r.X + r.Width / 2, r.Y + r.Height / 2), m_rotation);
    r.X += a.X - b.X;
    r.Y += a.Y - b.Y;
    return r;
}

float CAnnotationBase::CalculateProportionalResize(RectF& r, PointF q, bool small)
{
    const RectF r0 = r;
    SizeF minimum = GetMinimumSize();
    if (r.Width == 0)
        r.Width = minimum.Width;
    if (r.Height == 0)
        r.Height = minimum.Height;
    float k = r.Height / r.Width;
    if (k < 0) {
        r = r0;
        return 120;
    }
    float sum = q.X + q.Y;
    float x = (r.Y - k * r.X - sum) / (-1 - k);
    r.Width = x - r.X;
    r.Height = sum - x - r.Y;
    if (small && !(r.X <= r0.X && r.GetRight() >= r0.GetRight() && r.Y <= r0.Y &&
                   r.GetBottom() >= r0.GetBottom()))
        r = r0;
    float dx = q.X - r.GetRight(), dy = q.Y - r.GetBottom();
    return std::sqrt(dx * dx + dy * dy);
}

void CAnnotationBase::moveResizeHandleByDistance(PointF& out, PointF d, float scale)
{
    PointF resize, rotate;
    RectF s;
    MakeResizeHandles(scale, resize, s, rotate);
    out = resize + d;
    Transform2DCoordinate(out);
}

HRESULT CAnnotationBase::ResizeAnnotationAsPartOfGroup(float oldL, float oldT, float oldR, float oldB,
                                                       float newL, float newT, float newR, float newB,
                                                       float g)
{
    float sx = (newR - newL) / (oldR - oldL), sy = (newB - newT) / (oldB - oldT);
    PointF corners[4];
    Transform2dRectangle(m_rawRect, corners);
    PointF oldCentre((oldL + oldR) / 2, (oldT + oldB) / 2), newCentre((newL + newR) / 2, (newT + newB) / 2);
    for (PointF& p : corners) {
        RotateAbout(p, oldCentre, -g);
        p = PointF(newL + (p.X - oldL) * sx, newT + (p.Y - oldT) * sy);
        RotateAbout(p, newCentre, g);
    }
    PointF m((corners[0].X + corners[3].X) / 2, (corners[0].Y + corners[3].Y) / 2);
    for (PointF& p : corners)
        RotateAbout(p, m, -m_rotation);
    CLongProp corner(34, 0);
    HRESULT asked = GetProperty(&corner);
    m_rawRect = RectF(std::min(corners[0].X, corners[3].X), std::min(corners[0].Y, corners[3].Y),
                      std::fabs(corners[3].X - corners[0].X), std::fabs(corners[3].Y - corners[0].Y));
    if (asked == S_OK)
        PutProperty(corner);
    return S_OK;
}

unsigned long CAnnotationBase::CurrentTick() const
{
    return m_ticks ? m_ticks() : GetTickCount();
}

HRESULT CAnnotationBase::StampAnnotationOrUpdateBoundingRect(const PointF& start, PointF& end, float size)
{
    RectF n(std::min(start.X, end.X), std::min(start.Y, end.Y), std::fabs(end.X - start.X),
            std::fabs(end.Y - start.Y));
    if (DWORD(CurrentTick() - DWORD(m_createTick)) > 200 || n.Width > 3 || n.Height > 3) {
        m_rawRect = n;
        return S_OK;
    }
    float w = m_rawRect.Width == 0 ? 1 : m_rawRect.Width;
    float h = m_rawRect.Height == 0 ? 1 : m_rawRect.Height;
    if (h < w) {
        m_rawRect.Width = size;
        m_rawRect.Height = size * h / w;
    } else {
        m_rawRect.Width = size * w / h;
        m_rawRect.Height = size;
    }
    end = PointF(m_rawRect.GetRight(), m_rawRect.GetBottom());
    return S_OK;
}
