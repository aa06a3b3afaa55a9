#pragma once
// The tool XML pieces of the SDK side, over the builders and readers of ToolXML.h: the tool-type
// shorthand, the tool metadata element, the pen kinds, and the first point of an annotation.
// Plain substring work on the text; no XML parser.

#include <cstdint>
#include <vector>

#include "CAtlString.h"
#include "ToolMode.h"
#include "ToolXML.h"
#include "WinGeometry.h"

// The service tool number of the tool XML.
int GetToolTypeFromXML(const wchar_t* xml);

// The tool XML without a trailing " <tool_meta_data ... />" element. From that element the
// pointer id ("pointer_id", kept as given when missing) and the tool mode ("mode": finger 1,
// pen 2, eraser 3, else 0). Without the element both are left as they are.
CAtlString ParseAndRemoveToolMetaDataTag(const wchar_t* xml, int& pointerId, _TOOL_MODE& mode);

// A flourish pen is a "g" element; glint and shape-recognition pens are "polyline" elements whose
// "glintpen" / "shaperecognition" attribute is "1" (without case).
bool IsFlourishPen(const wchar_t* xml);
bool IsGlintPen(const wchar_t* xml);
bool IsShapePen(const wchar_t* xml);

// The text between the first '>' and the following "</", or empty.
CAtlString GetXMLTagText(const CAtlString& tag);
// The text between the first '<' and the first '>'.
CAtlString TrimXMLTag(const CAtlString& tag);
// Appends x then y of every "x,y" token of a space-separated list; other tokens, and tokens with
// a coordinate that is not a finite number within a float's range, are skipped.
void ReadXMLPointPairs(const CAtlString& points, std::vector<float>& out);
// A client's coordinate as a screen coordinate: truncated, held within the 32-bit range.
long XMLCoordinate(float value);
long ClampedXMLCoordinate(int64_t value);
// The first point of an annotation element ("g" of class "fancypen", "polyline", "erase", "rect",
// "ellipse", "line"); {0, 0} for any other.
tagPOINT GetFirstPointFromXMLAnnotation(const wchar_t* xml);
