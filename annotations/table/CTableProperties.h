#pragma once
// Value records of a table's look: one line record, one cell record (font and fill) per cell,
// one table record (default cell record and line record), and the two property objects that
// carry them through PutProperty / GetProperty (81: every cell's record, 86: show flags).
// GUI thread only.
#include <boost/shared_ptr.hpp>
#include <memory>
#include <vector>

#include "CAnnProp.h"
#include "CTextProperties.h"
#include "SDBrushConfigure.h"
#include "SDCustomLineCap.h"
#include "SDTypes.h"

class IZENTAXMLWriter;
class TiXmlElement;

// Cap kind of a table line without anchors.
const eSDLineCap TABLE_LINE_CAP_NONE = static_cast<eSDLineCap>(16);

// Colour, width, dash and caps of a table's lines. Copies rebuild their own cap shapes.
class CBasicLineProperty {
public:
    CBasicLineProperty();
    CBasicLineProperty(const CBasicLineProperty& other);
    CBasicLineProperty& operator=(const CBasicLineProperty& other);

    long GetLineThickness() const { return m_nLineThickness; }
    void SetLineThickness(long thickness) { m_nLineThickness = thickness; }
    eSDDashStyle GetDashStyle() const { return m_DashStyle; }
    void SetDashStyle(eSDDashStyle style) { m_DashStyle = style; }
    eSDLineCap GetLineCap() const { return m_LineCap; }
    // Stores the kind and rebuilds the cap shapes.
    void SetLineCap(eSDLineCap cap);
    unsigned long GetColor() const { return m_Color; }
    void SetColor(unsigned long rgb) { m_Color = rgb; }
    boost::shared_ptr<SDCustomLineCap> GetCustomeStartCap() const { return m_pStartCap; }
    boost::shared_ptr<SDCustomLineCap> GetCustomeEndCap() const { return m_pEndCap; }
    // New cap shapes from the cap kind (empty for kinds without a shape).
    void CheckLineCap();

    // Thickness, dash style, cap kind and colour; the shapes are not compared.
    bool operator==(const CBasicLineProperty& other) const;
    bool operator!=(const CBasicLineProperty& other) const { return !(*this == other); }

    // "stroke", "stroke-width", "stroke-linecap", "stroke-dasharray". Both return 0.
    int LoadFromXML(TiXmlElement* element);
    int SavePropertyToXML(IZENTAXMLWriter* writer) const;

private:
    long m_nLineThickness = 3;
    eSDDashStyle m_DashStyle = eSDDashStyleSolid;
    eSDLineCap m_LineCap = TABLE_LINE_CAP_NONE;
    boost::shared_ptr<SDCustomLineCap> m_pStartCap;
    boost::shared_ptr<SDCustomLineCap> m_pEndCap;
    unsigned long m_Color = 0;
};

// The font and background fill of one cell.
class CBasicCellProperty {
public:
    // The default font and an opaque white solid fill with a fresh fill identifier.
    CBasicCellProperty();
    // Both copied as given, fill identifier included.
    CBasicCellProperty(const CFontInfo& font, const SDBrushConfigure& fill);
    CBasicCellProperty(const CBasicCellProperty& other);
    virtual ~CBasicCellProperty();

    // The process-wide default cell font: 20-point "Times New Roman", character set 2, black.
    static const CFontInfo& DefaultFont();

    CFontInfo GetFont() const { return m_Font; }
    void SetFont(const CFontInfo& font) { m_Font = font; }
    SDBrushConfigure GetBkBrush() const { return m_BkBrush; }
    void SetBkBrush(const SDBrushConfigure& fill);
    // Points *out at the record's own fill when out is not null.
    void QueryBrushProperty(const SDBrushConfigure** out) const;
    void SetTransparency(unsigned char opacity) { m_BkBrush.alpha = opacity; }
    unsigned char GetTransparency() const { return m_BkBrush.alpha; }
    // A solid fill of the RGB colour at the current opacity; a changed fill gets a fresh id.
    void SetSolidFillBackground(unsigned long rgb);

    bool operator==(const CBasicCellProperty& other) const;
    bool operator!=(const CBasicCellProperty& other) const { return !(*this == other); }
    CBasicCellProperty& operator=(const CBasicCellProperty& other);
    // Copies the font, and the fill so that one identifier never names two different fills.
    void Set(const CBasicCellProperty& other);
    // A heap copy owned by the caller.
    CBasicCellProperty* Clone() const { return new CBasicCellProperty(*this); }

    // Fill then font attributes. All return 0.
    int LoadFromXML(TiXmlElement* element);
    int SavePropertyToXML(IZENTAXMLWriter* writer) const;
    int LoadBrushFromXML(TiXmlElement* element);
    int LoadFontFromXML(TiXmlElement* element);
    // The colour attribute is "fill" when asFill is set, "st_cellfill" otherwise.
    int SaveBackroundFillToXML(IZENTAXMLWriter* writer, bool asFill) const;
    int SaveFontToXML(IZENTAXMLWriter* writer) const;
    // The fill's definition, once per save, for texture, gradient and hatch fills.
    int SaveBrushToXML(IZENTAXMLWriter* writer) const;

private:
    CFontInfo m_Font;
    SDBrushConfigure m_BkBrush;
};

// A table's default cell record and its line record.
class CBasicTableProperty {
public:
    CBasicCellProperty GetCellProperty() const { return m_CellProperty; }
    // Cell Set: keeps fill identifiers apart.
    void SetCellProperty(const CBasicCellProperty& property) { m_CellProperty.Set(property); }
    CBasicLineProperty GetOutLineProperty() const { return m_OutLineProperty; }
    void SetOutLineProperty(const CBasicLineProperty& property) { m_OutLineProperty = property; }
    boost::shared_ptr<SDCustomLineCap> GetOutLineStartCap() const { return m_OutLineProperty.GetCustomeStartCap(); }
    boost::shared_ptr<SDCustomLineCap> GetOutLineEndCap() const { return m_OutLineProperty.GetCustomeEndCap(); }

    void SetLineThickness(long thickness) { m_OutLineProperty.SetLineThickness(thickness); }
    void SetDashStyle(eSDDashStyle style) { m_OutLineProperty.SetDashStyle(style); }
    void SetColor(unsigned long rgb) { m_OutLineProperty.SetColor(rgb); }
    void SetLineCap(eSDLineCap cap) { m_OutLineProperty.SetLineCap(cap); }

    void SetTransparency(unsigned char opacity) { m_CellProperty.SetTransparency(opacity); }
    unsigned char GetTransparency() const { return m_CellProperty.GetTransparency(); }
    void SetSolidFillBackground(unsigned long rgb) { m_CellProperty.SetSolidFillBackground(rgb); }
    void SetFont(const CFontInfo& font) { m_CellProperty.SetFont(font); }
    void SetBkBrush(const SDBrushConfigure& fill) { m_CellProperty.SetBkBrush(fill); }
    void QueryBrushProperty(const SDBrushConfigure** out) const { m_CellProperty.QueryBrushProperty(out); }
    int SaveBrushToXML(IZENTAXMLWriter* writer) const { return m_CellProperty.SaveBrushToXML(writer); }

    bool operator==(const CBasicTableProperty& other) const;
    bool operator!=(const CBasicTableProperty& other) const { return !(*this == other); }
    // Cell Set and line assignment.
    void Set(const CBasicTableProperty& other);

    // Line attributes, then cell attributes. Both return 0.
    int LoadFromXML(TiXmlElement* element);
    int SavePropertyToXML(IZENTAXMLWriter* writer) const;

private:
    CBasicCellProperty m_CellProperty;
    CBasicLineProperty m_OutLineProperty;
};

// Property 81: one record per cell in the table's cell order, and the default cell record.
class CTableBasicProperties : public CAnnProp {
public:
    CTableBasicProperties();
    ~CTableBasicProperties() override;
    CAnnProp* Clone() const override;
    bool IsEqual(const CAnnProp& other) const override;
    // A mixed value: an empty cell list (the default record stays).
    void SetInvalidValue() override { Clear(); }
    // Nothing unless the other object is a property 81.
    void CopyFrom(const CAnnProp& other) override;

    void Clear() { m_CellList.clear(); }
    // Appends a copy of the record.
    void Add(const CBasicCellProperty& property);
    unsigned GetCount() const { return static_cast<unsigned>(m_CellList.size()); }
    // The record at the index; the index must be below GetCount.
    CBasicCellProperty& GetAt(unsigned index) { return *m_CellList.at(index); }
    const CBasicCellProperty& GetAt(unsigned index) const { return *m_CellList.at(index); }

    std::vector<std::unique_ptr<CBasicCellProperty>> m_CellList;
    CBasicCellProperty m_DefaultCellProperty;
};

// Property 86: one show flag per cell in cell order.
class CTableShadeProp : public CAnnProp {
public:
    CTableShadeProp() : CAnnProp(86) {}
    CAnnProp* Clone() const override;
    bool IsEqual(const CAnnProp& other) const override;
    void SetInvalidValue() override { m_ShowFlags.clear(); }
    // Empties the list, then takes the other's flags when it is a property 86.
    void CopyFrom(const CAnnProp& other) override;

    std::vector<bool> m_ShowFlags;
};
