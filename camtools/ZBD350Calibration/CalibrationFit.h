#pragma once
// The straight line that maps the first pointer's heights onto the second's, from the centre
// points of their traced strokes, and the two numbers the controller stores.

#include <cstdint>
#include <vector>

#include <QList>
#include <QPoint>
#include <QVector>

using CalibrationStroke = QVector<QPoint>;
using CalibrationStrokes = QList<CalibrationStroke>;

// Strokes each pointer needs before a fit can be made.
constexpr int kCalibrationStrokesNeeded = 3;

// The point of the stroke whose x is closest to the middle (2047), the first of equals; (0, 0)
// for an empty stroke.
QPoint CentrePoint(const CalibrationStroke& stroke);

// The smallest and largest y of the strokes' centre points; false for no strokes.
bool TopAndBottom(const CalibrationStrokes& strokes, int& top, int& bottom);

// The slope m and offset b of y2 = m * y1 + b through (top1, top2) and (bottom1, bottom2),
// computed in extended precision. False, m and b untouched, when top1 equals bottom1.
bool FitSlopeAndOffset(int top1, int bottom1, int top2, int bottom2, float& m, float& b);

// The slider position of a slope: (m - 1) / 0.0001 truncated toward zero, to 16 bits.
int16_t SliderFromSlope(float m);
// The slope of a slider position: v * 0.0001 as a float, plus 1.
float SlopeFromSlider(int v);

// The calibration command: A4 61 00 00, then M = (m - 1) / 0.0001 and B = b / 0.1, each
// truncated toward zero, kept within the signed 16-bit range and written big-endian.
std::vector<unsigned char> CalibrationCommand(float m, float b);
