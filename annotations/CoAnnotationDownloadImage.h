#pragma once
// A picture still being fetched: a translucent placeholder with a spinning indicator and a
// progress strip until it holds a picture file, then an ordinary picture annotation.
#include "CoAnnotationRasterImage.h"

class CoAnnotationDownloadImage : public CoAnnotationRasterImage {
public:
    explicit CoAnnotationDownloadImage(ITempFileManager* manager);
    ~CoAnnotationDownloadImage() override;

    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool always, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_DOWNLOADIMAGE; }
    HRESULT RegisterRedrawAdvise(IRedrawAdvise* sink) override;

    HRESULT SaveImageToXML(XSAVE mode, IZENTAXMLWriter* writer);
    void ResumeTimer();
    void CancelTimer();
    void OnTimer();
    // The spinning indicator in the cell on the background, at the phase of the wall clock.
    void DrawProgressIndicator(const SDGraphicsContextPtr& ctx, const RectF& cell, float scale, Color background);
    // The indicator's phase, 0 to 11, for milliseconds m (0 to 999) within the second.
    static int IndicatorPhase(int milliseconds);
    static void DrawIndicatorAtPhase(const SDGraphicsContextPtr& ctx, const RectF& cell, Color background, int phase);

    void SetDownloadProgress(long percentage) { m_percentage = int(percentage); }
    int GetDownloadProgress() const { return m_percentage; }
    bool HasPicture() const { return m_hasPicture; }

private:
    void DrawProgressStrip(const SDGraphicsContextPtr& ctx);

    int m_percentage = 0;
    bool m_hasPicture = true;
    std::unique_ptr<AnnotationTimer<CoAnnotationDownloadImage>> m_downloadTimer;
};
