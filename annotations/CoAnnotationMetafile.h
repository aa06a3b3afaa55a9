#pragma once
// A vector picture made of ordinary annotations grouped as a compound. Its fill settings reach
// only the parts marked as picture-fill regions, so the marked regions can be recoloured.
#include "CCompoundAnnotation.h"

class CoAnnotationMetafile : public CCompoundAnnotation {
public:
    explicit CoAnnotationMetafile(ITempFileManager* manager);

    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    // The parts, less those whose box is a single point.
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_METAFILE; }

private:
    static bool IsPictureFillRegion(IAnnotation4Base* part);
};
