#pragma once
// A square bevelled button of `size` units shaded from the colour, with a small black
// triangle pointing down in its middle when `arrow` is set.
#include "SDHandles.h"
#include "SDTypes.h"

void DrawContextButton(const SDGraphicsContextPtr& ctx, Color colour, PointF topLeft, int size,
                       bool arrow);
