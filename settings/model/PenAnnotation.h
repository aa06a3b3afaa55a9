#pragma once
// The least of the annotation engine that the settings model uses: pen annotations holding the
// colour, width, caps, transparency and dash style that the model copies and sets, and writing
// them as XML. It stands in
// for the annotation library until the model links that library; the names are the library's.

#include "CAtlArray.h"
#include "CComPtr.h"
#include "SDTypes.h"

enum tag_PROPERTYID {
    PROPID_COLOR = 0,
    PROPID_WIDTH = 2,
    PROPID_TRANSPARENCY = 3,
    PROPID_STARTCAP = 19,
    PROPID_ENDCAP = 20,
    PROPID_DASHSTYLE = 21,
};

enum ANNOTATION_TYPE { ANNOTATION_PEN = 2 };

enum XSAVE { XSAVE_DEFAULT = 0 };

class IZENTAXMLWriter;

// One property value, carried as a number whatever its kind.
class CAnnProp {
public:
    CAnnProp(tag_PROPERTYID id, long value) : m_id(id), m_value(value) {}
    virtual ~CAnnProp() = default;
    tag_PROPERTYID GetID() const { return m_id; }
    long GetRaw() const { return m_value; }
    void SetRaw(long value) { m_value = value; }

private:
    tag_PROPERTYID m_id;
    long m_value;
};

// Colour value with red in the low byte.
class CColorProp : public CAnnProp {
public:
    CColorProp(tag_PROPERTYID id, unsigned long colour) : CAnnProp(id, static_cast<long>(colour)) {}
    unsigned long GetColor() const { return static_cast<unsigned long>(GetRaw()); }
};

class CLongProp : public CAnnProp {
public:
    CLongProp(tag_PROPERTYID id, long value) : CAnnProp(id, value) {}
    long GetLong() const { return GetRaw(); }
};

class CLineCapProp : public CAnnProp {
public:
    CLineCapProp(tag_PROPERTYID id, eSDLineCap cap) : CAnnProp(id, cap) {}
    eSDLineCap GetLineCap() const { return static_cast<eSDLineCap>(GetRaw()); }
};

class CDashStyleProp : public CAnnProp {
public:
    CDashStyleProp(tag_PROPERTYID id, eSDDashStyle style) : CAnnProp(id, style) {}
    eSDDashStyle GetDashStyle() const { return static_cast<eSDDashStyle>(GetRaw()); }
};

class IAnnotation4Base : public IUnknown {
public:
    // Read or write the property the object's id names; E_INVALIDARG for one the pen lacks.
    virtual HRESULT GetProperty(CAnnProp* property) = 0;
    virtual HRESULT PutProperty(CAnnProp* property) = 0;
    // Writes the annotation as one element into the writer.
    virtual HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long flags) = 0;
};

class ITempFileManager;

// A new annotation of the type (2, the pen); empty for any other type.
CComPtr<IAnnotation4Base> CreateAnnotationObject(ANNOTATION_TYPE type, ITempFileManager* manager);

// Counted annotation pointers; the destructor releases those it still holds.
class CAnnotationArray : public CAtlArray<CComPtr<IAnnotation4Base>> {};
