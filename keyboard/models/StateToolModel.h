#pragma once
// A state tool of the tool window: a tool id that the views and the controller give a meaning.

#include "ToolModel.h"

class CStateToolModel : public CToolModel {
public:
    CStateToolModel(int size, int toolID, CAtlString text);

    // Null only for a null element; `Tint` is read and dropped.
    static CStateToolModel* BuildModelFromNode(TiXmlElement* element);

    void GetBlockDesc(CAtlString* name) override;
    // Size, then `ToolID` always; the content is not written.
    void AddPropertiesToXML(CAtlString* text) override;
    void Print() override;

    int m_toolID;
    CAtlString m_text;
};
