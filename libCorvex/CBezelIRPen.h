#pragma once
// The infrared-pen finder of the full-image engines: bright and dark motion blobs inside each
// camera's fixed bezel window become target candidates, and the candidates carry the camera's
// tracked targets from frame pair to frame pair. Static operations over the image-processing
// library's shared tables: callers hold CImPLibraryLock().

#include <cstdint>

#include "CFullImPEngineBase.h"

class CImP_CFG;

class CBezelIRPen {
public:
    // Bezel windows, index = camera; rows and columns half-open.
    static uint16_t m_usBezelStartRow[2];
    static uint16_t m_usBezelEndRow[2];
    static uint16_t m_usBezelStartCol[2];
    static uint16_t m_usBezelEndCol[2];

    // One frame pair (640 x 256 each). On reset the frames only become the previous images;
    // otherwise each camera's targets are tracked into its configuration. Returns 0.
    static int FindPen(CImP_CFG** configurations, unsigned char** frames, unsigned short* widths,
                       unsigned short* heights, bool reset);
    // One camera on its configuration's own current image, tracking `targets` in place of the
    // configuration's; the current image then becomes the previous one. Returns 0.
    static int DebugFindPen(CImP_CFG* configuration, CIPTargetArray& targets, unsigned char camera, bool reset);
};
