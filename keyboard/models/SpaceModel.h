#pragma once
// A gap of a level: its length along the level, a text and an id, neither of them shown.

#include "ToolModel.h"

class CSpaceModel : public CToolModel {
public:
    CSpaceModel(int size, CAtlString text, unsigned id);

    // Null only for a null element; `Tint` is read and dropped.
    static CSpaceModel* BuildModelFromNode(TiXmlElement* element);

    void GetBlockDesc(CAtlString* name) override;
    void AddItemsToXML(CAtlString* text) override;
    void Print() override;

    CAtlString m_text;
    unsigned m_id;
};
