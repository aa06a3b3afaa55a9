#pragma once
// The base of annotations drawn with a stroke: width, dash style, end caps and markers.
#include "CAnnotationBase.h"

class SDCustomLineCap;

class CAnnotationLinebased : public CAnnotationBase {
public:
    explicit CAnnotationLinebased(ITempFileManager* manager);
    ~CAnnotationLinebased() override;

    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT LoadFromISF(long* points, int count, long colour, float width, long transparency) override;

    // The stroke attributes, then the common ones.
    void AddAttributes(XSAVE mode, IZENTAXMLWriter* writer);
    // In export, the marker definitions the element's references name.
    HRESULT WriteMarkersIfNeeded(XSAVE mode, IZENTAXMLWriter* writer);

protected:
    // Without emphasis, whether the annotation lies outside the redraw rectangle.
    bool SkipsRedraw(const RectF& clip, bool emphasis);
    // The annotation colour with the alpha.
    Color StrokeColor(long alpha) const;

    long m_lineWidth = 3;
    eSDDashStyle m_dashStyle = eSDDashStyleSolid;
    eSDLineCap m_startCap;
    eSDLineCap m_endCap;
    boost::shared_ptr<SDCustomLineCap> m_startCapShape;
    boost::shared_ptr<SDCustomLineCap> m_endCapShape;
    CAtlStringA m_startMarkerId;
    CAtlStringA m_endMarkerId;
    bool m_glintPen = false;
    bool m_shapeRecognition = false;
};

// The next number of the process-wide counter of the marker kind (0 and no count for others).
int MarkerCounter(const char* attribute, eSDLineCap kind);

// The cap of a line end without a marker.
constexpr eSDLineCap NO_CAP = static_cast<eSDLineCap>(16);
void WriteMarkerAttribute(IZENTAXMLWriter* writer, const char* attribute, eSDLineCap kind, CAtlStringA& id);
// False when written; true (nothing written) for a kind without a marker.
bool WriteMarkerElement(IZENTAXMLWriter* writer, const char* id, eSDLineCap kind, unsigned long colour);
