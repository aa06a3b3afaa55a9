#pragma once
// The tool manager of one ink layer window: the tool slots of its pointers and boards, the
// decisions over each announced tool change (touch recognition, Bellagon pens, eraser contact)
// and the tool questions of the layers.
//
// Bellagon pen ids: a board number ORed with a modifier k << 16 per pen colour, k counting the
// colours the process has seen (shared by every tool manager, never forgotten). The count stops
// at 0x7FFF, so pen ids stay positive: later new colours share the last modifier.
//
// Threads: the GUI thread; nothing is locked.

#include "CToolState.h"
#include "IToolManager.h"

class CToolManager : public IToolManager {
public:
    CToolManager() = default;
    ~CToolManager() override;
    CToolManager(const CToolManager&) = delete;
    CToolManager& operator=(const CToolManager&) = delete;

    int GetCurrentTool(int id) override;
    int GetCurrentTool(int id, bool& found) override;
    CAtlStringA GetCurrentToolXML(int id) override;
    CComPtr<IAnnotation4Base> CreateToolPrototype(int id) override;
    void PutCurrentTool(int id, const boost::shared_ptr<CDrawingTool>& tool) override;
    void PutCachedTool(int board, const boost::shared_ptr<CDrawingTool>& tool) override;
    void PutBellagonTool(int id, const boost::shared_ptr<CDrawingTool>& tool) override;
    void PutBellagonCachedTool(int penId, const boost::shared_ptr<CDrawingTool>& tool) override;
    void PutTouchRecognitionPenTool(int id, const boost::shared_ptr<CDrawingTool>& tool) override;
    void PutTouchRecognitionFingerTool(int id, const boost::shared_ptr<CDrawingTool>& tool) override;
    void PutTouchRecognitionSoftwareTool(int id, const boost::shared_ptr<CDrawingTool>& tool) override;
    void RemoveCachedTool(int board) override;
    void RemoveBellagonTool(int id) override;
    void RemoveBellagonCachedTool(int penId) override;
    void RemoveTouchRecognitionPenTool(int id) override;
    void RemoveTouchRecognitionFingerTool(int id) override;
    void RemoveTouchRecognitionSoftwareTool(int id) override;
    void SetToolXML(int board, CAtlStringA toolXML, int pointerId, bool bellagonBoard) override;
    void PutActiveInputStream(int stream) override;
    HRESULT GetCurrentToolProperty(int id, CAnnProp* prop) override;
    void PrepareToolsForInputStream(int board, int pointerId) override;
    void PrepareToolsForKavioInputStream(int fromId, int toId) override;
    bool ShouldSetCurrentTool() override;

    // Some current tool of a key on the board is of a type other than DTT_NONE.
    bool BoardHasToolUp(int board) const;
    // id's current tool type, else that of the board id carries (usedId tells which was used);
    // DTT_NONE when neither has a tool.
    int GetToolForBoardOrPointerID(int id, int& usedId);
    // The process-wide modifier of a pen colour; a new colour takes the next one.
    static unsigned long GetBellagonPenIdModifier(unsigned long colour);
    static int GetBellagonPenId(int board, unsigned long colour);

private:
    // The Bellagon part of SetToolXML: caches the change instead of making it current.
    void CacheBellagonToolChange(int board, const DrawingToolPtr& newTool, int pointerId, bool bellagonContact);
    // The rest: cases by board family, contact kind and source.
    void ApplyToolChange(int board, const CAtlStringA& toolXML, const DrawingToolPtr& newTool, int pointerId,
                         bool contact);
    // A contact's tool: the waiting software tool (taken out of its slot), else `own`, else
    // `announced`. Clears m_bShouldSetCurrentTool when that is not `announced`.
    DrawingToolPtr ChooseContactTool(int pointerId, const DrawingToolPtr& own, const DrawingToolPtr& announced);

    int m_nActiveInputStream = 0;
    bool m_bToolsCached = false;
    bool m_bShouldSetCurrentTool = true;
    bool m_bEraserContact = false;
    CToolState m_toolState;
};

// The pen-colour modifiers of Bellagon pen ids, in order of first use.
class CBellagonPenIdModifiers {
public:
    static constexpr unsigned MAX_PEN_COUNTER = 0x7FFF;

    // The colour's modifier; a colour not seen before takes the next count, shifted by 16.
    unsigned long Get(unsigned long colour);
    // The one of the process, created on first use.
    static CBellagonPenIdModifiers& Process();

private:
    CAtlMap<unsigned long, unsigned long> mapInputStreams;
    unsigned iPenCounter = 0;
};
