#pragma once
// Test helpers for the infrared-pen chain: small images and regions built from boxes.

#include <cstdint>
#include <vector>

#include "CRegion.h"

namespace zbtest {

// A row-major image with its own size, read and written by (x, y).
template <typename Pixel>
struct CTestImage {
    CTestImage(int rows, int columns, Pixel fill = 0)
        : rows(rows), columns(columns), pixels(static_cast<size_t>(rows) * columns, fill)
    {
    }
    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * columns + x]; }
    Pixel at(int x, int y) const { return pixels[static_cast<size_t>(y) * columns + x]; }
    Pixel* data() { return pixels.data(); }
    const Pixel* data() const { return pixels.data(); }
    // Sets the inclusive box to the value.
    void Box(int left, int top, int right, int bottom, Pixel value)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                at(x, y) = value;
    }

    int rows;
    int columns;
    std::vector<Pixel> pixels;
};

// A region of the inclusive box whose mask is 2 and whose difference is `difference` everywhere.
inline CRegion BoxRegion(int16_t left, int16_t top, int16_t right, int16_t bottom, int8_t difference,
                         uint8_t diffThreshold = 20, uint8_t intThreshold = 40)
{
    CRegion region;
    region.m_sLeft = left;
    region.m_sTop = top;
    region.m_sRight = right;
    region.m_sBottom = bottom;
    region.m_sCenX = static_cast<int16_t>((left + right) / 2);
    region.m_sCenY = static_cast<int16_t>((top + bottom) / 2);
    region.m_ucDiffThresh = diffThreshold;
    region.m_ucIntThresh = intThreshold;
    region.m_nSize = (right - left + 1) * (bottom - top + 1);
    region.m_pucMask = new uint8_t[region.m_nSize];
    region.m_pcDiff = new int8_t[region.m_nSize];
    for (int i = 0; i < region.m_nSize; ++i) {
        region.m_pucMask[i] = 2;
        region.m_pcDiff[i] = difference;
    }
    return region;
}

}  // namespace zbtest
