#pragma once
// The pen strokes of the marker benchmarks' pages: short waves of 24 points spread over a
// picture, in one of a few colours.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CPageController.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"

// Stroke s of a picture of the size.
inline std::string WaveStrokeText(int s, int width, int height)
{
    const float x0 = float(40 + (s * 137) % (width - 300));
    const float y0 = float(60 + (s * 71) % (height - 140));
    std::string points;
    for (int i = 0; i < 24; ++i) {
        char point[48];
        std::snprintf(point, sizeof point, "%.1f,%.1f ", x0 + 10 * i, y0 + 30 * std::sin(0.4f * i + s));
        points += point;
    }
    static const char* const colours[] = {"#2040c0", "#c02040", "#208020", "#202020"};
    return "<polyline points=\"" + points + "\" stroke=\"" + colours[s % 4] + "\" stroke-width=\"4\"/>";
}

// Puts strokes 0 to count - 1 on the page; aborts when one cannot be made.
inline void AddWaveStrokes(CPageController& controller, int count, int width, int height)
{
    for (int s = 0; s < count; ++s) {
        CComPtr<IAnnotation4Base> stroke;
        CXMLAnnotationHelper::CreateAnnotationFromXMLText(WaveStrokeText(s, width, height).c_str(), nullptr, &stroke);
        if (!stroke)
            std::abort();
        controller.AddToMasterList(stroke);
    }
}
