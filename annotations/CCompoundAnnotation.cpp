#include "CCompoundAnnotation.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

#include "AnnotationFloat.h"
#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CFontInfoProp.h"
#include "CMatrixRestore.h"
#include "CPointBounds.h"
#include "CXMLAnnotationHelper.h"
#include "DocumentNumbers.h"
#include "CZentaGeometry.h"
#include "IAnnotation4List.h"
#include "WinTime.h"
#include "WinUi.h"

namespace {

template <class P>
bool Read(IAnnotation4Base* a, P& p)
{
    return a->GetProperty(&p) == S_OK;
}
}  // namespace

CCompoundAnnotation::CCompoundAnnotation(ITempFileManager* manager) : CAnnotationBase(manager)
{
    m_fixedRatio = true;
    m_selectionMargin = 10;
}

CCompoundAnnotation::~CCompoundAnnotation()
{
    RemoveAll();
}

HRESULT CCompoundAnnotation::RemoveAll()
{
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
        m_subAnnotations[i] = nullptr;
    m_subAnnotations.RemoveAll();
    return S_OK;
}

bool CCompoundAnnotation::HasAnnotation(tagANNOTATION_ID id)
{
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        IAnnotation4Base* member = m_subAnnotations[i];
        if (CComPtr<IAnnotation4List> list = QueryAnnotationList(member)) {
            if (list->HasAnnotation(id))
                return true;
            continue;
        }
        CLongProp number(6, -1);
        member->GetProperty(&number);
        if (number.m_value == id)
            return true;
    }
    return false;
}

HRESULT CCompoundAnnotation::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    switch (p->m_id) {
    case 16:
        m_thicknessInflation = GetLineThicknessInflation();
        static_cast<CFloatProp*>(p)->m_value = m_thicknessInflation;
        return S_OK;
    case 60:
        static_cast<CAnnotationArrayProp*>(p)->m_value = &m_subAnnotations;
        return S_OK;
    default: return CAnnotationBase::GetProperty(p);
    }
}

float CCompoundAnnotation::GetLineThicknessInflation()
{
    float most = 0;
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        IAnnotation4Base* member = m_subAnnotations[i];
        float value = 0;
        switch (member->GetAnnotationType()) {
        case ANNOTATION_TEXT: value = 8; break;
        case ANNOTATION_PEN:
        case ANNOTATION_STRAIGHTLINE:
        case ANNOTATION_HILIGHTER:
        case ANNOTATION_FANCYPEN: {
            CFloatProp inflation(18);
            value = Read(member, inflation) ? inflation.m_value : 1;
            break;
        }
        case ANNOTATION_SHAPE: {
            CLongProp width(2);
            value = Read(member, width) ? float(width.m_value) / 2 : 1.5f;
            break;
        }
        case ANNOTATION_COLLECTION: {
            CFloatProp inflation(16);
            value = Read(member, inflation) ? inflation.m_value : 1;
            break;
        }
        default: break;
        }
        most = std::max(most, value);
    }
    return most;
}

HRESULT CCompoundAnnotation::GetCombinedProperty(CAnnProp* prop)
{
    bool answered = false;
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        std::unique_ptr<CAnnProp> answer(prop->Clone());
        if (m_subAnnotations[i]->GetProperty(answer.get()) != S_OK)
            continue;
        if (!answered) {
            prop->CopyFrom(*answer);
            answered = true;
        } else if (prop->m_id == 29) {
            static_cast<CFontInfoProp*>(prop)->m_font.Combine(static_cast<CFontInfoProp*>(answer.get())->m_font);
        } else if (!answer->IsEqual(*prop)) {
            prop->SetInvalidValue();
            return S_FALSE;
        }
    }
    return answered ? S_OK : E_NOTIMPL;
}

void CCompoundAnnotation::AdjustBoundingRectToSelectionRect(RectF& r, float)
{
    const float m = m_thicknessInflation + m_selectionMargin;
    r.Inflate(m, m);
}

void CCompoundAnnotation::AdjustSelectionRectToBoundingRect(RectF& r, float)
{
    const float m = m_thicknessInflation + m_selectionMargin;
    r.Inflate(-m, -m);
}

HRESULT CCompoundAnnotation::OffsetBoundingRect(float dx, float dy)
{
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
        m_subAnnotations[i]->OffsetBoundingRect(dx, dy);
    return CAnnotationBase::OffsetBoundingRect(dx, dy);
}

void CCompoundAnnotation::PlaceMember(IAnnotation4Base* member, float left, float top, float sx, float sy) const
{
    float l = 0, t = 0, r = 0, b = 0;
    member->get_RawPosition(&l, &t, &r, &b);
    const float nl = left + (l - m_rawRect.X) * sx;
    const float nt = top + (t - m_rawRect.Y) * sy;
    member->put_RawPosition(nl, nt, nl + (r - l) * sx, nt + (b - t) * sy);
}

HRESULT CCompoundAnnotation::ScaleToNewBoundingRect(RectF r)
{
    if (std::fabs(m_rawRect.Width) < TOLERANCE || std::fabs(m_rawRect.Height) < TOLERANCE)
        return S_FALSE;
    const float sx = r.Width / m_rawRect.Width, sy = r.Height / m_rawRect.Height;
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
        PlaceMember(m_subAnnotations[i], r.X, r.Y, sx, sy);
    m_rawRect = r;
    return S_OK;
}

HRESULT CCompoundAnnotation::put_RawPosition(float left, float top, float right, float bottom)
{
    const RectF& o = m_rawRect;
    if (left == o.X && right == o.X + o.Width && top == o.Y && bottom == o.Y + o.Height)
        return S_OK;
    const float sx = o.Width < 0.001f ? 0 : (right - left) / o.Width;
    const float sy = o.Height < 0.001f ? 0 : (bottom - top) / o.Height;
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        IAnnotation4Base* member = m_subAnnotations[i];
        CLongProp corner(34);
        const bool cornered = Read(member, corner);
        PlaceMember(member, left, top, sx, sy);
        if (cornered)
            member->PutProperty(corner);
    }
    CAnnotationBase::OffsetBoundingRect(left - m_rawRect.X, top - m_rawRect.Y);
    m_rawRect.Width = right - left;
    m_rawRect.Height = bottom - top;
    return S_OK;
}

HRESULT CCompoundAnnotation::RecalculateBoundingRect()
{
    m_thicknessInflation = GetLineThicknessInflation();
    CPointBounds bounds;
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        IAnnotation4Base* member = m_subAnnotations[i];
        float l = 0, t = 0, r = 0, b = 0;
        member->get_RawPosition(&l, &t, &r, &b);
        const float rotation = member->get_Rotation();
        if (std::fabs(rotation) < TOLERANCE) {
            const float g = m_thicknessInflation / 2;
            bounds.AddPoint(l - g, t - g);
            bounds.AddPoint(r + g, t - g);
            bounds.AddPoint(l - g, b + g);
            bounds.AddPoint(r + g, b + g);
            continue;
        }
        CAtlArray<PointF> corners;
        corners.Add(PointF(l, t));
        corners.Add(PointF(r, t));
        corners.Add(PointF(l, b));
        corners.Add(PointF(r, b));
        CZentaGeometry::RotatePointsAroundPoint(corners, PointF((l + r) / 2, (t + b) / 2), rotation);
        bounds.AddPoints(corners);
    }
    m_rawRect = bounds.IsEmpty() ? RectF(0, 0, 0, 0) : bounds.GetRectF();
    return S_OK;
}

HRESULT CCompoundAnnotation::PositionHandle(HITTEST handle, float scale, int x, int y, bool proportional,
                                            float* out)
{
    m_thicknessInflation = GetLineThicknessInflation();
    PointF resize, rotate;
    RectF selection;
    MakeResizeHandles(scale, resize, selection, rotate);
    if (handle == HT_RESIZE &&
        (std::fabs(m_rawRect.Width) < TOLERANCE || std::fabs(m_rawRect.Height) < TOLERANCE)) {
        ATLTRACE("CCompoundAnnotation::PositionHandle - no width or height to continue");
        return S_OK;
    }
    return CAnnotationBase::PositionHandle(handle, scale, x, y, proportional, out);
}

HRESULT CCompoundAnnotation::OnCreateButtonDown(const SDGraphicsContextPtr&, float x, float y, unsigned int,
                                                float)
{
    m_createStart = PointF(x, y);
    m_createEnd = PointF(x + 1, y + 1);
    m_createTick = CurrentTick();
    const float w = m_rawRect.Width, h = m_rawRect.Height;
    if (w > h)
        ScaleToNewBoundingRect(RectF(x, y, 20, 20 * h / w));
    else if (h > 0)
        ScaleToNewBoundingRect(RectF(x, y, 20 * w / h, 20));
    return S_OK;
}

HRESULT CCompoundAnnotation::OnCreateMouseMove(const SDGraphicsContextPtr&, float x, float y, unsigned int,
                                               float, tagRECT* changed)
{
    const PointF previous = m_createEnd;
    m_createEnd = PointF(x, y);
    const float l = std::min(m_createStart.X, x), t = std::min(m_createStart.Y, y);
    float r = std::max(m_createStart.X, x), b = std::max(m_createStart.Y, y);
    if (r == l)
        r = l + 1;
    if (b == t)
        b = t + 1;
    if (r - l > 0 || b - t > 0)
        ScaleToNewBoundingRect(RectF(l, t, r - l, b - t));
    if (changed) {
        const float left = std::min({previous.X, l, m_rawRect.X}), top = std::min({previous.Y, t, m_rawRect.Y});
        const float right = std::max({previous.X, r, m_rawRect.X}), bottom = std::max({previous.Y, b, m_rawRect.Y});
        *changed = tagRECT{LONG(left) - 15, LONG(top) - 15, LONG(right) + 15, LONG(bottom) + 15};
    }
    return S_OK;
}

HRESULT CCompoundAnnotation::OnCreateButtonUp(const SDGraphicsContextPtr&, float x, float y, float)
{
    m_createEnd = PointF(x, y);
    return StampAnnotationOrUpdateBoundingRect(m_createStart, m_createEnd, 20);
}

HRESULT CCompoundAnnotation::GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags, HITTEST* hit,
                                                     IAnnotation4Base** found, CAtlString& text)
{
    *hit = HT_NOTHING;
    *found = nullptr;
    IAnnotation4Base* interior = nullptr;
    for (unsigned i = m_subAnnotations.GetCount(); i-- > 0;) {
        IAnnotation4Base* member = m_subAnnotations[i];
        const HITTEST h = member->HitTestAnnotationAgainstPoint(Truncated(p), scale, flags, text);
        if (h == HT_BODY || h == HT_LINK || h == HT_SOUND || h == HT_LEARNINGOBJECT) {
            member->AddRef();
            *found = member;
            *hit = h;
            return S_OK;
        }
        if (h == HT_INTERIOR)
            interior = member;
    }
    if ((flags & HT_INTERIOR) && interior) {
        interior->AddRef();
        *found = interior;
        *hit = HT_INTERIOR;
    }
    return S_OK;
}

HRESULT CCompoundAnnotation::GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags, HITTEST* hit,
                                                     IAnnotation4Base** found)
{
    CAtlString scratch;
    return GetSubAnnotationByPoint(p, scale, flags, hit, found, scratch);
}

HRESULT CCompoundAnnotation::GetSubAnnotationByPoint(tagPOINT p, float scale, unsigned long flags, HITTEST* hit,
                                                     IAnnotation4Base** found)
{
    PointF q(float(p.x), float(p.y));
    Untransform2DCoordinate(q);
    return GetSubAnnotationByPoint(q, scale, flags, hit, found);
}

CComPtr<IAnnotation4Base> CCompoundAnnotation::GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags,
                                                                       HITTEST* hit, ANNOTATION_TYPE type)
{
    Untransform2DCoordinate(p);
    for (unsigned i = m_subAnnotations.GetCount(); i-- > 0;) {
        IAnnotation4Base* member = m_subAnnotations[i];
        const ANNOTATION_TYPE kind = member->GetAnnotationType();
        if (kind == type) {
            CAtlString text;
            *hit = member->HitTestAnnotationAgainstPoint(Truncated(p), scale, flags, text);
            if (*hit != HT_NOTHING)
                return CComPtr<IAnnotation4Base>(member);
        } else if (kind == ANNOTATION_COLLECTION) {
            if (CComPtr<IAnnotation4List> list = QueryAnnotationList(member))
                if (CComPtr<IAnnotation4Base> inner = list->GetSubAnnotationByPoint(p, scale, flags, hit, type))
                    return inner;
        }
    }
    return CComPtr<IAnnotation4Base>();
}

HITTEST CCompoundAnnotation::HitTestBody(PointF q, float scale, unsigned long flags)
{
    HITTEST h = HT_NOTHING;
    CComPtr<IAnnotation4Base> found;
    GetSubAnnotationByPoint(q, scale, flags, &h, &found);
    if (h != HT_NOTHING)
        return HT_BODY;
    return CAnnotationBase::HitTestBody(q, scale, flags);
}

HITTEST CCompoundAnnotation::HitTestMemberButtons(HITTEST code, PointF q, float scale, unsigned long flags,
                                                  CAtlString& out)
{
    MirrorPointIfNeeded(q);
    for (unsigned i = m_subAnnotations.GetCount(); i-- > 0;) {
        CAnnotationBase* member = dynamic_cast<CAnnotationBase*>(static_cast<IAnnotation4Base*>(m_subAnnotations[i]));
        if (!member)
            continue;
        HITTEST h = code == HT_LINK    ? member->HitTestShortcutButton(flags, q, scale, out)
                    : code == HT_SOUND ? member->HitTestSoundButton(flags, q, scale, out)
                                       : member->HitTestLearningObjectButton(flags, q, scale, out);
        if (h == code)
            return code;
    }
    return HT_NOTHING;
}

HITTEST CCompoundAnnotation::HitTestShortcutButton(unsigned long flags, PointF q, float scale, CAtlString& out)
{
    if (CAnnotationBase::HitTestShortcutButton(flags, q, scale, out) == HT_LINK)
        return HT_LINK;
    return HitTestMemberButtons(HT_LINK, q, scale, flags, out);
}

HITTEST CCompoundAnnotation::HitTestSoundButton(unsigned long flags, PointF q, float scale, CAtlString& out)
{
    if (CAnnotationBase::HitTestSoundButton(flags, q, scale, out) == HT_SOUND)
        return HT_SOUND;
    return HitTestMemberButtons(HT_SOUND, q, scale, flags, out);
}

HITTEST CCompoundAnnotation::HitTestLearningObjectButton(unsigned long flags, PointF q, float scale,
                                                         CAtlString& out)
{
    if (CAnnotationBase::HitTestLearningObjectButton(flags, q, scale, out) == HT_LEARNINGOBJECT)
        return HT_LEARNINGOBJECT;
    return HitTestMemberButtons(HT_LEARNINGOBJECT, q, scale, flags, out);
}

HITTEST CCompoundAnnotation::ATSelectAnnotationIfHit(PointF p)
{
    for (unsigned i = m_subAnnotations.GetCount(); i-- > 0;) {
        IAnnotation4Base* member = m_subAnnotations[i];
        if (member->GetAnnotationType() == ANNOTATION_SHAPE && member->ATSelectAnnotationIfHit(p) == HT_BODY)
            return HT_BODY;
    }
    return HT_NOTHING;
}

HRESULT CCompoundAnnotation::DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale)
{
    CMatrixRestore restore(ctx);
    ApplyInteriorDrawingMatrix(ctx, &clip);
    const CRect area(int(clip.X), int(clip.Y), int(clip.GetRight()), int(clip.GetBottom()));
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        IAnnotation4Base* member = m_subAnnotations[i];
        const tagRECT r = member->get_RedrawRect(false, scale);
        CRect both;
        if (both.IntersectRect(&r, &area))
            member->DrawAnnotation(ctx, clip, emphasis, scale);
    }
    return S_OK;
}

HRESULT CCompoundAnnotation::LoadFromXML(TiXmlElement* e)
{
    HRESULT hr = CAnnotationBase::LoadFromXML(e);
    if (FAILED(hr))
        return hr;
    float rotation = 0;
    bool mirrorX = false, mirrorY = false;
    if (RefusesElement(CXMLAnnotationHelper::GetTransformAttributeFromNode(e, "xqk_transform", &rotation, &mirrorX, &mirrorY)))
        return E_INVALIDARG;
    m_mirrorX = mirrorX;
    m_mirrorY = mirrorY;
    put_Rotation(rotation);
    hr = CXMLAnnotationHelper::LoadSubAnnotationsFromNode(m_subAnnotations, e, m_tempFileManager);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT CCompoundAnnotation::SaveSubAnnotationsToXML(XSAVE mode, IZENTAXMLWriter* writer)
{
    const bool turn = GetAnnotationType() != ANNOTATION_METAFILE && m_rotation != 0;
    const PointF centre = CAnnotationManipulator::GetAnnotationCenter(this);
    HRESULT result = S_OK;
    bool one = false;
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        IAnnotation4Base* member = m_subAnnotations[i];
        if (turn)
            CAnnotationManipulator::RotateAnnotationAroundPoint(member, centre, m_rotation);
        const HRESULT hr = member->SaveToXML(mode, writer, 0);
        if (turn)
            CAnnotationManipulator::RotateAnnotationAroundPoint(member, centre, -m_rotation);
        if (hr == S_FALSE)
            one = true;
        else if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    return one ? S_FALSE : result;
}
