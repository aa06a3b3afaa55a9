#include "PanelModel.h"

#include "ModelSupport.h"
#include "PanelLevelModel.h"

CPanelModel::CPanelModel(DIRECTION direction, int x, int y, CAtlStringA name)
    : m_levels(new CAtlArray<CPanelLevelModel*>),
      m_direction(direction),
      m_x(x),
      m_y(y),
      m_name(name)
{
}

CPanelModel::~CPanelModel()
{
    keyglass::DeleteOwned(*m_levels);
    delete m_levels;
}

CPanelModel* CPanelModel::BuildModelFromNode(TiXmlElement* element, DIRECTION direction,
                                             bool transposed)
{
    int x = keyglass::ReadInt(element, "x", 0);
    int y = keyglass::ReadInt(element, "y", 0);
    if (transposed)
        std::swap(x, y);
    CAtlStringA name;
    CXMLElementReader::GetTextAttributeFromNode(element, "name", name);
    auto* panel = new CPanelModel(direction, x, y, name);
    panel->BuildItemModelsFromNode(element, transposed);
    return panel;
}

bool CPanelModel::BuildItemModelsFromNode(TiXmlElement* element, bool)
{
    CAtlArray<TiXmlElement*> children;
    CXMLElementReader::GetChildNodes(element, children);
    for (unsigned i = 0; i < children.GetCount(); ++i)
        AddPanelLevel(CPanelLevelModel::BuildModelFromNode(children[i]));
    return true;
}

void CPanelModel::AddPanelLevel(CPanelLevelModel* level)
{
    keyglass::AppendOwned(*m_levels, level);
}

void CPanelModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = m_direction == DIRECTION_COLUMN ? L"ColumnPanel" : L"RowPanel";
}

void CPanelModel::AddPropertiesToXML(CAtlString* text)
{
    AppendAttribute(text, "x", m_x);
    AppendAttribute(text, "y", m_y);
    AppendAttribute(text, "name", m_name);
}

void CPanelModel::AddItemsToXML(CAtlString* text)
{
    if (text == nullptr || m_levels->IsEmpty())
        return;
    *text += '\n';
    keyglass::AppendItemsXML(text, *m_levels);
}

void CPanelModel::Print()
{
    keyglass::PrintAll(*m_levels);
}
