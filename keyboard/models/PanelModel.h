#pragma once
// A panel of the tool window: its levels, stacked as rows or set side by side as columns.

#include "CAtlArray.h"
#include "CAtlStringA.h"
#include "XMLItemBase.h"

class CPanelLevelModel;

// How a panel lays out its levels: rows top to bottom (tools left to right), or columns side by
// side (tools top to bottom).
enum DIRECTION { DIRECTION_ROW = 0, DIRECTION_COLUMN = 1 };

class CPanelModel : public CXMLItemBase {
public:
    CPanelModel(DIRECTION direction, int x, int y, CAtlStringA name);
    ~CPanelModel() override;

    // Never null: `x`, `y` (exchanged when transposed) and `name`, then every child element is a
    // level whatever its name.
    static CPanelModel* BuildModelFromNode(TiXmlElement* element, DIRECTION direction,
                                           bool transposed);
    // Every child element becomes a level; true.
    bool BuildItemModelsFromNode(TiXmlElement* element, bool transposed) override;

    // Appends an owned level; one the array cannot take is deleted.
    void AddPanelLevel(CPanelLevelModel* level);

    // `ColumnPanel` for a column panel, else `RowPanel`.
    void GetBlockDesc(CAtlString* name) override;
    void AddPropertiesToXML(CAtlString* text) override;
    // A line feed and every level, when there are levels.
    void AddItemsToXML(CAtlString* text) override;
    void Print() override;

    CAtlArray<CPanelLevelModel*>* m_levels;
    DIRECTION m_direction;
    int m_x;
    int m_y;
    CAtlString m_name;
};
