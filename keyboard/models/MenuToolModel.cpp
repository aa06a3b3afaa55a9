#include "MenuToolModel.h"

#include "ModelSupport.h"

CMenuToolModel::CMenuToolModel(int size, bool hasButton, CAtlArray<CMenuItemModel*>* items)
    : CToolModel(TYPE_MENU, size, 0),
      m_items(items != nullptr ? items : new CAtlArray<CMenuItemModel*>),
      m_hasButton(hasButton)
{
}

CMenuToolModel::~CMenuToolModel()
{
    keyglass::DeleteOwned(*m_items);
    delete m_items;
}

CMenuToolModel* CMenuToolModel::BuildModelFromNode(TiXmlElement* element)
{
    const int size = keyglass::ReadInt(element, "Size", 0);
    const bool hasButton = keyglass::ReadBool(element, "HasButton", true);
    auto* items = new CAtlArray<CMenuItemModel*>;
    CAtlArray<TiXmlElement*> children;
    CXMLElementReader::GetChildNodes(element, children);
    for (unsigned i = 0; i < children.GetCount(); ++i) {
        if (CMenuItemModel* item = CMenuItemModel::BuildModelFromNode(children[i]))
            keyglass::AppendOwned(*items, item);
    }
    return new CMenuToolModel(size, hasButton, items);
}

void CMenuToolModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"MenuTool";
}

void CMenuToolModel::AddPropertiesToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    CToolModel::AddPropertiesToXML(text);
    AppendAttribute(text, "HasButton", m_hasButton ? 1L : 0L);
}

void CMenuToolModel::AddItemsToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    *text += '\n';
    keyglass::AppendItemsXML(text, *m_items);
}

void CMenuToolModel::Print() {}
