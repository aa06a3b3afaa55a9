#pragma once
// A plain counted list of annotations with no box, drawing or hit tests: the container in
// which a table hands out the annotations of its cells.
#include "CAnnotationArray.h"
#include "IAnnotation4List.h"

class CFakeAnnotation4List : public IAnnotation4List {
public:
    CFakeAnnotation4List() = default;
    ~CFakeAnnotation4List() override = default;
    CFakeAnnotation4List(const CFakeAnnotation4List&) = delete;
    CFakeAnnotation4List& operator=(const CFakeAnnotation4List&) = delete;

    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    ULONG AddRef() override { return ULONG(++m_refCount); }
    ULONG Release() override;
    unsigned GetCount() override { return m_items.GetCount(); }
    CComPtr<IAnnotation4Base> GetSubAnnotationByIndex(unsigned index) override;
    unsigned GetIndexForAnnotation(IAnnotation4Base* a) override;
    HRESULT RemoveAnnotation(IAnnotation4Base* a) override;
    // 0 whether or not an item with a snap hint was found.
    HRESULT FindSubAnnWithSnapInfo(CComPtr<IAnnotation4Base>& out) override;
    HRESULT InsertAnnotation(IAnnotation4Base* a, int index) override;
    HRESULT InsertAnnotations(IAnnotation4List* other) override;
    HRESULT InsertAnnotation2(IAnnotation4Base* a, int index) override { return InsertAnnotation(a, index); }
    HRESULT RemoveAll() override;
    CComPtr<IAnnotation4Base> GetSubAnnotationByPoint(PointF, float, unsigned long, HITTEST*, ANNOTATION_TYPE) override
    {
        return CComPtr<IAnnotation4Base>();
    }
    HRESULT RecalculateBoundingRect() override { return S_OK; }
    bool HasAnnotation(tagANNOTATION_ID) override { return false; }

private:
    long m_refCount = 1;
    CAnnotationArray m_items;
};
