#include "ZmlToolPalettePanelModel.h"

#include <boost/make_shared.hpp>

#include "ZmlAttributeCodec.h"

namespace {

const ZmlAttributeTable<ZmlToolPalettePanelModel>& PaletteAttributes()
{
    typedef ZmlToolPalettePanelModel P;
    typedef ZmlAttributeTable<P> Table;
    static const Table table = {
        Table::Integer(P::ITEMS_PER_ROW_ATTR_NAME, &P::GetItemsPerRow, &P::SetItemsPerRow,
                       P::ITEMS_PER_ROW_DEFAULT_VALUE),
    };
    return table;
}

}  // namespace

ZmlToolPalettePanelModel::ZmlToolPalettePanelModel()
{
    // Nothing observes a model under construction: these notify nobody.
    SetDirection(DIR_RIGHT);
    SetSpacing(SPACING_ATTR_DEFAULT_VALUE);
}

ZmlToolPalettePanelModel::~ZmlToolPalettePanelModel() = default;

void ZmlToolPalettePanelModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlFlowPanelModel::SaveAttributesToXmlElement(element);
    PaletteAttributes().Save(*this, element);
}

void ZmlToolPalettePanelModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlFlowPanelModel::LoadAttributesFromXmlElement(element, ok);
    PaletteAttributes().Load(*this, element, ok);
}

void ZmlToolPalettePanelModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    if (!element)
        return;
    for (const ZmlWidgetModelPtr& child : *Widgets()) {
        if (const ZmlPanelModelPtr row = boost::dynamic_pointer_cast<ZmlPanelModel>(child))
            row->SaveChildrenToXmlElement(element);
    }
}

void ZmlToolPalettePanelModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool&)
{
    Widgets()->clear();
    if (!element)
        return;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (const ZmlWidgetModelPtr tool = boost::dynamic_pointer_cast<ZmlWidgetModel>(CreateZmlObject(child)))
            AddTool(tool);
    }
}

CAtlStringA ZmlToolPalettePanelModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

float ZmlToolPalettePanelModel::GetDefaultSpacing() const
{
    return SPACING_ATTR_DEFAULT_VALUE;
}

void ZmlToolPalettePanelModel::AddTool(const boost::shared_ptr<ZmlWidgetModel>& tool)
{
    const ZmlWidgetModelListPtr rows = Widgets();
    if (rows->empty())
        AddNewRow();
    ZmlWidgetModelPtr last = rows->back();
    if (!last)
        last = AddNewRow();
    boost::shared_ptr<ZmlFlowPanelModel> row = boost::dynamic_pointer_cast<ZmlFlowPanelModel>(last);
    if (!row)
        return;
    // A full row opens a new one; an empty row takes its first tool whatever the limit.
    const size_t held = row->Widgets()->size();
    if (held > 0 && held >= m_itemsPerRow)
        row = AddNewRow();
    row->AddWidget(tool);
}

void ZmlToolPalettePanelModel::SetItemsPerRow(unsigned int n)
{
    m_itemsPerRow = n;
}

unsigned int ZmlToolPalettePanelModel::GetItemsPerRow() const
{
    return m_itemsPerRow;
}

boost::shared_ptr<ZmlFlowPanelModel> ZmlToolPalettePanelModel::AddNewRow()
{
    const boost::shared_ptr<ZmlFlowPanelModel> row = boost::make_shared<ZmlFlowPanelModel>();
    row->SetDirection(DIR_DOWN);
    row->SetSpacing(GetSpacing());
    row->SetAlign(ALIGN_CENTER);
    Widgets()->push_back(row);
    return row;
}
