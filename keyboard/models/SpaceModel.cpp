#include "SpaceModel.h"

#include "ModelSupport.h"

CSpaceModel::CSpaceModel(int size, CAtlString text, unsigned id)
    : CToolModel(TYPE_SPACE, size, 0), m_text(text), m_id(id)
{
}

CSpaceModel* CSpaceModel::BuildModelFromNode(TiXmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    int size = 0;
    CAtlString text;
    GetPropertiesFromNode(element, &size, nullptr, &text);
    return new CSpaceModel(size, text,
                           static_cast<unsigned>(keyglass::ReadLong(element, "ID", 0)));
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
