#pragma once
// A vote question (type 14) or one of its answer choices (13; other types save as choices): a
// compound of exactly two texts, the label (index 0) and the body placed right of it, with
// opaque vote metadata in XML and a label width. GUI thread only.
#include "CAtlStringA.h"
#include "CCompoundAnnotation.h"
#include "CTextProperties.h"
#include "IAnnotation4List.h"

// An 8-bit (UTF-8) string property: 74 (vote metadata) and 104 of a question.
class CStringAProp : public CValueProp<CStringAProp, CAtlStringA> {
public:
    explicit CStringAProp(tag_PROPERTYID id, const CAtlStringA& value = CAtlStringA()) : CValueProp(id, value) {}
    bool IsEqual(const CAnnProp& other) const override
    {
        return m_value.Compare(static_cast<const CStringAProp&>(other).m_value) == 0;
    }
    void SetInvalidValue() override { m_value = CAtlStringA(); }
};

class CoAnnotationQuestion : public CCompoundAnnotation, public IAnnotation4List {
public:
    // Both strings empty, label width 0, no sub-annotations yet.
    CoAnnotationQuestion(ANNOTATION_TYPE type, ITempFileManager* manager);
    ~CoAnnotationQuestion() override;

    // Makes the label and the body (a single space for an empty body text), the body moved
    // right by the label width; replaces any sub-annotations held. The metadata is not stored.
    HRESULT CreateNewChoice(const CAtlString& labelText, const CFontInfo* labelFont, int labelWidth,
                            const CAtlString& bodyText, const CFontInfo* bodyFont, int bodyWidth,
                            const CAtlStringA& metadata);

    // IUnknown and IAnnotation4Base give the object, IAnnotation4List its list face; nothing else.
    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    ULONG AddRef() override { return CCompoundAnnotation::AddRef(); }
    ULONG Release() override { return CCompoundAnnotation::Release(); }
    // 74 must be empty or one well-formed element (else E_INVALIDARG, nothing changes).
    HRESULT PutProperty(const CAnnProp& property) override;
    // 74 E_NOTIMPL while empty; 92 and 93 E_INVALIDARG while that text is missing; 106 a
    // default font before any put.
    HRESULT GetProperty(CAnnProp* property) override;
    // E_INVALIDARG unless the element holds exactly two sub-annotations.
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    ANNOTATION_TYPE GetAnnotationType() override { return m_nAnnotationType; }

    unsigned GetCount() override { return 2; }
    // Null for a sub-annotation not yet present.
    CComPtr<IAnnotation4Base> GetSubAnnotationByIndex(unsigned index) override;
    // 1 for the body, 0 otherwise (the label, or an annotation that is neither).
    unsigned GetIndexForAnnotation(IAnnotation4Base* a) override;
    HRESULT RemoveAnnotation(IAnnotation4Base*) override { return E_NOTIMPL; }
    HRESULT FindSubAnnWithSnapInfo(CComPtr<IAnnotation4Base>&) override { return E_NOTIMPL; }
    // Replaces sub-annotation 0 or 1 (a new body keeps the label beside it); E_INVALIDARG for
    // null, an index above 1 or one not yet present.
    HRESULT InsertAnnotation(IAnnotation4Base* a, int index) override;
    HRESULT InsertAnnotations(IAnnotation4List*) override { return E_NOTIMPL; }
    // As InsertAnnotation.
    HRESULT InsertAnnotation2(IAnnotation4Base* a, int index) override { return InsertAnnotation(a, index); }
    HRESULT RemoveAll() override { return E_NOTIMPL; }
    using CCompoundAnnotation::GetSubAnnotationByPoint;
    CComPtr<IAnnotation4Base> GetSubAnnotationByPoint(PointF p, float scale, unsigned long flags, HITTEST* hit,
                                                      ANNOTATION_TYPE type) override
    {
        return CCompoundAnnotation::GetSubAnnotationByPoint(p, scale, flags, hit, type);
    }
    HRESULT RecalculateBoundingRect() override { return CCompoundAnnotation::RecalculateBoundingRect(); }
    bool HasAnnotation(tagANNOTATION_ID) override { return false; }

    long GetLabelWidth() const { return m_lLabelWidth; }
    const CAtlStringA& GetVoteMetadata() const { return m_strVoteMetadata; }

private:
    // Asks sub-annotation index; E_INVALIDARG while it is missing.
    HRESULT AskSubAnnotation(unsigned index, CAnnProp* property);

    CAtlStringA m_strVoteMetadata;
    CAtlStringA m_strProperty104;
    ANNOTATION_TYPE m_nAnnotationType;
    long m_lLabelWidth = 0;
    CFontInfo m_FontInfo;
};
