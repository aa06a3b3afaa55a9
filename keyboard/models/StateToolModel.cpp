#include "StateToolModel.h"

#include "ModelSupport.h"

CStateToolModel::CStateToolModel(int size, int toolID, CAtlString text)
    : CToolModel(TYPE_STATE, size, 0), m_toolID(toolID), m_text(text)
{
}

CStateToolModel* CStateToolModel::BuildModelFromNode(TiXmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    int size = 0;
    CAtlString text;
    GetPropertiesFromNode(element, &size, nullptr, &text);
    return new CStateToolModel(size, keyglass::ReadInt(element, "ToolID", 0), text);
}

void CStateToolModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"StateTool";
}

void CStateToolModel::AddPropertiesToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    CToolModel::AddPropertiesToXML(text);
    AppendAttribute(text, "ToolID", m_toolID);
}

void CStateToolModel::Print() {}
