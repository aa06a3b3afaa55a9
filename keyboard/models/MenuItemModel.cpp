#include "MenuItemModel.h"

#include "ModelSupport.h"

CMenuItemModel::CMenuItemModel(int stringID) : m_stringID(stringID) {}

CMenuItemModel::CMenuItemModel(CAtlString label, CAtlString commandLine)
    : m_stringID(-1), m_label(label), m_commandLine(commandLine)
{
}

CMenuItemModel* CMenuItemModel::BuildModelFromNode(TiXmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    long stringID = 0;
    if (SUCCEEDED(CXMLElementReader::GetLongAttributeFromNode(element, "StringID", &stringID)))
        return new CMenuItemModel(static_cast<int>(stringID));
    CAtlString label;
    CAtlString commandLine;
    if (!keyglass::ReadText(element, "Label", label) ||
        !keyglass::ReadText(element, "CommandLine", commandLine))
        return nullptr;
    return new CMenuItemModel(label, commandLine);
}

void CMenuItemModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"MenuItem";
}

void CMenuItemModel::AddPropertiesToXML(CAtlString* text)
{
    if (m_stringID != -1) {
        AppendAttribute(text, "StringID", m_stringID);
        return;
    }
    AppendAttribute(text, "Label", CAtlString(m_label));
    AppendAttribute(text, "CommandLine", CAtlString(m_commandLine));
}
