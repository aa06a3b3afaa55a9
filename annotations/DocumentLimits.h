#pragma once
// What a document from outside may make the annotation readers build. Numbers are clamped to the
// page range; counts past a cap make the element or the document fail to load.

#include "XmlNesting.h"

// Coordinates and sizes read from a document lie within ±this many page units. A page is 800
// units wide; a million keeps a point exact to 1/16 unit in a float, and the sum of a coordinate
// and a size, grown by margins and zoomed, far inside the 32-bit integers of redraw rectangles.
constexpr double kMaxPageCoordinate = 1e6;

// Points one stroke, polygon or path may hold, and all of a document's elements together.
constexpr unsigned kMaxPointsPerStroke = 1000000;
constexpr unsigned kMaxPointsPerDocument = 2000000;

// The side of a fancy pen's tile picture, in pixels.
constexpr int kMaxTileSide = 1024;

// Elements nest at most kMaxXmlNesting deep (XmlNesting.h).
