#pragma once
// The list face of annotations that hold other annotations in order.
#include "AnnotationTypes.h"
#include "CComPtr.h"
#include "SDTypes.h"
#include "Unknwn.h"

class IAnnotation4Base;
extern const _GUID UUID_IAnnotation4List;

class IAnnotation4List : public IUnknown {
public:
    virtual unsigned GetCount() = 0;
    // A new reference to the item, null past the end.
    virtual CComPtr<IAnnotation4Base> GetSubAnnotationByIndex(unsigned index) = 0;
    // 0xFFFFFFFF when the annotation is not held.
    virtual unsigned GetIndexForAnnotation(IAnnotation4Base* a) = 0;
    // 1 when the annotation is not held.
    virtual HRESULT RemoveAnnotation(IAnnotation4Base* a) = 0;
    virtual HRESULT FindSubAnnWithSnapInfo(CComPtr<IAnnotation4Base>& out) = 0;
    // Index -1, or one not below the count, appends.
    virtual HRESULT InsertAnnotation(IAnnotation4Base* a, int index) = 0;
    virtual HRESULT InsertAnnotations(IAnnotation4List* other) = 0;
    virtual HRESULT InsertAnnotation2(IAnnotation4Base* a, int index) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual CComPtr<IAnnotation4Base> GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags,
                                                              HITTEST* hit, ANNOTATION_TYPE type) = 0;
    virtual HRESULT RecalculateBoundingRect() = 0;
    virtual bool HasAnnotation(tagANNOTATION_ID id) = 0;
};

// The list face of an annotation, with its reference held; null for annotations without one.
inline CComPtr<IAnnotation4List> QueryAnnotationList(IUnknown* a)
{
    CComPtr<IAnnotation4List> list;
    void* face = nullptr;
    if (a && a->QueryInterface(UUID_IAnnotation4List, &face) == S_OK)
        list.Attach(static_cast<IAnnotation4List*>(face));
    return list;
}
