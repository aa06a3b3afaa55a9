#pragma once
// A file attached to the page: a translucent panel with a picture, the title in a band near
// its bottom and a button at the link position that gives the host the file's stored name.
#include "CAnnotationBase.h"

class CoAnnotationLearningObject : public CAnnotationBase {
public:
    explicit CoAnnotationLearningObject(ITempFileManager* manager);
    // Removes the private copy.
    ~CoAnnotationLearningObject() override;

    HRESULT GetProperty(CAnnProp* property) override;
    // A local path is followed only in text made in process (CXMLAnnotationHelper::GetOrigin).
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    // The box as the element writes it.
    RectF GetWrittenRawRect() const override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool always, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    HRESULT put_RawPosition(float left, float top, float right, float bottom) override;
    using CAnnotationBase::put_RawPosition;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_LEARNINGOBJECT; }
    HITTEST HitTestBody(PointF q, float scale, unsigned long flags) override;
    void AdjustSelectionRectToBoundingRect(RectF& r, float scale) override;
    void AdjustBoundingRectToSelectionRect(RectF& r, float scale) override;

    HRESULT SaveLearningObjectToXML(XSAVE mode, IZENTAXMLWriter* writer);
    CZentaFilePath GetPathToTempFile(bool);
    HRESULT HandleFileInternallySinceNoTempFileManager(const CZentaFilePath& file);

    const CAtlString& GetTitle() const { return m_title; }
    const CZentaFilePath& GetPrivateCopy() const { return m_privateCopy; }

private:
    void TakeFile(const CZentaFilePath& file);

    CAtlString m_title;
    CZentaFilePath m_privateCopy;
};
