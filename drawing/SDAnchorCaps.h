#pragma once
// The anchor caps (17 square, 18 round, 19 diamond, 20 arrow) drawn as filled outlines at line
// ends, sized by the pen's width.

#include "SDHandles.h"
#include "SDTypes.h"

class SDPen;

// The cap at `to`, pointing from `from` to `to`; other kinds, and a direction of no length for
// all but the round cap, draw nothing. The painter is left with no pen for the square, diamond
// and arrow caps.
void DrawCapType(eSDLineCap kind, const QPainterPtr& painter, const SDPen* pen, const PointF& from,
                 const PointF& to);
// The bounding rectangle of the same outline with the size kept fractional; (0, 0, 0, 0) for
// other kinds and for a direction of no length.
RectF DetermineCapRect(eSDLineCap kind, const SDPen* pen, const PointF& from, const PointF& to);
// v over its length (the sum of squares rounded to single precision first); (0, 0) for (0, 0).
PointF unitVector(const PointF& v);
// (0, 1) when |v.y| < 0.00001, else the unit vector of (1, -v.x / v.y).
PointF perpendicularVector(const PointF& v);
