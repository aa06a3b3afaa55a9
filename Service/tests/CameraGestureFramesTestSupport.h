#pragma once
// Camera observations for the gesture front end's default camera model: a finger at a point of the
// 0..4095 display scale is seen by each camera as a blob around its projection. Tests zero the
// front end's lens coefficients so that the edges need no inverse correction.

#include <algorithm>
#include <utility>
#include <vector>

#include "CBellagonGesture.h"

namespace cameragesturetest {

using Observations = TouchInfo::Observations;

struct DisplayPoint {
    double x, y;
};

// The front end's default projection rows of each camera.
inline double Project(int camera, DisplayPoint p)
{
    static const double kRows[2][2][3] = {
        {{0.128094, 0.00154, 2.488988}, {0.000155, -0.000089, 0.417856}},
        {{0.007733, -0.070038, 287.247053}, {-0.000158, -0.000087, 1.053912}},
    };
    const auto& m = kRows[camera];
    return (m[0][0] * p.x + m[0][1] * p.y + m[0][2]) / (m[1][0] * p.x + m[1][1] * p.y + m[1][2]);
}

// Both cameras' blobs of these fingers, `halfWidth` sensor units to each side, merged where they
// overlap, in sensor order.
inline Observations See(const std::vector<DisplayPoint>& fingers, double halfWidth = 1.5)
{
    Observations frame(2);
    for (int k = 0; k < 2; ++k) {
        std::vector<std::pair<double, double>> blobs;
        for (const DisplayPoint& p : fingers) {
            const double u = Project(k, p);
            blobs.emplace_back(u - halfWidth, u + halfWidth);
        }
        std::sort(blobs.begin(), blobs.end());
        for (const auto& b : blobs) {
            if (!frame[k].empty() && b.first <= frame[k].back().second)
                frame[k].back().second = std::max(frame[k].back().second, b.second);
            else
                frame[k].push_back(b);
        }
    }
    return frame;
}

// Lens coefficients off, so that the blobs above are what the builder triangulates.
inline void WithoutLens(CBellagonGesture& front)
{
    for (int k = 0; k < 2; ++k)
        front.SetCamUndistCoeff(k, {0.0, 0.0, 0.0});
}

}  // namespace cameragesturetest

namespace cameragesturetest {

// Two fingers about `centre` moving apart (or together, when `to` < `from`): frame i has them
// `from` + i (`to` - `from`) / (frames - 1) display units from the centre, on a slanted line.
inline std::vector<Observations> Pinch(DisplayPoint centre, double from, double to, int frames)
{
    std::vector<Observations> scene;
    for (int i = 0; i < frames; ++i) {
        const double d = from + (to - from) * i / (frames - 1);
        scene.push_back(See({{centre.x - d, centre.y - 0.4 * d}, {centre.x + d, centre.y + 0.4 * d}}));
    }
    return scene;
}

}  // namespace cameragesturetest
