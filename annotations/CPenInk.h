#pragma once
// One layer of a fancy pen: a plain pen, a pen painting a tile, or a stamp, made from templates.
#include "AnnotationTypes.h"
#include "CAnnotationArray.h"
#include "SDHandles.h"
#include "SDTypes.h"

class IZENTAXMLWriter;
class SDPen;
class SDTextureBrush;
class TiXmlElement;

class CPenInk {
public:
    CPenInk();
    CPenInk(const CPenInk&) = delete;
    CPenInk& operator=(const CPenInk&) = delete;

    CPenInk* AddRef() { ++m_refCount; return this; }
    void Release();

    HRESULT LoadFromXML(TiXmlElement* element);
    // The editable form in every mode but export, where the stroke's points and width are used.
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, int order, const CAtlArray<PointF>* points,
                      int penWidth);
    SDPen* GetPen(float width);
    void UpdatePen(float width);
    void ResetTransform();
    void SizeInk(unsigned index, float size);
    void DrawAnnoAt(unsigned index, float x, float y, float, const SDGraphicsContextPtr& ctx, bool emphasis);

    int GetInkStyle() const { return m_inkStyle; }
    float GetStampSize() const { return m_stampSize; }
    const SDImagePtr& GetTileImage() const { return m_tile; }
    CAnnotationArray& Templates() { return m_templates; }

private:
    ~CPenInk();
    HRESULT SaveExport(IZENTAXMLWriter* writer, int order, const CAtlArray<PointF>& points, int penWidth);

    long m_refCount = 1;
    float m_stampSize = 1.0f;
    SDPen* m_pen = nullptr;
    SDTextureBrush* m_brush = nullptr;
    int m_inkStyle = 0;
    CAnnotationArray m_templates;
    SDImagePtr m_tile;
    int m_tileSize = 0;
    int m_definitions = 0;
};
