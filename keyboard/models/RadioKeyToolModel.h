#pragma once
// A radio key of the tool window: its text and id; its tint is always -1.

#include "ToolModel.h"

class CRadioKeyToolModel : public CToolModel {
public:
    CRadioKeyToolModel(int size, CAtlString text, unsigned id);

    // Null only for a null element; `Tint` is read and dropped.
    static CRadioKeyToolModel* BuildModelFromNode(TiXmlElement* element);

    void GetBlockDesc(CAtlString* name) override;
    void AddItemsToXML(CAtlString* text) override;
    void Print() override;

    CAtlString m_text;
    unsigned m_id;
};
