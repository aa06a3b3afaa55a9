#include "CPageController.h"

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CAnnotationManipulator.h"
#include "CPageModel.h"
#include "IAnnotation4Base.h"
#include "IAnnotation4List.h"
#include "IPageParent.h"

namespace {

constexpr tag_PROPERTYID kLockProperty = 4;
constexpr tag_PROPERTYID kPageObjectIdProperty = 6;
constexpr tag_PROPERTYID kLinePatternProperty = 21;

bool IsLocked(IAnnotation4Base* annotation)
{
    CLongProp lock(kLockProperty, 0);
    annotation->GetProperty(&lock);
    return lock.m_value != 0;
}

bool HasLinePattern(IAnnotation4Base* annotation)
{
    CDashStyleProp pattern(kLinePatternProperty, eSDDashStyleSolid);
    annotation->GetProperty(&pattern);
    return pattern.m_value != eSDDashStyleSolid;
}

unsigned long ObjectIdOf(IAnnotation4Base* annotation)
{
    CLongProp id(kPageObjectIdProperty, -1);
    annotation->GetProperty(&id);
    return static_cast<unsigned long>(id.m_value);
}

void SetObjectId(IAnnotation4Base* annotation, long id)
{
    annotation->PutProperty(CLongProp(kPageObjectIdProperty, id));
}

CComPtr<IAnnotation4Base> AsAnnotation(IAnnotation4List* list)
{
    CComPtr<IAnnotation4Base> annotation;
    void* face = nullptr;
    if (list && list->QueryInterface(UUID_IAnnotation4Base, &face) == S_OK)
        annotation.Attach(static_cast<IAnnotation4Base*>(face));
    return annotation;
}

}  // namespace

CPageController::CPageController(CPageModel* model, IPageParent* parent) : m_model(model), m_pageParent(parent)
{
}

tagANNOTATION_ID CPageController::AddToMasterList(IAnnotation4Base* annotation)
{
    return m_model ? m_model->AddToMasterList(annotation) : -1;
}

void CPageController::RemoveFromMasterList(unsigned long id)
{
    if (m_model)
        m_model->RemoveFromMasterList(id);
}

void CPageController::ClearMasterList()
{
    if (m_model)
        m_model->ClearMasterList();
    if (m_pageParent)
        m_pageParent->OnPageCallbackRefreshScreen(nullptr, false);
}

CComPtr<IAnnotation4List> CPageController::GetMasterList()
{
    return m_model ? m_model->GetMasterList() : CComPtr<IAnnotation4List>();
}

unsigned CPageController::GetForegroundAnnotationCount()
{
    return m_model ? m_model->GetForegroundAnnotationCount() : 0;
}

HRESULT CPageController::AddToForeground(tagANNOTATION_ID, unsigned int)
{
    return S_OK;
}

void CPageController::RequestRedraw(CRect rect)
{
    if (m_pageParent)
        m_pageParent->RedrawLayer(rect);
}

void CPageController::SetPageParent(IPageParent* parent)
{
    m_pageParent = parent;
}

template <class Erase>
void CPageController::EraseInForegroundList(Erase erase, CRect* out)
{
    if (!m_model)
        return;
    const unsigned count = m_model->GetForegroundAnnotationCount();
    CRect all(0, 0, 0, 0);
    for (unsigned i = 0; i < count; ++i) {
        CComPtr<IAnnotation4Base> annotation = m_model->GetForegroundAnnotationByIndex(i);
        if (!annotation || IsLocked(annotation))
            continue;
        CRect changed(0, 0, 0, 0);
        if (FAILED(erase(annotation.p, &changed)) || changed.IsRectEmpty())
            continue;
        all.UnionRect(&all, &changed);
        if (HasLinePattern(annotation)) {
            // A broken line is drawn again whole: its dashes start over after a cut.
            const CRect whole = annotation->get_RedrawRect(false, 1.0f);
            all.UnionRect(&all, &whole);
            if (out)
                *out = whole;
        }
    }
    if (!all.IsRectEmpty())
        RequestRedraw(all);
}

HRESULT CPageController::DoEraseCircleInForegroundList(PointF centre, float radius, CRect* out)
{
    const tagPOINT at{LONG(centre.X), LONG(centre.Y)};
    const int r = int(radius);
    EraseInForegroundList([&](IAnnotation4Base* a, CRect* changed) { return a->EraseCircle(at, r, changed); }, out);
    return S_OK;
}

HRESULT CPageController::DoErasePolygonInForegroundList(PointF* corners, CRect* out)
{
    EraseInForegroundList([&](IAnnotation4Base* a, CRect* changed) { return a->ErasePolygon(corners, changed); },
                          out);
    return S_OK;
}

HRESULT CPageController::DoEraseRegionInForegroundList(SDRegion& region, CRect* out)
{
    EraseInForegroundList([&](IAnnotation4Base* a, CRect* changed) { return a->EraseRegion(region, changed); },
                          out);
    return S_OK;
}

HRESULT CPageController::CleanupEraserMess(float)
{
    if (!m_model)
        return S_OK;
    unsigned index = 0;
    for (unsigned left = m_model->GetForegroundAnnotationCount(); left > 0; --left) {
        CComPtr<IAnnotation4Base> annotation = m_model->GetForegroundAnnotationByIndex(index);
        if (!annotation) {
            ++index;
            continue;
        }
        if (!CAnnotationManipulator::IsCollectionAnnotation(annotation)) {
            CleanUpSingleAnnotationEraserMess(annotation);
        } else if (CComPtr<IAnnotation4List> rebuilt = CreateCollectionObject(nullptr)) {
            bool started = false;
            const unsigned kept = CleanupCompoundAnnotationEraserMess(annotation, rebuilt, started);
            if (kept == 1)
                AddToMasterList(rebuilt->GetSubAnnotationByIndex(0));
            else if (kept >= 2)
                AddToMasterList(AsAnnotation(rebuilt));
            if (kept > 0 || started)
                RemoveFromMasterList(ObjectIdOf(annotation));
        }
        // A removed annotation's place is taken by the next one.
        if (m_model->GetForegroundAnnotationByIndex(index).p == annotation.p)
            ++index;
    }
    return S_OK;
}

int CPageController::CleanUpSingleAnnotationEraserMess(CComPtr<IAnnotation4Base>& annotation)
{
    CAnnotationArray fragments;
    bool changed = false;
    const HRESULT hr = CAnnotationManipulator::TurnErasedAnnotationIntoFragments(annotation, fragments, &changed);
    if (FAILED(hr) || !changed)
        return 0;
    for (unsigned i = 0; i < fragments.GetCount(); ++i) {
        if (fragments[i])
            AddToMasterList(fragments[i]);
    }
    RemoveFromMasterList(ObjectIdOf(annotation));
    return -1;
}

unsigned CPageController::CleanupCompoundAnnotationEraserMess(CComPtr<IAnnotation4Base>& group,
                                                              CComPtr<IAnnotation4List>& rebuilt, bool& started)
{
    CComPtr<IAnnotation4List> members = QueryAnnotationList(group);
    if (!members)
        return 0;
    unsigned next = 0;
    // From the first change on, the group is rebuilt: the members before it are copied.
    auto start = [&](unsigned index) {
        if (!started) {
            started = CreatePartialCollection(rebuilt, members, index, group);
            next = index;
        }
    };
    // Members live in their group's space: each one moved into the rebuilt, unturned group is
    // given the old group's mirroring and rotation.
    auto put = [&](IAnnotation4Base* member) {
        CAnnotationManipulator::PositionRelativeToParent(group, member);
        rebuilt->InsertAnnotation(member, int(next++));
    };
    // Pieces made here stand on the page only inside the rebuilt group: a fresh id, no entry.
    auto fresh = [&](IAnnotation4Base* piece) { SetObjectId(piece, m_model->GetNextUniqueObjectID()); };

    for (unsigned i = 0; i < members->GetCount(); ++i) {
        CComPtr<IAnnotation4Base> member = members->GetSubAnnotationByIndex(i);
        if (!member)
            continue;
        if (!CAnnotationManipulator::IsCollectionAnnotation(member)) {
            CAnnotationArray fragments;
            bool changed = false;
            const HRESULT hr = CAnnotationManipulator::TurnErasedAnnotationIntoFragments(member, fragments, &changed);
            if (FAILED(hr) || !changed) {
                if (started)
                    put(member);
                continue;
            }
            start(i);
            for (unsigned f = 0; f < fragments.GetCount(); ++f) {
                if (fragments[f]) {
                    fresh(fragments[f]);
                    put(fragments[f]);
                }
            }
            continue;
        }
        CComPtr<IAnnotation4List> inner = CreateCollectionObject(nullptr);
        bool innerStarted = false;
        const unsigned innerKept = inner ? CleanupCompoundAnnotationEraserMess(member, inner, innerStarted) : 0;
        if (innerKept == 0 && !innerStarted) {
            if (started)
                put(member);
            continue;
        }
        start(i);
        if (innerKept == 1) {
            put(inner->GetSubAnnotationByIndex(0));
        } else if (innerKept >= 2) {
            CComPtr<IAnnotation4Base> innerGroup = AsAnnotation(inner);
            fresh(innerGroup);
            put(innerGroup);
        }
    }
    return next;
}

bool CPageController::CreatePartialCollection(IAnnotation4List* target, IAnnotation4List* source, unsigned n,
                                              IAnnotation4Base* parent)
{
    for (unsigned i = 0; i < n; ++i) {
        CComPtr<IAnnotation4Base> member = source->GetSubAnnotationByIndex(i);
        if (!member)
            continue;
        CAnnotationManipulator::PositionRelativeToParent(parent, member);
        target->InsertAnnotation(member, int(i));
    }
    return true;
}
