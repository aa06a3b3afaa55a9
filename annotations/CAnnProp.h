#pragma once
// Property objects: one setting of an annotation named by its identifier, with one value.
#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "CAtlString.h"
#include "CComPtr.h"
#include "SDTypes.h"

class IAnnotation4Base;

class CAnnProp {
public:
    explicit CAnnProp(tag_PROPERTYID id) : m_id(id) {}
    virtual ~CAnnProp() = default;
    virtual CAnnProp* Clone() const = 0;
    // The other object is of the same class.
    virtual bool IsEqual(const CAnnProp& other) const = 0;
    virtual void SetInvalidValue() = 0;
    virtual void CopyFrom(const CAnnProp& other) = 0;
    tag_PROPERTYID GetID() const { return m_id; }

    tag_PROPERTYID m_id;
};

// A property of one plain value; Invalid is the value SetInvalidValue stores.
template <class Self, class T>
class CValueProp : public CAnnProp {
public:
    CValueProp(tag_PROPERTYID id, T value) : CAnnProp(id), m_value(value) {}
    CAnnProp* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    bool IsEqual(const CAnnProp& other) const override
    {
        return m_value == static_cast<const Self&>(other).m_value;
    }
    void CopyFrom(const CAnnProp& other) override { m_value = static_cast<const Self&>(other).m_value; }
    T m_value;
};

class CLongProp : public CValueProp<CLongProp, long> {
public:
    CLongProp(tag_PROPERTYID id, long value = 0) : CValueProp(id, value) {}
    void SetInvalidValue() override { m_value = m_id == 4 ? -1 : 0; }
};

class CColorProp : public CValueProp<CColorProp, unsigned long> {
public:
    CColorProp(tag_PROPERTYID id, unsigned long value = 0) : CValueProp(id, value) {}
    void SetInvalidValue() override { m_value = 0xFFFFFFFE; }
};

class CLineCapProp : public CValueProp<CLineCapProp, eSDLineCap> {
public:
    CLineCapProp(tag_PROPERTYID id, eSDLineCap value = eSDLineCapFlat) : CValueProp(id, value) {}
    void SetInvalidValue() override { m_value = static_cast<eSDLineCap>(0xFF); }
};

class CDashStyleProp : public CValueProp<CDashStyleProp, eSDDashStyle> {
public:
    CDashStyleProp(tag_PROPERTYID id, eSDDashStyle value = eSDDashStyleSolid)
        : CValueProp(id, value) {}
    void SetInvalidValue() override { m_value = static_cast<eSDDashStyle>(5); }
};

class CStringProp : public CValueProp<CStringProp, CAtlString> {
public:
    CStringProp(tag_PROPERTYID id, const CAtlString& value = CAtlString()) : CValueProp(id, value) {}
    bool IsEqual(const CAnnProp& other) const override
    {
        return m_value.Compare(static_cast<const CStringProp&>(other).m_value) == 0;
    }
    void SetInvalidValue() override { m_value = L"?"; }
};

class CFloatProp : public CValueProp<CFloatProp, float> {
public:
    explicit CFloatProp(tag_PROPERTYID id, float value = 0) : CValueProp(id, value) {}
    void SetInvalidValue() override { m_value = 0; }
};

class CBoolProp : public CValueProp<CBoolProp, bool> {
public:
    explicit CBoolProp(tag_PROPERTYID id, bool value = false) : CValueProp(id, value) {}
    void SetInvalidValue() override { m_value = false; }
};

// The value of a property known to be a CBoolProp.
inline bool BoolOf(const CAnnProp& p)
{
    return static_cast<const CBoolProp&>(p).m_value;
}

// Identifier 97: a position code that pairs pieces that snap together.
class CPositionProp : public CValueProp<CPositionProp, uint32_t> {
public:
    CPositionProp() : CValueProp(97, 0) {}
    void SetInvalidValue() override { m_value = 0; }
};

// An array of texts owned by the caller, filled by GetProperty.
class CStringArrayProp : public CValueProp<CStringArrayProp, CAtlArray<CAtlString>*> {
public:
    explicit CStringArrayProp(tag_PROPERTYID id, CAtlArray<CAtlString>* value = nullptr)
        : CValueProp(id, value) {}
    void SetInvalidValue() override { m_value = nullptr; }
};

// The shape that holds a text and the text box as fractions of the shape.
class CTextShape : public CAnnProp {
public:
    explicit CTextShape(tag_PROPERTYID id = 27);
    CTextShape(const CTextShape& other);
    ~CTextShape() override;
    CAnnProp* Clone() const override;
    bool IsEqual(const CAnnProp&) const override { return false; }
    void SetInvalidValue() override { m_shape.Release(); }
    void CopyFrom(const CAnnProp& other) override;

    CComPtr<IAnnotation4Base> m_shape;
    float m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};
