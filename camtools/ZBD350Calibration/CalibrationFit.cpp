#include "CalibrationFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kMiddle = 2047;
constexpr double kSlopeStep = 0.0001;
constexpr double kOffsetStep = 0.1;

int16_t Truncated16(double value)
{
    const double limited = std::clamp(std::trunc(value), double(std::numeric_limits<int16_t>::min()),
                                      double(std::numeric_limits<int16_t>::max()));
    return static_cast<int16_t>(limited);
}

void AppendBigEndian(std::vector<unsigned char>& bytes, int16_t value)
{
    const auto bits = static_cast<uint16_t>(value);
    bytes.push_back(static_cast<unsigned char>(bits >> 8));
    bytes.push_back(static_cast<unsigned char>(bits & 0xFF));
}

}  // namespace

QPoint CentrePoint(const CalibrationStroke& stroke)
{
    QPoint best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QPoint& point : stroke) {
        const int distance = std::abs(point.x() - kMiddle);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

bool TopAndBottom(const CalibrationStrokes& strokes, int& top, int& bottom)
{
    if (strokes.isEmpty())
        return false;
    top = std::numeric_limits<int>::max();
    bottom = std::numeric_limits<int>::min();
    for (const CalibrationStroke& stroke : strokes) {
        const int y = CentrePoint(stroke).y();
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return true;
}

bool FitSlopeAndOffset(int top1, int bottom1, int top2, int bottom2, float& m, float& b)
{
    if (bottom1 == top1)
        return false;
    const long double slope = static_cast<long double>(bottom2 - top2) / (bottom1 - top1);
    m = static_cast<float>(slope);
    b = static_cast<float>(top2 - slope * top1);
    return true;
}

int16_t SliderFromSlope(float m)
{
    return Truncated16((static_cast<double>(m) - 1.0) / kSlopeStep);
}

float SlopeFromSlider(int v)
{
    return static_cast<float>(v * kSlopeStep) + 1.0f;
}

std::vector<unsigned char> CalibrationCommand(float m, float b)
{
    std::vector<unsigned char> bytes = {0xA4, 0x61, 0x00, 0x00};
    AppendBigEndian(bytes, Truncated16((static_cast<double>(m) - 1.0) / kSlopeStep));
    AppendBigEndian(bytes, Truncated16(static_cast<double>(b) / kOffsetStep));
    return bytes;
}
