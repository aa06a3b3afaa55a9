#include "RadioKeyToolModel.h"

#include "ModelSupport.h"

CRadioKeyToolModel::CRadioKeyToolModel(int size, CAtlString text, unsigned id)
    : CToolModel(TYPE_RADIO_KEY, size, -1), m_text(text), m_id(id)
{
}

CRadioKeyToolModel* CRadioKeyToolModel::BuildModelFromNode(TiXmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    int size = 0;
    CAtlString text;
    GetPropertiesFromNode(element, &size, nullptr, &text);
    return new CRadioKeyToolModel(size, text,
                                  static_cast<unsigned>(keyglass::ReadLong(element, "ID", 0)));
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
