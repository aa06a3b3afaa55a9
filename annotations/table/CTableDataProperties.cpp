// The table's property get and put: line properties from the table's line record, fill and
// font from the default cell record or the selected cells, every cell's record and show flag at
// once, and the selection query that asks the selected cells' contents.
#include <algorithm>
#include <memory>

#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CFontInfoProp.h"
#include "CTableData.h"
#include "IAnnotation4Base.h"

namespace {
const unsigned long NO_FILL_COLOUR = 0xFFFFFFFFul;

// The fill colour a record reports: RGB of a solid fill, none for a transparent fill and for
// an opaque white one; E_NOTIMPL for fills that are no single colour.
HRESULT ReportedFillColour(const CBasicCellProperty& record, unsigned long& rgb)
{
    const SDBrushConfigure* fill = nullptr;
    record.QueryBrushProperty(&fill);
    if (fill->GetActiveBrushType() == eSDBrushTypeTransparent) {
        rgb = NO_FILL_COLOUR;
        return S_OK;
    }
    if (fill->GetActiveBrushType() != eSDBrushTypeSolid)
        return E_NOTIMPL;
    const uint32_t argb = fill->solid.colour.GetValue();
    const bool white = (argb & 0x00FFFFFFu) == 0x00FFFFFFu;
    if (white && ((argb >> 24) == 0xFF || fill->alpha == 0xFF)) {
        rgb = NO_FILL_COLOUR;
        return S_OK;
    }
    rgb = ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
    return S_OK;
}

unsigned char ClampedOpacity(long value)
{
    return static_cast<unsigned char>(std::min(255L, std::max(0L, value)));
}

template <class P>
P& PropAs(CAnnProp* property)
{
    return *static_cast<P*>(property);
}

template <class P>
const P& PropAs(const CAnnProp& property)
{
    return static_cast<const P&>(property);
}
}  // namespace

bool CTableData::RecordForQuery(CBasicCellProperty& record) const
{
    if (GetSelCount() == 0) {
        record = m_Property.GetCellProperty();
        return true;
    }
    const CTableCellPtr first = GetSelItem(0);
    if (!first)
        return false;
    record = *first->GetProperty();
    return true;
}

HRESULT CTableData::GetProperty(CAnnProp* property)
{
    if (!property)
        return E_INVALIDARG;
    const CBasicLineProperty& line = m_Property.GetOutLineProperty();
    CBasicCellProperty record(m_Property.GetCellProperty());
    const tag_PROPERTYID id = property->GetID();
    switch (id) {
    case 0: PropAs<CColorProp>(property).m_value = line.GetColor(); return S_OK;
    case 2: PropAs<CLongProp>(property).m_value = line.GetLineThickness(); return S_OK;
    case 19:
    case 20: PropAs<CLineCapProp>(property).m_value = line.GetLineCap(); return S_OK;
    case 21: PropAs<CDashStyleProp>(property).m_value = line.GetDashStyle(); return S_OK;
    case 1:
    case 3:
    case 29:
    case 79:
        if (!RecordForQuery(record))
            return E_FAIL;
        break;
    case 80: return GetTexturePath(PropAs<CStringProp>(property));
    case 81: {
        CTableBasicProperties* all = &PropAs<CTableBasicProperties>(property);
        FillBasicPropertyInformation(&all);
        return S_OK;
    }
    case 82: {
        auto& one = PropAs<CTableCellRecordProp>(property);
        if (ValidIndex(one.m_nCell))
            one.m_value = m_Cells[one.m_nCell]->GetProperty();
        return S_OK;
    }
    case 84: return GetTextureFiles(PropAs<CStringArrayProp>(property));
    case 85: {
        auto& test = PropAs<CTableCellTextProp>(property);
        if (ValidIndex(test.m_nCell))
            test.m_value = IsTextContent(test.m_nCell) && !IsTextInShapeContent(test.m_nCell);
        return S_OK;
    }
    case 86: {
        auto& shade = PropAs<CTableShadeProp>(property);
        shade.m_ShowFlags.clear();
        for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
            shade.m_ShowFlags.push_back(m_Cells[i]->GetShow());
        return S_OK;
    }
    default: return E_NOTIMPL;
    }
    switch (id) {
    case 1: return ReportedFillColour(record, PropAs<CColorProp>(property).m_value);
    case 3: PropAs<CLongProp>(property).m_value = record.GetTransparency(); return S_OK;
    case 29: PropAs<CFontInfoProp>(property).m_font = record.GetFont(); return S_OK;
    default: PropAs<CBrushProperties>(property).m_setting = record.GetBkBrush(); return S_OK;
    }
}

HRESULT CTableData::GetTexturePath(CStringProp& path) const
{
    CBasicCellProperty record;
    if (!RecordForQuery(record))
        return E_FAIL;
    const SDBrushConfigure fill = record.GetBkBrush();
    if (GetSelCount() == 0 && fill.GetActiveBrushType() != eSDBrushTypeTexture)
        return E_NOTIMPL;
    path.m_value = fill.texture.GetPathToTempFile().GetFilePathString();
    return S_OK;
}

HRESULT CTableData::GetTextureFiles(CStringArrayProp& files) const
{
    if (!files.m_value || m_Cells.GetCount() == 0)
        return E_NOTIMPL;
    const SDBrushConfigure standard = m_Property.GetCellProperty().GetBkBrush();
    bool any = false;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        const SDBrushConfigure fill = m_Cells[i]->GetFillBrush();
        if (fill == standard || fill.GetActiveBrushType() != eSDBrushTypeTexture)
            continue;
        files.m_value->Add(fill.texture.GetPathToTempFile().GetFilePathString());
        any = true;
    }
    return any ? S_OK : E_NOTIMPL;
}

template <class Change>
void CTableData::ChangeShownCells(Change change)
{
    const bool selection = GetSelCount() > 0;
    if (!selection)
        change(m_Property);
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        CTableCell& cell = *m_Cells[i];
        if (!cell.GetShow() || (selection && !cell.IsSelected()))
            continue;
        change(*cell.GetProperty());
        cell.PutProperty(nullptr);
    }
}

HRESULT CTableData::PutProperty(const CAnnProp& property)
{
    switch (property.GetID()) {
    case 0: m_Property.SetColor(PropAs<CColorProp>(property).m_value); break;
    case 2: m_Property.SetLineThickness(PropAs<CLongProp>(property).m_value); break;
    case 19:
    case 20: m_Property.SetLineCap(PropAs<CLineCapProp>(property).m_value); break;
    case 21: m_Property.SetDashStyle(PropAs<CDashStyleProp>(property).m_value); break;
    case 1: {
        const unsigned long rgb = PropAs<CColorProp>(property).m_value;
        ChangeShownCells([rgb](auto& record) { record.SetSolidFillBackground(rgb); });
        return S_OK;
    }
    case 3: {
        const unsigned char opacity = ClampedOpacity(PropAs<CLongProp>(property).m_value);
        ChangeShownCells([opacity](auto& record) { record.SetTransparency(opacity); });
        return S_OK;
    }
    case 29: {
        const CFontInfo& font = PropAs<CFontInfoProp>(property).m_font;
        ChangeShownCells([&font](auto& record) { record.SetFont(font); });
        return S_OK;
    }
    case 79: {
        const SDBrushConfigure& given = PropAs<CBrushProperties>(property).m_setting;
        ChangeShownCells([&given](auto& record) {
            SDBrushConfigure fill(given);
            fill.alpha = record.GetTransparency();
            record.SetBkBrush(fill);
        });
        return S_OK;
    }
    case 81: SetBasicPropertyInformation(&PropAs<CTableBasicProperties>(property)); return S_OK;
    case 82: {
        const auto& one = PropAs<CTableCellRecordProp>(property);
        if (ValidIndex(one.m_nCell) && m_Cells[one.m_nCell]->GetShow())
            return m_Cells[one.m_nCell]->PutProperty(one.m_value);
        return S_OK;
    }
    case 86: {
        const auto& flags = PropAs<CTableShadeProp>(property).m_ShowFlags;
        const size_t n = std::min<size_t>(flags.size(), m_Cells.GetCount());
        for (size_t i = 0; i < n; ++i)
            m_Cells[static_cast<unsigned>(i)]->SetShow(flags[i]);
        return S_OK;
    }
    default: return E_NOTIMPL;
    }
    ApplyDefaultLineProperty();
    return S_OK;
}

HRESULT CTableData::GetSelectedItemsProperty(CAnnProp* property)
{
    if (!property)
        return E_INVALIDARG;
    if (GetSelCount() == 0)
        return GetProperty(property);
    bool answered = false;
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        IAnnotation4Base* content = m_Cells[i]->IsSelected() ? m_Cells[i]->GetContent() : nullptr;
        if (!content)
            continue;
        const std::unique_ptr<CAnnProp> answer(property->Clone());
        if (FAILED(content->GetProperty(answer.get())))
            continue;
        if (!answered) {
            property->CopyFrom(*answer);
            answered = true;
        } else if (!property->IsEqual(*answer)) {
            property->SetInvalidValue();
            return S_FALSE;
        }
    }
    return answered ? S_OK : E_NOTIMPL;
}

void CTableData::FillBasicPropertyInformation(CTableBasicProperties** properties) const
{
    if (!properties || !*properties)
        return;
    CTableBasicProperties& all = **properties;
    all.m_DefaultCellProperty = m_Property.GetCellProperty();
    all.Clear();
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        all.Add(*m_Cells[i]->GetProperty());
}

void CTableData::SetBasicPropertyInformation(const CTableBasicProperties* properties)
{
    if (!properties)
        return;
    m_Property.SetCellProperty(properties->m_DefaultCellProperty);
    const unsigned n = std::min(properties->GetCount(), static_cast<unsigned>(m_Cells.GetCount()));
    for (unsigned i = 0; i < n; ++i)
        m_Cells[i]->PutProperty(&properties->GetAt(i));
}

void CTableData::ApplyDefaultLineProperty()
{
    const CBasicLineProperty line = m_Property.GetOutLineProperty();
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        m_Cells[i]->SetOutLineProperty(line);
}
