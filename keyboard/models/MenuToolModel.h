#pragma once
// A menu tool of the tool window: its entries and whether it shows as a button.

#include "CAtlArray.h"
#include "MenuItemModel.h"
#include "ToolModel.h"

class CMenuToolModel : public CToolModel {
public:
    // Takes the array and its items (a null array counts as empty).
    CMenuToolModel(int size, bool hasButton, CAtlArray<CMenuItemModel*>* items);
    ~CMenuToolModel() override;

    // Never null (a null element gives an empty menu with a button). `Size` and `HasButton`
    // (true when absent); every child element, whatever its name, is an entry; entries that make
    // no item are skipped.
    static CMenuToolModel* BuildModelFromNode(TiXmlElement* element);

    void GetBlockDesc(CAtlString* name) override;
    // Size, Tint, then `HasButton` 0 or 1.
    void AddPropertiesToXML(CAtlString* text) override;
    // A line feed, then every entry.
    void AddItemsToXML(CAtlString* text) override;
    void Print() override;

    CAtlArray<CMenuItemModel*>* m_items;
    bool m_hasButton;
};
