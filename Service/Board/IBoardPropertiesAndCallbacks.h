#pragma once
// The narrow view of a board that the multi-point contact handler and the gesture code hold
// instead of the whole board object: point correction, display coordinates, model number,
// orientation state, tools per contact, the port name for log lines, tool and axis changes.
// The board calls come from its data thread unless the caller says otherwise.

#include "CAtlString.h"
#include "IBoardAxis.h"
#include "ToolMode.h"
#include "WinGeometry.h"

class IBoardPropertiesAndCallbacks : public IBoardAxis {
public:
    virtual ~IBoardPropertiesAndCallbacks() {}
    // Raw controller point to calibrated and display points; in tiled mode also the index of the
    // display that took the point. False when no corrector produced the points.
    virtual bool CorrectRawPoint(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, int* displayIndex) = 0;
    // A point of the 0..4095 range to the rectangle of the display.
    virtual void StabCoord2DisplayCoord(tagPOINT* point, int displayIndex) = 0;
    virtual unsigned char GetModelNumber() = 0;
    virtual bool IsOriented(int displayIndex) = 0;
    // The board's current SDK tool.
    virtual unsigned short GetTool() = 0;
    // The tool recorded for the contact; false, `tool` untouched, when none.
    virtual bool GetToolForContact(int contactIndex, unsigned int& tool) = 0;
    // The tool mode recorded for the contact; 0 when none.
    virtual _TOOL_MODE GetToolMode(int contactIndex) = 0;
    virtual CAtlString GetFriendlyPortName() = 0;
    // Applies a tool change given as a virtual tool.
    virtual void OnNewTool(unsigned long virtualTool, int source, bool midStream, int contactIndex,
                           bool forceSendToolChange, _TOOL_MODE mode, bool useBoardTool) = 0;
    // Swaps and mirrors a point of the 0..4095 range by the board's axis settings.
    using IBoardAxis::ChangeBoardAxis;
    virtual void ChangeBoardAxis(long* x, long* y) = 0;
};
