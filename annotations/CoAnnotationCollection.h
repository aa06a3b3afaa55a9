#pragma once
// The group (type 5): annotations that move, resize, rotate, mirror, draw and save as one,
// reached as a list through its IAnnotation4List face.
#include <vector>

#include "CCompoundAnnotation.h"
#include "IAnnotation4List.h"

class CoAnnotationCollection : public CCompoundAnnotation, public IAnnotation4List {
public:
    explicit CoAnnotationCollection(ITempFileManager* manager);
    ~CoAnnotationCollection() override;

    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    ULONG AddRef() override { return CCompoundAnnotation::AddRef(); }
    ULONG Release() override { return CCompoundAnnotation::Release(); }
    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    HRESULT LoadFromISF(long* points, int count, long colour, float width, long transparency) override;
    tagRECT get_RedrawRect(bool withHandles, float scale) override;
    HRESULT EraseCircle(tagPOINT centre, int radius, CRect* changed) override;
    HRESULT EraseRegion(SDRegion& region, CRect* changed) override;
    HRESULT ErasePolygon(const PointF* corners, CRect* changed) override;
    HRESULT GetAnnotationAsVectorList(bool forErasing, CAtlArray<tagPenPointF>& points, bool transformed) override;
    HRESULT RestoreFromErasing(bool* changed, CAnnotationArray&) override;
    HRESULT DrawAnnotationLinkAnimation(const SDGraphicsContextPtr& ctx, float scale,
                                        unsigned long startTick) override;
    HRESULT DrawLink(const SDGraphicsContextPtr& ctx, float scale) override;
    HRESULT DrawSound(const SDGraphicsContextPtr& ctx, float scale) override;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_COLLECTION; }
    void GoingOutOfScope() override;
    bool NeedsLegacySave(XSAVE mode) const override;

    unsigned GetCount() override { return m_subAnnotations.GetCount(); }
    CComPtr<IAnnotation4Base> GetSubAnnotationByIndex(unsigned index) override;
    unsigned GetIndexForAnnotation(IAnnotation4Base* a) override;
    HRESULT RemoveAnnotation(IAnnotation4Base* a) override;
    HRESULT FindSubAnnWithSnapInfo(CComPtr<IAnnotation4Base>& out) override;
    // Refuses null and annotations that are not groupable (property 24).
    HRESULT InsertAnnotation(IAnnotation4Base* a, int index) override;
    HRESULT InsertAnnotations(IAnnotation4List* other) override;
    // InsertAnnotation without the groupable test.
    HRESULT InsertAnnotation2(IAnnotation4Base* a, int index) override;
    HRESULT RemoveAll() override;
    using CCompoundAnnotation::GetSubAnnotationByPoint;
    CComPtr<IAnnotation4Base> GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags, HITTEST* hit,
                                                      ANNOTATION_TYPE type) override;
    HRESULT RecalculateBoundingRect() override { return CCompoundAnnotation::RecalculateBoundingRect(); }
    bool HasAnnotation(tagANNOTATION_ID id) override { return CCompoundAnnotation::HasAnnotation(id); }

private:
    void CheckIfPolygonAndRememberThickness(IAnnotation4Base* a);
    HRESULT Insert(IAnnotation4Base* a, int index);
    // Runs the drawing step on every member inside the group's selection and mirror matrices.
    template <class Step>
    void DrawMembers(const SDGraphicsContextPtr& ctx, Step step);
    // A member's changed rectangle taken back into page space and added to the union.
    void AddChange(HRESULT hr, CRect& member, CRect* changed) const;

    std::vector<IAnnotation4Base*> m_polygonList;
    long m_rememberedThickness = 0;
};
