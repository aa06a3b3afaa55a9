#pragma once
// A box of rich text (type 1), laid out in text-box units and drawn scaled into the box, so that
// resizing plain text scales it; optionally set inside a shape, whose resizing re-wraps it.
#include <memory>

#include "CAnnotationBase.h"
#include "CComPtr.h"

class CTextProperties;

class CoAnnotationText : public CAnnotationBase {
public:
    explicit CoAnnotationText(ITempFileManager* manager);
    ~CoAnnotationText() override;

    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_TEXT; }
    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    void CalculateAppropriateScaledBoundingRect(CFontInfo* font) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    bool NeedsLegacySave(XSAVE mode) const override;
    tagRECT get_RedrawRect(bool withHandles, float scale) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    HRESULT OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                               float pressure) override;
    HRESULT OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys, float pressure,
                              tagRECT* invalid) override;
    HRESULT OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float pressure) override;
    HRESULT put_RawPosition(float left, float top, float right, float bottom) override;
    using CAnnotationBase::put_RawPosition;
    HRESULT put_Rotation(float degrees) override;
    SizeF GetMinimumSize() const override { return SizeF(5, 5); }
    HITTEST HitTestBody(PointF q, float scale, unsigned long flags) override;
    void AdjustSelectionRectToBoundingRect(RectF& r, float scale) override;
    void AdjustBoundingRectToSelectionRect(RectF& r, float scale) override;

    // Text-box units times the scaling give annotation units.
    float GetScaling() const;
    void CalculateAppropriateBoundingRect();
    void SetUpGraphics(const SDGraphicsContextPtr& ctx, RectF* clip);
    // Properties 0 (colour) and 29 (font); false for any other.
    bool ApplyFormatingToTextAnnotation(const CAnnProp& property);
    HRESULT OnInternalCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                                      float pressure, tagRECT* invalid, bool notifyInner);
    CAtlStringA SaveToXMLString();

    const CTextProperties* GetTextProperties() const { return m_text.get(); }

private:
    void ReplaceText(const CTextProperties* model);
    void Reformat(const CFontInfo* font);
    float SelectionMargin();
    PointF TextOrigin() const;
    HRESULT SaveTextElement(XSAVE mode, IZENTAXMLWriter* writer);
    HRESULT LoadTextElement(TiXmlElement* e);

    std::unique_ptr<CTextProperties> m_text;
    CComPtr<IAnnotation4Base> m_innerShape;
    float m_layoutX = 0, m_layoutY = 0, m_layoutWidth = 1, m_layoutHeight = 1;
    bool m_creating = false;
    PointF m_createStart{0, 0};
    PointF m_createLast{0, 0};
};
