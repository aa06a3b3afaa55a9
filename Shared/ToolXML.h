#pragma once
// Tool descriptions as XML texts: building them from tool values and reading values back.
// Colours are 0x00BBGGRR (red in the low byte).

#include "CAtlString.h"

// The tag name (compared without case) as a tool type: "no_tool" 0, "eraser_tool" 15 and so on;
// false when the text is not a tool description.
bool GetToolTypeFromXML(const wchar_t* xml, int& type);

CAtlString MakePenToolXML(int width, unsigned long colour, float opacity);
CAtlString MakeLineToolXML(int width, unsigned long colour, float opacity);
CAtlString MakeRectangleToolXML(int width, unsigned long colour, float opacity, bool filled);
CAtlString MakeEllipseToolXML(int width, unsigned long colour, float opacity, bool filled);
CAtlString MakeEraserToolXML(int width, bool autoSize);
// "#rrggbb".
CAtlString ConvertColorToXMLString(unsigned long colour);

// Attribute readers: "stroke" (0 when absent), "stroke-width" (3), "opacity" at most 0.5 (false),
// "fill" present and not "none" (false), "auto-size" not 0 (current when absent).
unsigned long GetToolColorFromXML(const wchar_t* xml);
int GetToolWidthFromXML(const wchar_t* xml);
bool GetToolTransparentFromXML(const wchar_t* xml);
bool GetToolFilledFromXML(const wchar_t* xml);
bool GetAutoSizeFromXML(const wchar_t* xml, bool current);
