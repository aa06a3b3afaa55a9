#pragma once
// Questions over one tool XML string (a tool element, optionally followed by "tool_meta_data"
// elements) and over a board's family. Every tool-XML question parses its own copy of the text
// and, when it does not parse, answers as for a missing item. Names and values compare exactly.
//
// Threads: the GUI thread (the family questions use CurrentBoardModelQuery).

#include "CAtlStringA.h"

class CToolManagerHelper {
public:
    // The root's "source" is "Marker": a change the marker made itself.
    static bool IsMarkerToolchange(CAtlStringA toolXML);
    // The root element is "eraser_tool" / "no_tool" / "polyline".
    static bool IsEraserToolchange(CAtlStringA toolXML);
    static bool IsNoToolToolchange(CAtlStringA toolXML);
    static bool IsPenToolchange(CAtlStringA toolXML);
    // The root's "stroke" colour (0x00BBGGRR, "none" 0xFFFFFFFF); 0 when it is missing or empty.
    static unsigned long GetColorFromToolchange(CAtlStringA toolXML);

    // Some top-level "tool_meta_data" has "source" "tool contact" / "source" "software" /
    // "mid_stream" "yes".
    static bool IsToolContactToolchange(CAtlStringA toolXML);
    static bool IsSoftwareToolchange(CAtlStringA toolXML);
    static bool IsMidstreamToolchange(CAtlStringA toolXML);
    // "pointer_id" / "mode" of the first top-level "tool_meta_data"; -1 / empty when there is
    // none or it lacks the attribute.
    static int GetPointerIDFromToolchange(CAtlStringA toolXML);
    static CAtlStringA GetModeFromToolchange(CAtlStringA toolXML);

    // Board number 0 is the mouse stream.
    static bool IsMouseStreamToolchange(int stream);
    // The board number a pointer id carries: its low 8 bits.
    static int GetBoardNumberFromPointerID(int pointerId);

    // The board's family by the low 8 bits of its model number: Bellagon 155, 144; Pellion 153;
    // ZBID 165, 157; VP7 160, 161, 163, 164.
    static bool IsToolChangeFromBellagon(int board);
    static bool IsToolChangeFromPellion(int board);
    static bool IsToolChangeFromZBID(int board);
    static bool IsToolChangeFromVP7(int board);
};
