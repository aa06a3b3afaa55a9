#include "CommandToolModel.h"

#include "ModelSupport.h"

CCommandToolModel::CCommandToolModel(int size, int toolID, CAtlString text)
    : CToolModel(TYPE_COMMAND, size, 0), m_toolID(toolID), m_text(text)
{
}

CCommandToolModel::CCommandToolModel(int size, int toolID, CAtlString text,
                                     CAtlString applicationPath, CAtlString iconPath)
    : CToolModel(TYPE_APPLICATION, size, 0),
      m_toolID(toolID),
      m_text(text),
      m_applicationPath(applicationPath),
      m_iconPath(iconPath)
{
}

CCommandToolModel::CCommandToolModel(int size, int toolID, CAtlString, CAtlString applicationPath)
    : CToolModel(TYPE_APPLICATION, size, 0), m_toolID(toolID), m_applicationPath(applicationPath)
{
}

CCommandToolModel* CCommandToolModel::BuildModelFromNode(TiXmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    int size = 0;
    CAtlString text;
    GetPropertiesFromNode(element, &size, nullptr, &text);
    const int toolID = keyglass::ReadInt(element, "ToolID", 0);
    if (toolID != APPLICATION_TOOL_ID)
        return new CCommandToolModel(size, toolID, text);
    CAtlString path;
    CAtlString iconPath;
    keyglass::ReadText(element, "Path", path);
    keyglass::ReadText(element, "IconPath", iconPath);
    return new CCommandToolModel(size, toolID, text, path, iconPath);
}

void CCommandToolModel::SetApplicationPath(CAtlString path)
{
    m_applicationPath = path;
}

void CCommandToolModel::SetIconPath(CAtlString path)
{
    m_iconPath = path;
}

void CCommandToolModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"CommandTool";
}

void CCommandToolModel::AddPropertiesToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    CToolModel::AddPropertiesToXML(text);
    if (m_toolID != 0)
        AppendAttribute(text, "ToolID", m_toolID);
    if (!m_applicationPath.IsEmpty())
        AppendAttribute(text, "Path", m_applicationPath);
    if (!m_iconPath.IsEmpty() && m_toolID == APPLICATION_TOOL_ID)
        AppendAttribute(text, "IconPath", m_iconPath);
}

void CCommandToolModel::Print() {}
