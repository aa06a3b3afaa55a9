#pragma once
// How the ink layers use the tool manager of their window: the current tool of each pointer id
// (or board number), the tool changes the service announces, and the slots behind them.
//
// Threads: the GUI thread.

#include <boost/shared_ptr.hpp>

#include "CAtlStringA.h"
#include "CComPtr.h"
#include "WinDefs.h"

class CAnnProp;
class CDrawingTool;
class IAnnotation4Base;

class IToolManager {
public:
    virtual ~IToolManager() = default;

    // The type of id's current tool (DRAWING_TOOL_TYPE); DTT_NONE when it has none.
    virtual int GetCurrentTool(int id) = 0;
    // As above; found tells whether id has a current tool.
    virtual int GetCurrentTool(int id, bool& found) = 0;
    // The current tool's XML; "<no_tool/>" when id has none.
    virtual CAtlStringA GetCurrentToolXML(int id) = 0;
    // A new annotation from the current tool; empty when id has none or its XML makes none.
    virtual CComPtr<IAnnotation4Base> CreateToolPrototype(int id) = 0;

    virtual void PutCurrentTool(int id, const boost::shared_ptr<CDrawingTool>& tool) = 0;
    // Nothing for board 0.
    virtual void PutCachedTool(int board, const boost::shared_ptr<CDrawingTool>& tool) = 0;
    virtual void PutBellagonTool(int id, const boost::shared_ptr<CDrawingTool>& tool) = 0;
    virtual void PutBellagonCachedTool(int penId, const boost::shared_ptr<CDrawingTool>& tool) = 0;
    virtual void PutTouchRecognitionPenTool(int id, const boost::shared_ptr<CDrawingTool>& tool) = 0;
    virtual void PutTouchRecognitionFingerTool(int id, const boost::shared_ptr<CDrawingTool>& tool) = 0;
    virtual void PutTouchRecognitionSoftwareTool(int id, const boost::shared_ptr<CDrawingTool>& tool) = 0;
    virtual void RemoveCachedTool(int board) = 0;
    virtual void RemoveBellagonTool(int id) = 0;
    virtual void RemoveBellagonCachedTool(int penId) = 0;
    virtual void RemoveTouchRecognitionPenTool(int id) = 0;
    virtual void RemoveTouchRecognitionFingerTool(int id) = 0;
    virtual void RemoveTouchRecognitionSoftwareTool(int id) = 0;

    // Applies one tool change for the board; a negative pointerId means the board as a whole.
    virtual void SetToolXML(int board, CAtlStringA toolXML, int pointerId, bool bellagonBoard) = 0;
    virtual void PutActiveInputStream(int stream) = 0;
    // The current tool's answer for the property; E_UNEXPECTED when id has none.
    virtual HRESULT GetCurrentToolProperty(int id, CAnnProp* prop) = 0;
    // Hands a Bellagon board's cached and contact tools to the pointer that starts a stream.
    virtual void PrepareToolsForInputStream(int board, int pointerId) = 0;
    // Gives toId the current tool of fromId when the two differ and fromId has one.
    virtual void PrepareToolsForKavioInputStream(int fromId, int toId) = 0;
    // False after a change that made another tool current than the one announced, or stored
    // the announced one without making it current.
    virtual bool ShouldSetCurrentTool() = 0;
};
