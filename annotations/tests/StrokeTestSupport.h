#pragma once
// A line-based annotation of the tests: a polyline of its points in the frame of every element.
#include <cstdio>
#include <tinyxml.h>

#include "CAnnotationLinebased.h"
#include "CPointBounds.h"
#include "CXMLAnnotationHelper.h"
#include "IZENTAXMLWriter.h"

class CTestStroke : public CAnnotationLinebased {
public:
    CTestStroke() : CAnnotationLinebased(nullptr) {}
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_PEN; }
    HRESULT DrawAnnotation(const SDGraphicsContextPtr&, RectF, bool, float) override { return S_OK; }
    using CAnnotationBase::DrawAnnotation;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* w, long page) override
    {
        if (NeedsLegacySave(mode))
            return SaveLegacyAnnotation(w);
        WriteStartLinkTagIfNeeded(mode, w, page);
        w->startElement("polyline");
        CAtlStringA points;
        for (unsigned i = 0; i < m_points.GetCount(); ++i)
            points.AppendFormat("%.1f,%.1f ", m_points[i].X, m_points[i].Y);
        w->WriteTextAttribute("points", points);
        AddAttributes(mode, w);
        w->endElement("polyline");
        WriteMarkersIfNeeded(mode, w);
        return WriteEndLinkTagIfNeeded(mode, w, page);
    }
    HRESULT LoadFromXML(TiXmlElement* e) override
    {
        HRESULT hr = CXMLAnnotationHelper::GetPointsAttributeFromNode(e, m_points);
        if (FAILED(hr))
            return hr;
        CPointBounds bounds;
        bounds.AddPoints(m_points);
        put_RawPosition(bounds.GetRectF());
        return CAnnotationLinebased::LoadFromXML(e);
    }
    void SetCaps(eSDLineCap start, eSDLineCap end) { m_startCap = start, m_endCap = end; }
    void SetLink(long launch) { m_linkLaunch = launch; }
    long Width() const { return m_lineWidth; }
    eSDLineCap EndCap() const { return m_endCap; }

    CAtlArray<PointF> m_points;
};

// Holds one reference to a new stroke.
struct StrokeRef {
    StrokeRef() : s(new CTestStroke) {}
    ~StrokeRef() { s->Release(); }
    CTestStroke* operator->() const { return s; }
    CTestStroke* s;
};

inline CAtlStringA SaveToText(IAnnotation4Base* a, XSAVE mode)
{
    CAtlStringA out;
    CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, out, mode);
    return out;
}

// Parses the text and loads its first element into the annotation.
inline HRESULT LoadText(IAnnotation4Base* a, const char* text)
{
    TiXmlDocument document;
    document.Parse(text, nullptr, TIXML_ENCODING_UTF8);
    if (document.Error() || !document.FirstChildElement())
        return E_INVALIDARG;
    return a->LoadFromXML(document.FirstChildElement());
}
