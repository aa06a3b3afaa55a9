#pragma once
// The fixed annotation XML texts of the tool previews: shape outlines, stamps and decorated pens.

#include <vector>

#include "CAnnotationArray.h"

namespace keyglass {

// Cross, tick, upward arrow, star, parallelogram, trapezoid, hexagon, pentagon, diamond, right
// triangle, square and circle: black outlines of width 3 in the square (523, 78)-(717, 272).
const std::vector<const char*>& ShapeSamples();
// Five stamps.
const std::vector<const char*>& StampSamples();
// Seven decorated pens.
const std::vector<const char*>& DecoratedPenSamples();

// Appends the annotation each text makes; a text that does not parse is skipped.
void AppendSamples(CAnnotationArray& array, const std::vector<const char*>& texts);

}  // namespace keyglass
