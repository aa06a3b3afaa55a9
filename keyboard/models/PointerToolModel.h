#pragma once
// A pointer tool of the tool window: a tool id and the number of its pointer colour.

#include "ToolModel.h"

class CPointerToolModel : public CToolModel {
public:
    CPointerToolModel(int size, int toolID, long pointerNum, CAtlString text);

    // Null only for a null element; `Tint` is read and dropped; `PointerNum` 0 when absent.
    static CPointerToolModel* BuildModelFromNode(TiXmlElement* element);

    void GetBlockDesc(CAtlString* name) override;
    // Size, then `ToolID` when not 0 and `PointerNum` when not -1; the content is not written.
    void AddPropertiesToXML(CAtlString* text) override;
    void Print() override;

    int m_toolID;
    long m_pointerNum;
    CAtlString m_text;
};
