#include "CoAnnotationCollection.h"

#include <algorithm>
#include <cmath>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CMatrixRestore.h"
#include "AnnotationFloat.h"
#include "CRect.h"
#include "IZENTAXMLWriter.h"

namespace {

bool OwnPutProperty(tag_PROPERTYID id)
{
    switch (id) {
    case 4: case 5: case 6: case 7: case 8: case 10: case 11: case 12: case 15: case 50: case 51:
        return true;
    default: return id >= 65 && id <= 70;
    }
}

bool OwnGetProperty(tag_PROPERTYID id)
{
    switch (id) {
    case 4: case 5: case 6: case 7: case 8: case 10: case 11: case 12: case 14: case 15: case 37: case 50:
    case 51: case 73: case 107:
        return true;
    default: return id >= 65 && id <= 71;
    }
}
}  // namespace

CoAnnotationCollection::CoAnnotationCollection(ITempFileManager* manager) : CCompoundAnnotation(manager) {}

CoAnnotationCollection::~CoAnnotationCollection()
{
    m_polygonList.clear();
}

HRESULT CoAnnotationCollection::QueryInterface(const _GUID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == UUID_IAnnotation4List) {
        *out = static_cast<IAnnotation4List*>(this);
        AddRef();
        return S_OK;
    }
    return CCompoundAnnotation::QueryInterface(iid, out);
}

void CoAnnotationCollection::CheckIfPolygonAndRememberThickness(IAnnotation4Base* a)
{
    if (a->GetAnnotationType() == ANNOTATION_COLLECTION)
        if (CComPtr<IAnnotation4List> list = QueryAnnotationList(a))
            for (unsigned i = 0; i < list->GetCount(); ++i)
                CheckIfPolygonAndRememberThickness(list->GetSubAnnotationByIndex(i));
    m_polygonList.push_back(a);
    CLongProp width(2, 0);
    a->GetProperty(&width);
    m_rememberedThickness = std::max(m_rememberedThickness, width.m_value);
}

CComPtr<IAnnotation4Base> CoAnnotationCollection::GetSubAnnotationByIndex(unsigned index)
{
    if (index >= m_subAnnotations.GetCount())
        return CComPtr<IAnnotation4Base>();
    return m_subAnnotations[index];
}

unsigned CoAnnotationCollection::GetIndexForAnnotation(IAnnotation4Base* a)
{
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
        if (m_subAnnotations[i] == a)
            return i;
    return 0xFFFFFFFF;
}

HRESULT CoAnnotationCollection::Insert(IAnnotation4Base* a, int index)
{
    if (index < 0 || unsigned(index) >= m_subAnnotations.GetCount())
        m_subAnnotations.Add(CComPtr<IAnnotation4Base>(a));
    else
        m_subAnnotations.InsertAt(unsigned(index), CComPtr<IAnnotation4Base>(a));
    CheckIfPolygonAndRememberThickness(a);
    return CCompoundAnnotation::RecalculateBoundingRect();
}

HRESULT CoAnnotationCollection::InsertAnnotation(IAnnotation4Base* a, int index)
{
    if (!a)
        return E_INVALIDARG;
    CBoolProp groupable(24, false);
    if (a->GetProperty(&groupable) != S_OK || !groupable.m_value)
        return E_INVALIDARG;
    return Insert(a, index);
}

HRESULT CoAnnotationCollection::InsertAnnotation2(IAnnotation4Base* a, int index)
{
    if (!a)
        return E_INVALIDARG;
    return Insert(a, index);
}

HRESULT CoAnnotationCollection::InsertAnnotations(IAnnotation4List* other)
{
    if (other)
        for (unsigned i = 0; i < other->GetCount(); ++i)
            InsertAnnotation(other->GetSubAnnotationByIndex(i), -1);
    return CCompoundAnnotation::RecalculateBoundingRect();
}

HRESULT CoAnnotationCollection::RemoveAnnotation(IAnnotation4Base* a)
{
    const unsigned index = GetIndexForAnnotation(a);
    if (index == 0xFFFFFFFF)
        return S_FALSE;
    m_subAnnotations.RemoveAt(index);
    auto entry = std::find(m_polygonList.begin(), m_polygonList.end(), a);
    if (entry != m_polygonList.end())
        m_polygonList.erase(entry);
    return S_OK;
}

HRESULT CoAnnotationCollection::RemoveAll()
{
    m_polygonList.clear();
    m_polygonList.shrink_to_fit();
    return CCompoundAnnotation::RemoveAll();
}

HRESULT CoAnnotationCollection::FindSubAnnWithSnapInfo(CComPtr<IAnnotation4Base>& out)
{
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        CStringProp hint(23);
        if (m_subAnnotations[i]->GetProperty(&hint) == S_OK) {
            out = m_subAnnotations[i];
            return S_OK;
        }
    }
    return S_FALSE;
}

CComPtr<IAnnotation4Base> CoAnnotationCollection::GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags,
                                                                          HITTEST* hit, ANNOTATION_TYPE type)
{
    return CCompoundAnnotation::GetSubAnnotationByPoint(p, scale, flags, hit, type);
}

void CoAnnotationCollection::GoingOutOfScope()
{
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
        m_subAnnotations[i]->GoingOutOfScope();
}

HRESULT CoAnnotationCollection::PutProperty(const CAnnProp& p)
{
    if (OwnPutProperty(p.m_id)) {
        CAnnotationBase::PutProperty(p);
        return S_OK;
    }
    if (p.m_id == 2 && !m_polygonList.empty())
        m_rememberedThickness = static_cast<const CLongProp&>(p).m_value;
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
        m_subAnnotations[i]->PutProperty(p);
    if (p.m_id == 0 || p.m_id == 29)
        CCompoundAnnotation::RecalculateBoundingRect();
    else if (p.m_id == 2 || p.m_id == 19 || p.m_id == 20)
        m_thicknessInflation = GetLineThicknessInflation();
    return S_OK;
}

HRESULT CoAnnotationCollection::GetProperty(CAnnProp* p)
{
    if (!p)
        return E_POINTER;
    if (OwnGetProperty(p->m_id))
        return CAnnotationBase::GetProperty(p);
    switch (p->m_id) {
    case 16:
    case 60: return CCompoundAnnotation::GetProperty(p);
    case 57:
        for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
            if (m_subAnnotations[i]->GetAnnotationType() == ANNOTATION_METAFILE)
                return S_FALSE;
        return S_OK;
    default: return GetCombinedProperty(p);
    }
}

tagRECT CoAnnotationCollection::get_RedrawRect(bool withHandles, float scale)
{
    if (m_polygonList.empty())
        return CAnnotationBase::get_RedrawRect(withHandles, scale);
    RectF r = m_rawRect;
    AdjustBoundingRectToSelectionRect(r, scale);
    r.Inflate(3.5f / scale, 3.5f / scale);
    if (withHandles) {
        AdjustBoundingRectToSelectionRect(r, scale);
        r.X -= 9 / scale;
        r.Y -= 32 / scale;
        r.Width += 23 / scale;
        r.Height += 46 / scale;
    }
    RectF thick = m_rawRect;
    const float t = float(m_rememberedThickness) * 10 * 0.5f;
    thick.Inflate(t, t);
    const float right0 = std::max(r.GetRight(), thick.GetRight()), bottom0 = std::max(r.GetBottom(), thick.GetBottom());
    r.X = std::min(r.X, thick.X);
    r.Y = std::min(r.Y, thick.Y);
    r.Width = right0 - r.X;
    r.Height = bottom0 - r.Y;
    const RectF page = PageBoundsOf(r);
    return tagRECT{LONG(page.X), LONG(page.Y), LONG(page.GetRight()) + 2, LONG(page.GetBottom()) + 2};
}

void CoAnnotationCollection::AddChange(HRESULT hr, CRect& member, CRect* changed) const
{
    if (FAILED(hr) || member.IsRectEmpty())
        return;
    MirrorRectangleIfNeeded(member);
    Transform2dRectangle(&member);
    changed->UnionRect(changed, &member);
}

HRESULT CoAnnotationCollection::EraseCircle(tagPOINT centre, int radius, CRect* changed)
{
    CRect scratch;
    if (!changed)
        changed = &scratch;
    changed->SetRect(centre.x, centre.y, centre.x, centre.y);
    PointF q(float(centre.x), float(centre.y));
    Untransform2DCoordinate(q);
    MirrorPointIfNeeded(q);
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        CRect member;
        const HRESULT hr = m_subAnnotations[i]->EraseCircle(Truncated(q), radius, &member);
        AddChange(hr, member, changed);
    }
    return S_OK;
}

HRESULT CoAnnotationCollection::ErasePolygon(const PointF* corners, CRect* changed)
{
    CRect scratch;
    if (!changed)
        changed = &scratch;
    changed->SetRect(LONG(corners[0].X), LONG(corners[0].Y), LONG(corners[0].X), LONG(corners[0].Y));
    PointF interior[4];
    for (int i = 0; i < 4; ++i) {
        interior[i] = corners[i];
        Untransform2DCoordinate(interior[i]);
        MirrorPointIfNeeded(interior[i]);
    }
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        CRect member;
        const HRESULT hr = m_subAnnotations[i]->ErasePolygon(interior, &member);
        AddChange(hr, member, changed);
    }
    return S_OK;
}

HRESULT CoAnnotationCollection::EraseRegion(SDRegion& region, CRect* changed)
{
    CRect scratch;
    if (!changed)
        changed = &scratch;
    changed->SetRectEmpty();
    for (unsigned i = m_subAnnotations.GetCount(); i-- > 0;) {
        CRect member;
        const HRESULT hr = m_subAnnotations[i]->EraseRegion(region, &member);
        if (SUCCEEDED(hr) && !member.IsRectEmpty())
            changed->UnionRect(changed, &member);
    }
    return S_OK;
}

HRESULT CoAnnotationCollection::RestoreFromErasing(bool*, CAnnotationArray&)
{
    return S_OK;
}

HRESULT CoAnnotationCollection::GetAnnotationAsVectorList(bool forErasing, CAtlArray<tagPenPointF>& points,
                                                          bool transformed)
{
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i) {
        CAtlArray<tagPenPointF> scratch;
        if (SUCCEEDED(m_subAnnotations[i]->GetAnnotationAsVectorList(forErasing, scratch, transformed)))
            points.Append(scratch);
    }
    return S_OK;
}

template <class Step>
void CoAnnotationCollection::DrawMembers(const SDGraphicsContextPtr& ctx, Step step)
{
    if (m_subAnnotations.IsEmpty())
        return;
    CMatrixRestore restore(ctx);
    ApplySelectionDrawingMatrix(ctx);
    ApplyFlipDrawingMatrix(ctx);
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
        step(m_subAnnotations[i]);
}

HRESULT CoAnnotationCollection::DrawLink(const SDGraphicsContextPtr& ctx, float scale)
{
    DrawMembers(ctx, [&](IAnnotation4Base* m) { m->DrawLink(ctx, scale); });
    CAnnotationBase::DrawLink(ctx, scale);
    return S_OK;
}

HRESULT CoAnnotationCollection::DrawSound(const SDGraphicsContextPtr& ctx, float scale)
{
    DrawMembers(ctx, [&](IAnnotation4Base* m) { m->DrawSound(ctx, scale); });
    CAnnotationBase::DrawSound(ctx, scale);
    return S_OK;
}

HRESULT CoAnnotationCollection::DrawAnnotationLinkAnimation(const SDGraphicsContextPtr& ctx, float scale,
                                                            unsigned long startTick)
{
    DrawMembers(ctx, [&](IAnnotation4Base* m) { m->DrawAnnotationLinkAnimation(ctx, scale, startTick); });
    CAnnotationBase::DrawAnnotationLinkAnimation(ctx, scale, startTick);
    return S_OK;
}

bool CoAnnotationCollection::NeedsLegacySave(XSAVE mode) const
{
    if (mode == XSAVE_LEGACY2 && !m_subAnnotations.IsEmpty()) {
        const float first = m_subAnnotations[0]->get_Rotation();
        for (unsigned i = 1; i < m_subAnnotations.GetCount(); ++i)
            if (m_subAnnotations[i]->get_Rotation() != first)
                return true;
    }
    return CCompoundAnnotation::NeedsLegacySave(mode);
}

HRESULT CoAnnotationCollection::SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page)
{
    if (NeedsLegacySave(mode))
        return SaveLegacyAnnotation(w);
    auto text = [w](const char* name, const CAtlString& value) {
        if (!value.IsEmpty())
            w->WriteTextAttribute(name, CAtlStringA(value));
    };
    auto count = [w](const char* name, long value) {
        if (value >= 0)
            w->WriteLongAttribute(name, value);
    };
    WriteStartLinkTagIfNeeded(mode, w, page);
    w->startElement("g");
    w->WriteTextAttribute("class", "group");
    if (!m_shortcut.IsEmpty()) {
        text("shortcut", m_shortcut);
        if (m_linkLaunch == 0 || m_linkLaunch == 1)
            w->WriteLongAttribute("shortcutArea", m_linkLaunch);
    }
    text("animationType", m_animationType);
    text("animationPath", m_animationPath);
    count("animationSpeed", m_animationSpeed);
    count("animationOptions", m_animationOptions);
    count("animationOccurs", m_animationOccurs);
    count("animationRepeats", m_animationRepeats);
    text("xml:id", GetIdString());
    if (m_lockFlags != 0)
        w->WriteLongAttribute("locked", m_lockFlags);
    if (m_cloner)
        w->WriteBOOLAttribute("cloner", true);
    if (!m_soundToken.IsEmpty() && mode != XSAVE_LEGACY1 && mode != XSAVE_LEGACY2) {
        text("soundtoken", m_soundToken);
        w->WriteLongAttribute("soundlaunch", m_soundLaunch);
    }
    text("comment", m_comment);
    if (mode != XSAVE_EXPORT)
        w->WriteTextAttribute("xqk_transform", FormatTransform());
    SaveSubAnnotationsToXML(mode, w);
    w->endElement("g");
    WriteEndLinkTagIfNeeded(mode, w, page);
    return S_OK;
}

HRESULT CoAnnotationCollection::LoadFromXML(TiXmlElement* e)
{
    HRESULT hr = CCompoundAnnotation::LoadFromXML(e);
    if (FAILED(hr))
        return hr;
    m_polygonList.clear();
    for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
        CheckIfPolygonAndRememberThickness(m_subAnnotations[i]);
    if (m_rotation != 0 && !m_subAnnotations.IsEmpty()) {
        const PointF c0 = CAnnotationManipulator::GetAnnotationCenter(m_subAnnotations[0]);
        for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
            CAnnotationManipulator::RotateAnnotationAroundPoint(m_subAnnotations[i], PointF(0, 0), -m_rotation);
        CCompoundAnnotation::RecalculateBoundingRect();
        PointF c2 = CAnnotationManipulator::GetAnnotationCenter(m_subAnnotations[0]);
        RotateAbout(c2, GetCenter(), m_rotation);
        for (unsigned i = 0; i < m_subAnnotations.GetCount(); ++i)
            m_subAnnotations[i]->OffsetBoundingRect(c0.X - c2.X, c0.Y - c2.Y);
    }
    return CCompoundAnnotation::RecalculateBoundingRect();
}

HRESULT CoAnnotationCollection::LoadFromISF(long* points, int count, long colour, float width, long transparency)
{
    CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, m_tempFileManager);
    if (!pen)
        return E_FAIL;
    pen->LoadFromISF(points, count, colour, width, transparency);
    return InsertAnnotation(pen, -1);
}
