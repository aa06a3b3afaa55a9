#include "RadioKeyToolModel.h"

CRadioKeyToolModel::CRadioKeyToolModel(int size, CAtlString text, unsigned id)
    : CToolModel(TYPE_RADIO_KEY, size, -1), m_text(text), m_id(id)
{
}

CRadioKeyToolModel* CRadioKeyToolModel::BuildModelFromNode(TiXmlElement* element)
{
    int size = 0;
    CAtlString text;
    unsigned id = 0;
    if (!GetIdentifiedPropertiesFromNode(element, size, text, id))
        return nullptr;
    return new CRadioKeyToolModel(size, text, id);
}

void CRadioKeyToolModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"RadioKeyTool";
}

void CRadioKeyToolModel::AddItemsToXML(CAtlString* text)
{
    AppendEscaped(text, m_text);
}

void CRadioKeyToolModel::Print() {}
