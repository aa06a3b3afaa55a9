#pragma once
// A level of a panel (a row, or a column of a column panel): its thickness and its tools.

#include "CAtlArray.h"
#include "XMLItemBase.h"

class CToolModel;

class CPanelLevelModel : public CXMLItemBase {
public:
    explicit CPanelLevelModel(int size);
    ~CPanelLevelModel() override;

    // Never null: `Size`, then the tools.
    static CPanelLevelModel* BuildModelFromNode(TiXmlElement* element);
    // Reads the tool elements in order, looked up by name without regard to case; stops, keeping
    // what came before, at an unknown name or a tool that cannot be built, and then answers false.
    bool BuildItemModelsFromNode(TiXmlElement* element, bool transposed) override;

    // Appends an owned tool; one the array cannot take is deleted.
    void AddTool(CToolModel* tool);

    void GetBlockDesc(CAtlString* name) override;
    void AddPropertiesToXML(CAtlString* text) override;
    // A line feed and every tool, when there are tools.
    void AddItemsToXML(CAtlString* text) override;
    void Print() override;

    CAtlArray<CToolModel*> m_tools;
    int m_size;
};
