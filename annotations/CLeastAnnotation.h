#pragma once
// An annotation whose subsystem has not landed: it has its type and interfaces, and its
// element, drawing and reading answer "not implemented".
#include "CAnnotationBase.h"

class CLeastAnnotation : public CAnnotationBase {
public:
    CLeastAnnotation(ITempFileManager* manager, ANNOTATION_TYPE type)
        : CAnnotationBase(manager), m_type(type) {}
    ANNOTATION_TYPE GetAnnotationType() override { return m_type; }
    HRESULT SaveToXML(XSAVE, IZENTAXMLWriter*, long) override { return E_NOTIMPL; }
    HRESULT LoadFromXML(TiXmlElement*) override { return E_NOTIMPL; }
    HRESULT DrawAnnotation(const SDGraphicsContextPtr&, RectF, bool, float) override { return E_NOTIMPL; }
    using CAnnotationBase::DrawAnnotation;

protected:
    // Answers this object's face for iid, with a reference added.
    HRESULT Answer(void* face, void** out)
    {
        *out = face;
        AddRef();
        return S_OK;
    }

private:
    ANNOTATION_TYPE m_type;
};
