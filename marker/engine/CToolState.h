#pragma once
// The seven tool slots of one tool manager, each a map from an integer key (pointer id, board
// number or Bellagon pen id) to a shared tool. Getters answer NULL_DRAWING_TOOL for an absent
// key; setters store nothing for an empty pointer; removers delete the key when present.
//
// Threads: the GUI thread; nothing is locked.

#include "CAtlMap.h"
#include "CDrawingTool.h"

class CToolState {
public:
    CToolState() = default;
    CToolState(const CToolState&) = delete;
    CToolState& operator=(const CToolState&) = delete;

    // 1: the current tool of a pointer id or board number, the one the layers draw with.
    DrawingToolPtr GetCurrentTool(int id) const { return Get(m_mapTools, id); }
    void PutCurrentTool(int id, const DrawingToolPtr& tool) { Put(m_mapTools, id, tool); }
    void RemoveCurrentTool(int id) { m_mapTools.RemoveKey(id); }
    // 2: a Bellagon board's change waiting for the next input stream, by board number.
    DrawingToolPtr GetCachedTool(int board) const { return Get(m_mapCachedTools, board); }
    void PutCachedTool(int board, const DrawingToolPtr& tool) { Put(m_mapCachedTools, board, tool); }
    void RemoveCachedTool(int board) { m_mapCachedTools.RemoveKey(board); }
    // 3: the tool a Bellagon pen announced by contact, by pointer id.
    DrawingToolPtr GetBellagonTool(int id) const { return Get(m_mapBellagonTools, id); }
    void PutBellagonTool(int id, const DrawingToolPtr& tool) { Put(m_mapBellagonTools, id, tool); }
    void RemoveBellagonTool(int id) { m_mapBellagonTools.RemoveKey(id); }
    // 4: the cached tool handed to a Bellagon pen, by pen id; key 0 is the finger.
    DrawingToolPtr GetBellagonCachedTool(int penId) const { return Get(m_mapBellagonCachedTools, penId); }
    void PutBellagonCachedTool(int penId, const DrawingToolPtr& tool) { Put(m_mapBellagonCachedTools, penId, tool); }
    void RemoveBellagonCachedTool(int penId) { m_mapBellagonCachedTools.RemoveKey(penId); }
    // 5, 6: touch recognition, the tools a pen and a finger contact of a pointer use.
    DrawingToolPtr GetTouchRecognitionPenTool(int id) const { return Get(m_mapTRPenTools, id); }
    void PutTouchRecognitionPenTool(int id, const DrawingToolPtr& tool) { Put(m_mapTRPenTools, id, tool); }
    void RemoveTouchRecognitionPenTool(int id) { m_mapTRPenTools.RemoveKey(id); }
    DrawingToolPtr GetTouchRecognitionFingerTool(int id) const { return Get(m_mapTRFingerTools, id); }
    void PutTouchRecognitionFingerTool(int id, const DrawingToolPtr& tool) { Put(m_mapTRFingerTools, id, tool); }
    void RemoveTouchRecognitionFingerTool(int id) { m_mapTRFingerTools.RemoveKey(id); }
    // 7: a tool chosen by software, waiting for the pointer's next contact.
    DrawingToolPtr GetTouchRecognitionSoftwareTool(int id) const { return Get(m_mapTRSoftwareTools, id); }
    void PutTouchRecognitionSoftwareTool(int id, const DrawingToolPtr& tool) { Put(m_mapTRSoftwareTools, id, tool); }
    void RemoveTouchRecognitionSoftwareTool(int id) { m_mapTRSoftwareTools.RemoveKey(id); }

    // Some current tool whose key's low 8 bits are the board is of a type other than DTT_NONE.
    bool BoardHasToolUp(int board) const;

private:
    typedef CAtlMap<int, DrawingToolPtr> ToolMap;

    static DrawingToolPtr Get(const ToolMap& slot, int key);
    static void Put(ToolMap& slot, int key, const DrawingToolPtr& tool);

    ToolMap m_mapTools;
    ToolMap m_mapCachedTools;
    ToolMap m_mapBellagonTools;
    ToolMap m_mapBellagonCachedTools;
    ToolMap m_mapTRPenTools;
    ToolMap m_mapTRFingerTools;
    ToolMap m_mapTRSoftwareTools;
};
