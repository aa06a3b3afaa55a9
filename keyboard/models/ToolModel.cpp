#include "ToolModel.h"

#include "ModelSupport.h"

CToolModel::CToolModel(int type, int size, long tint) : m_size(size), m_type(type), m_tint(tint) {}

void CToolModel::AddPropertiesToXML(CAtlString* text)
{
    AppendAttribute(text, "Size", m_size);
    if (m_tint != 0)
        AppendAttribute(text, "Tint", m_tint);
}

void CToolModel::OnStateChange() {}

void CToolModel::OnResize(float) {}

void CToolModel::GetPropertiesFromNode(TiXmlElement* element, int* size, long* tint,
                                       CAtlString* content)
{
    if (size != nullptr)
        *size = keyglass::ReadInt(element, "Size", 0);
    if (tint != nullptr)
        *tint = keyglass::ReadLong(element, "Tint", 0);
    if (content == nullptr)
        return;
    content->Empty();
    CAtlStringA text;
    if (TiXmlElement* child = CXMLElementReader::GetFirstNonEmptyChild(element)) {
        CXMLElementReader::GetNodeXML(child, text);
        *content = CAtlString(text);
    } else if (SUCCEEDED(CXMLElementReader::GetElementValue(element, text))) {
        *content = CAtlString(text);
    }
}

bool CToolModel::GetIdentifiedPropertiesFromNode(TiXmlElement* element, int& size,
                                                 CAtlString& content, unsigned& id)
{
    if (element == nullptr)
        return false;
    GetPropertiesFromNode(element, &size, nullptr, &content);
    id = static_cast<unsigned>(keyglass::ReadLong(element, "ID", 0));
    return true;
}
