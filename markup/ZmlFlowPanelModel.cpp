#include "ZmlFlowPanelModel.h"

#include <cstring>
#include <iterator>

#include "PathHelpers.h"
#include "ZmlAttributeCodec.h"

namespace {

// Document texts of the two enumerations; reading matches without case, else the default.
const ZmlEnumName kFlowDirectionNames[] = {
    {DIR_DOWN, "down"},
    {DIR_LEFT, "left"},
    {DIR_UP, "up"},
    {DIR_RIGHT, "right"},
};

const ZmlEnumName kFlowAlignNames[] = {
    {ALIGN_CENTER, "center"}, {ALIGN_LEFT, "left"},     {ALIGN_RIGHT, "right"},
    {ALIGN_TOP, "top"},       {ALIGN_BOTTOM, "bottom"}, {ALIGN_NONE, "none"},
};

template <std::size_t N>
int FlowValueOfText(const ZmlEnumName (&names)[N], const CAtlString& text, int fallback)
{
    return ZmlAttributeCodec::EnumerationValue(names, N, MakeUTF8StringFromUnicodeString(text).GetString(), fallback);
}

template <std::size_t N>
CAtlString FlowTextOfValue(const ZmlEnumName (&names)[N], int value, int fallback)
{
    const char* name = ZmlAttributeCodec::EnumerationName(names, N, value);
    if (!name)
        name = ZmlAttributeCodec::EnumerationName(names, N, fallback);
    return CAtlString(name);
}

const ZmlAttributeTable<ZmlFlowPanelModel>& FlowAttributes()
{
    typedef ZmlFlowPanelModel F;
    typedef ZmlAttributeTable<F> Table;
    static const Table table = {
        Table::Enumeration(F::DIRECTION_ATTR_NAME, &F::GetDirection, &F::SetDirection, kFlowDirectionNames,
                           F::DIRECTION_DEFAULT_VALUE),
        Table::Bool(F::STRETCH_HORIZONTAL_ATTR_NAME, &F::GetStretchHorizontal, &F::SetStretchHorizontal,
                    F::STRETCH_HORIZONTAL_DEFAULT_VALUE),
        Table::Bool(F::STRETCH_VERTICAL_ATTR_NAME, &F::GetStretchVertical, &F::SetStretchVertical,
                    F::STRETCH_VERTICAL_DEFAULT_VALUE),
        Table::Float(F::MARGIN_ATTR_NAME, &F::GetMargin, &F::SetMargin, F::MARGIN_DEFAULT_VALUE),
        Table::FloatFrom(F::SPACING_ATTR_NAME, &F::GetSpacing, &F::SetSpacing, Table::From(&F::GetDefaultSpacing)),
        Table::Enumeration(F::ALIGN_ATTR_NAME, &F::GetAlign, &F::SetAlign, kFlowAlignNames,
                           F::ALIGN_DEFAULT_VALUE),
    };
    return table;
}

}  // namespace

ZmlFlowPanelModel::ZmlFlowPanelModel() = default;

ZmlFlowPanelModel::~ZmlFlowPanelModel() = default;

void ZmlFlowPanelModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlPanelModel::SaveAttributesToXmlElement(element);
    SaveFlowAttributes(element, GetDirection());
}

void ZmlFlowPanelModel::SaveFlowAttributes(const boost::shared_ptr<TiXmlElement>& element,
                                           DirectionType direction)
{
    if (!element)
        return;
    for (const auto& row : FlowAttributes().Rows()) {
        if (std::strcmp(row.name, DIRECTION_ATTR_NAME) == 0)
            ZmlAttributeCodec::SaveEnumeration(element.get(), DIRECTION_ATTR_NAME, kFlowDirectionNames,
                                               std::size(kFlowDirectionNames), direction,
                                               DIRECTION_DEFAULT_VALUE);
        else
            row.save(*this, element.get());
    }
}

void ZmlFlowPanelModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlPanelModel::LoadAttributesFromXmlElement(element, ok);
    FlowAttributes().Load(*this, element, ok);
}

CAtlStringA ZmlFlowPanelModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

void ZmlFlowPanelModel::SetDirection(DirectionType direction)
{
    SetAndNotify(m_direction, direction, PROP_DIRECTION);
}

DirectionType ZmlFlowPanelModel::GetDirection() const
{
    return m_direction;
}

float ZmlFlowPanelModel::GetDefaultSpacing() const
{
    return SPACING_DEFAULT_VALUE;
}

FlowPanelAlign ZmlFlowPanelModel::GetAlign() const
{
    return m_align;
}

void ZmlFlowPanelModel::SetAlign(FlowPanelAlign align)
{
    SetAndNotify(m_align, align, PROP_ALIGN);
}

bool ZmlFlowPanelModel::GetStretchHorizontal() const
{
    return m_stretchHorizontal;
}

void ZmlFlowPanelModel::SetStretchHorizontal(bool stretch)
{
    SetAndNotify(m_stretchHorizontal, stretch, PROP_STRETCH_HORIZONTAL);
}

bool ZmlFlowPanelModel::GetStretchVertical() const
{
    return m_stretchVertical;
}

void ZmlFlowPanelModel::SetStretchVertical(bool stretch)
{
    SetAndNotify(m_stretchVertical, stretch, PROP_STRETCH_VERTICAL);
}

float ZmlFlowPanelModel::GetMargin() const
{
    return m_margin;
}

void ZmlFlowPanelModel::SetMargin(float margin)
{
    SetAndNotify(m_margin, margin, PROP_MARGIN);
}

float ZmlFlowPanelModel::GetSpacing() const
{
    return m_spacing;
}

void ZmlFlowPanelModel::SetSpacing(float spacing)
{
    SetAndNotify(m_spacing, spacing, PROP_SPACING);
}

DirectionType ZmlFlowPanelModel::StringToDirection(const CAtlString& text)
{
    return static_cast<DirectionType>(FlowValueOfText(kFlowDirectionNames, text, DIR_RIGHT));
}

CAtlString ZmlFlowPanelModel::DirectionToString(DirectionType direction)
{
    return FlowTextOfValue(kFlowDirectionNames, direction, DIR_RIGHT);
}

FlowPanelAlign ZmlFlowPanelModel::StringToAlign(const CAtlString& text)
{
    return static_cast<FlowPanelAlign>(FlowValueOfText(kFlowAlignNames, text, ALIGN_NONE));
}

CAtlString ZmlFlowPanelModel::AlignToString(FlowPanelAlign align)
{
    return FlowTextOfValue(kFlowAlignNames, align, ALIGN_NONE);
}
