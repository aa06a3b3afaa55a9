#pragma once
// Clipping of segments (Cohen-Sutherland) and polygons (Sutherland-Hodgman) against boxes, before
// strokes and fills reach the painter.

#include "SDTypes.h"
#include "WinDefs.h"

class QPointF;

// Bits: 1 y > yMax, 2 y < yMin, 4 x < xMin, 8 x > xMax.
int SDComputeOutcode(float xMin, float yMin, float xMax, float yMax, float x, float y);
// True when part of p1-p2 lies in the box (borders included), that part in out1-out2.
bool SDClipLine(float xMin, float yMin, float xMax, float yMax, const PointF* p1, const PointF* p2,
                PointF* out1, PointF* out2);

// Clips the polygon of `count` points against the edge e1->e2: inside is the right-hand side of
// the edge's direction on screen when `clockwise`, else the left-hand side, the edge's line
// included. At most `room` points are written to `output`. S_OK with *outputCount points, or
// E_FAIL when the result would need more room than given (nothing past the room is written).
HRESULT SDPolygonClip(const PointF* input, PointF* output, int count, int* outputCount, int room,
                      PointF e1, PointF e2, bool clockwise);
HRESULT SDPolygonClip(const QPointF* input, QPointF* output, int count, int* outputCount, int room,
                      const QPointF& e1, const QPointF& e2, bool clockwise);
// Against a rectangle: its top, right, bottom and left edges in turn (clockwise).
HRESULT SDPolygonClip(const PointF* input, PointF* output, int count, int* outputCount, int room,
                      const RectF& rect);
HRESULT SDPolygonClip(const QPointF* input, QPointF* output, int count, int* outputCount, int room,
                      const RectF& rect);
