#pragma once
// Tool descriptions as XML texts: building them from tool values and reading values back.
// Colours are 0x00BBGGRR (red in the low byte).

#include "CAtlString.h"

// Tool types of the service: the tag name without case: "no_tool" 0, "polyline" and "g" 10 (pen),
// "line" 11, "path" and "defs" 12 (rectangle), "ellipse" 13, "eraser_tool" 15, anything else 16.
constexpr int kToolTypeNone = 0;
constexpr int kToolTypePen = 10;
constexpr int kToolTypeLine = 11;
constexpr int kToolTypeRectangle = 12;
constexpr int kToolTypeEllipse = 13;
constexpr int kToolTypeEraser = 15;
constexpr int kToolTypeOther = 16;

// The tool type of the text; always true.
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

// The value of the attribute in the tag text (found as " name=\""), or empty.
CAtlString GetAttributeFromXMLTag(const CAtlString& name, const CAtlString& tag);
// The element name ('<g />' gives "g"), or empty when it ends at neither a space nor a '/'.
CAtlString GetXMLTagName(const CAtlString& tag);
// A "#rrggbb" text as 0x00BBGGRR; missing digits count as 0.
unsigned long ConvertXMLAttributeToColor(const CAtlString& value);
// The leading decimal number of the text as "%f" reads it, in the C locale; 0 when there is none.
double ReadXMLNumber(const CAtlString& text);
