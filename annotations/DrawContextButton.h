#pragma once
// The context button of a selected annotation: a raised, bevelled square of `size` pixels shaded
// from one base colour (0xAARRGGBB), with a small black arrow pointing down in its middle when
// `arrow` is set. It covers size + 1 pixels right and down from `topLeft`; its four corners stay
// unpainted. GUI thread, like the context it paints on.
#include "SDHandles.h"
#include "SDTypes.h"

void DrawContextButton(const SDGraphicsContextPtr& ctx, Color colour, PointF topLeft, int size,
                       bool arrow);

