#include "PointerToolModel.h"

#include "ModelSupport.h"

CPointerToolModel::CPointerToolModel(int size, int toolID, long pointerNum, CAtlString text)
    : CToolModel(TYPE_POINTER, size, 0), m_toolID(toolID), m_pointerNum(pointerNum), m_text(text)
{
}

CPointerToolModel* CPointerToolModel::BuildModelFromNode(TiXmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    int size = 0;
    CAtlString text;
    GetPropertiesFromNode(element, &size, nullptr, &text);
    return new CPointerToolModel(size, keyglass::ReadInt(element, "ToolID", 0),
                                 keyglass::ReadLong(element, "PointerNum", 0), text);
}

void CPointerToolModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"PointerTool";
}

void CPointerToolModel::AddPropertiesToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    CToolModel::AddPropertiesToXML(text);
    if (m_toolID != 0)
        AppendAttribute(text, "ToolID", m_toolID);
    if (m_pointerNum != -1)
        AppendAttribute(text, "PointerNum", m_pointerNum);
}

void CPointerToolModel::Print() {}
