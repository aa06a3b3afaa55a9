#pragma once
// A plain concrete annotation for the tests of the base.
#include "CAnnotationBase.h"

class CTestAnnotation : public CAnnotationBase {
public:
    explicit CTestAnnotation(ANNOTATION_TYPE type = ANNOTATION_SHAPE) : CAnnotationBase(nullptr), m_type(type) {}
    ANNOTATION_TYPE GetAnnotationType() override { return m_type; }
    HRESULT SaveToXML(XSAVE, IZENTAXMLWriter*, long) override { return E_NOTIMPL; }
    HRESULT DrawAnnotation(const SDGraphicsContextPtr&, RectF clip, bool, float) override
    {
        lastClip = clip;
        return S_OK;
    }
    using CAnnotationBase::DrawAnnotation;
    using CAnnotationBase::HitTestResizeHandles;
    void SetLock(long flags) { m_lockFlags = flags; }
    void SetRotationRaw(float r) { m_rotation = r; }

    RectF lastClip;

private:
    ANNOTATION_TYPE m_type;
};

// Holds a new test annotation's one reference.
struct TestAnnotationRef {
    explicit TestAnnotationRef(ANNOTATION_TYPE type = ANNOTATION_SHAPE) : a(new CTestAnnotation(type)) {}
    ~TestAnnotationRef() { a->Release(); }
    CTestAnnotation* operator->() const { return a; }
    CTestAnnotation* a;
};
