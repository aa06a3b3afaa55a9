#include "PanelLevelModel.h"

#include "CommandToolModel.h"
#include "DrawToolModel.h"
#include "KeyToolModel.h"
#include "MenuToolModel.h"
#include "ModelSupport.h"
#include "PointerToolModel.h"
#include "RadioKeyToolModel.h"
#include "SpaceModel.h"
#include "StateToolModel.h"

namespace {

struct ToolElement {
    const char* name;
    CToolModel* (*build)(TiXmlElement*);
};

template <class Model>
CToolModel* BuildTool(TiXmlElement* element)
{
    return Model::BuildModelFromNode(element);
}

const ToolElement kToolElements[] = {
    {"KeyTool", BuildTool<CKeyToolModel>},       {"RadioKeyTool", BuildTool<CRadioKeyToolModel>},
    {"PointerTool", BuildTool<CPointerToolModel>}, {"CommandTool", BuildTool<CCommandToolModel>},
    {"StateTool", BuildTool<CStateToolModel>},   {"DrawTool", BuildTool<CDrawToolModel>},
    {"Space", BuildTool<CSpaceModel>},           {"MenuTool", BuildTool<CMenuToolModel>},
};

CToolModel* BuildToolElement(TiXmlElement* element)
{
    for (const ToolElement& tool : kToolElements) {
        if (keyglass::IsNamed(element, tool.name))
            return tool.build(element);
    }
    return nullptr;
}

}  // namespace

CPanelLevelModel::CPanelLevelModel(int size) : m_size(size) {}

CPanelLevelModel::~CPanelLevelModel()
{
    keyglass::DeleteOwned(m_tools);
}

CPanelLevelModel* CPanelLevelModel::BuildModelFromNode(TiXmlElement* element)
{
    auto* level = new CPanelLevelModel(keyglass::ReadInt(element, "Size", 0));
    level->BuildItemModelsFromNode(element, false);
    return level;
}

bool CPanelLevelModel::BuildItemModelsFromNode(TiXmlElement* element, bool)
{
    CAtlArray<TiXmlElement*> children;
    CXMLElementReader::GetChildNodes(element, children);
    for (unsigned i = 0; i < children.GetCount(); ++i) {
        CToolModel* tool = BuildToolElement(children[i]);
        if (tool == nullptr)
            return false;
        AddTool(tool);
    }
    return true;
}

void CPanelLevelModel::AddTool(CToolModel* tool)
{
    keyglass::AppendOwned(m_tools, tool);
}

void CPanelLevelModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"FlowPanel";
}

void CPanelLevelModel::AddPropertiesToXML(CAtlString* text)
{
    AppendAttribute(text, "Size", m_size);
}

void CPanelLevelModel::AddItemsToXML(CAtlString* text)
{
    if (text == nullptr || m_tools.IsEmpty())
        return;
    *text += '\n';
    keyglass::AppendItemsXML(text, m_tools);
}

void CPanelLevelModel::Print()
{
    keyglass::PrintAll(m_tools);
}
