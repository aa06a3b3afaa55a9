#pragma once
// Cuts the bezel band out of a camera frame, column by column along the bezel's mid-line, so that
// the bezel becomes a straight strip, and keeps the strip's centre rows as the camera's image. All
// state lives in the camera's CImPData; called on the board's capture thread.

#include "CCorvexCameraParameters.h"
#include "CImPData.h"

class CBezelExtraction {
public:
    // Fills the mid-line over the bezel column range from the camera's bezel points. False for a
    // null argument or no bezel points.
    static bool BuildStripMidLine(CImPData* data, CCorvexCameraParameters* parameters);
    // Fills the bezel strip from a frame of `rows` rows (8-bit, row-major, stride = the image
    // width). Nothing for a null argument.
    static void StripTranslation(CImPData* data, const unsigned char* frame, unsigned short rows);
    // Fills the current image from the strip rows of the row table, over the bezel column range.
    static void DownsamplingImage(CImPData* data);
};
