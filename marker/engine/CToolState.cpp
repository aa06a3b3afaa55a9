#include "CToolState.h"

#include "CToolManagerHelper.h"

DrawingToolPtr CToolState::Get(const ToolMap& slot, int key)
{
    const ToolMap::CPair* pair = slot.Lookup(key);
    return pair ? pair->m_value : NULL_DRAWING_TOOL;
}

void CToolState::Put(ToolMap& slot, int key, const DrawingToolPtr& tool)
{
    if (tool)
        slot.SetAt(key, tool);
}

bool CToolState::BoardHasToolUp(int board) const
{
    POSITION position = m_mapTools.GetFirstPosition();
    while (position) {
        int key = 0;
        DrawingToolPtr tool;
        m_mapTools.GetNextAssoc(position, key, tool);
        if (CToolManagerHelper::GetBoardNumberFromPointerID(key) == board && tool->GetCurrentToolType() != DTT_NONE)
            return true;
    }
    return false;
}
