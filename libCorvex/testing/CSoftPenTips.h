#pragma once
// Soft infrared pen tips for full-image test frames: a bright glow that fades from its centre,
// as an infrared tip looks to a camera (the scene's tips are hard-edged boxes). The infrared-pen
// finder follows such a tip while it moves a few columns a frame.

#include <algorithm>
#include <cmath>
#include <vector>

struct CSoftPenTip {
    float row, column;
};

// Adds each tip's glow (peak 220 over the frame's value, clipped at 255) to a grey frame of
// width x height.
inline void AddSoftPenTips(std::vector<unsigned char>& grey, int width, int height,
                           const std::vector<CSoftPenTip>& tips)
{
    for (const CSoftPenTip& tip : tips) {
        for (int r = std::max(0, int(tip.row) - 16); r < std::min(height, int(tip.row) + 17); ++r) {
            for (int c = std::max(0, int(tip.column) - 12); c < std::min(width, int(tip.column) + 13); ++c) {
                const float dx = c - tip.column, dy = r - tip.row;
                const float glow = 220.0f * std::exp(-(dx * dx / 18.0f + dy * dy / 40.5f));
                unsigned char& pixel = grey[static_cast<size_t>(r) * width + c];
                pixel = static_cast<unsigned char>(std::min(255.0f, pixel + glow));
            }
        }
    }
}
