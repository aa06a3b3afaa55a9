#include "SpaceModel.h"

CSpaceModel::CSpaceModel(int size, CAtlString text, unsigned id)
    : CToolModel(TYPE_SPACE, size, 0), m_text(text), m_id(id)
{
}

CSpaceModel* CSpaceModel::BuildModelFromNode(TiXmlElement* element)
{
    int size = 0;
    CAtlString text;
    unsigned id = 0;
    if (!GetIdentifiedPropertiesFromNode(element, size, text, id))
        return nullptr;
    return new CSpaceModel(size, text, id);
}

void CSpaceModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"Space";
}

void CSpaceModel::AddItemsToXML(CAtlString* text)
{
    AppendEscaped(text, m_text);
}

void CSpaceModel::Print() {}
