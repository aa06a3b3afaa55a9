#pragma once
// An annotation made of an ordered list of others (index 0 at the bottom), presented as one.
// The members live in the interior space: page space without the compound's rotation and mirroring.
#include "CAnnotationArray.h"
#include "CAnnProp.h"
#include "CAnnotationBase.h"

// Identifier 60: the address of a compound's member array, read without a reference.
class CAnnotationArrayProp : public CValueProp<CAnnotationArrayProp, CAnnotationArray*> {
public:
    explicit CAnnotationArrayProp(tag_PROPERTYID id = 60) : CValueProp(id, nullptr) {}
    void SetInvalidValue() override { m_value = nullptr; }
};

class CCompoundAnnotation : public CAnnotationBase {
public:
    explicit CCompoundAnnotation(ITempFileManager* manager);
    ~CCompoundAnnotation() override;

    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    HRESULT OnCreateButtonDown(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys,
                               float scale) override;
    HRESULT OnCreateMouseMove(const SDGraphicsContextPtr& ctx, float x, float y, unsigned int keys, float scale,
                              tagRECT* changed) override;
    HRESULT OnCreateButtonUp(const SDGraphicsContextPtr& ctx, float x, float y, float scale) override;
    HRESULT PositionHandle(HITTEST handle, float scale, int x, int y, bool proportional, float* out) override;
    HRESULT put_RawPosition(float left, float top, float right, float bottom) override;
    using CAnnotationBase::put_RawPosition;
    HRESULT OffsetBoundingRect(float dx, float dy) override;
    HITTEST ATSelectAnnotationIfHit(PointF p) override;
    SizeF GetMinimumSize() const override { return SizeF(5, 5); }
    HITTEST HitTestShortcutButton(unsigned long flags, PointF q, float scale, CAtlString& out) override;
    HITTEST HitTestSoundButton(unsigned long flags, PointF q, float scale, CAtlString& out) override;
    HITTEST HitTestBody(PointF q, float scale, unsigned long flags) override;
    HITTEST HitTestLearningObjectButton(unsigned long flags, PointF q, float scale, CAtlString& out) override;
    void AdjustSelectionRectToBoundingRect(RectF& r, float scale) override;
    void AdjustBoundingRectToSelectionRect(RectF& r, float scale) override;

    // The topmost member hit at a point of the interior space; code 8 only when nothing else hits.
    HRESULT GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags, HITTEST* hit,
                                    IAnnotation4Base** found, CAtlString& text);
    HRESULT GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags, HITTEST* hit,
                                    IAnnotation4Base** found);
    // A page point, with the compound's rotation taken away.
    HRESULT GetSubAnnotationByPoint(tagPOINT p, float scale, unsigned long flags, HITTEST* hit,
                                    IAnnotation4Base** found);
    // The topmost member of the type hit at a page point, searching nested groups.
    CComPtr<IAnnotation4Base> GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags, HITTEST* hit,
                                                      ANNOTATION_TYPE type);
    HRESULT RemoveAll();
    // Members follow in proportion; a compound without width or height is left as it is (S_FALSE).
    HRESULT ScaleToNewBoundingRect(RectF r);
    // Searches nested groups, but never matches a nested group's own number.
    bool HasAnnotation(tagANNOTATION_ID id);
    float GetLineThicknessInflation();
    HRESULT RecalculateBoundingRect();
    // 1 with the invalid value when the members differ (a font keeps the fields they share);
    // E_NOTIMPL when none answers.
    HRESULT GetCombinedProperty(CAnnProp* property);
    // Each member's element, in page space.
    HRESULT SaveSubAnnotationsToXML(XSAVE mode, IZENTAXMLWriter* writer);

    const CAnnotationArray& GetSubAnnotations() const { return m_subAnnotations; }

protected:
    CAnnotationArray m_subAnnotations;
    PointF m_createStart{0, 0};
    PointF m_createEnd{0, 0};
    float m_thicknessInflation = 0;

private:
    HITTEST HitTestMemberButtons(HITTEST code, PointF q, float scale, unsigned long flags, CAtlString& out);
    void PlaceMember(IAnnotation4Base* member, float left, float top, float sx, float sy) const;
};
