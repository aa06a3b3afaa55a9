#pragma once
// A full-image test frame (640 x 256 grey): faint fixed noise, a lit bezel band and `pens` hard
// bright pen tips, shifted by `step` columns (and by camera).

#include <algorithm>
#include <cstddef>
#include <vector>

inline std::vector<unsigned char> BandScene(int camera, int pens, int step)
{
    const int width = 640;
    const size_t bytes = static_cast<size_t>(width) * 256;
    std::vector<unsigned char> frame(bytes);
    for (size_t i = 0; i < bytes; ++i)
        frame[i] = static_cast<unsigned char>(20 + (i * 2654435761u >> 29));  // faint fixed noise
    for (int r = 96; r < 112; ++r)
        std::fill(frame.begin() + r * width + 40, frame.begin() + r * width + 600, 120);
    for (int p = 0; p < pens; ++p) {
        const int left = 80 + p * 100 + camera * 10 + step * 4;
        for (int r = 90; r < 104; ++r)
            std::fill(frame.begin() + r * width + left, frame.begin() + r * width + left + 8, 240);
    }
    return frame;
}
