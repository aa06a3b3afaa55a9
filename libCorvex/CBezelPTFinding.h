#pragma once
// Bezel pen finder of the standard calibration: finds one pen box per camera in a pair of full
// images (640 x 256) from thresholded differences against the background and the previous frame,
// a column motion map with a rising and a falling column edge, then a top and a bottom row edge
// inside those columns.
//
// All state lives in the two cameras' CImPData (previous image, background, previous target).
// Threads: static operations; callers hold the library lock (CImPLibraryLock) around each call.

#include <cstdint>

struct CTarget;
class CImPData;

// One camera's cropping window of the difference images.
struct tagCROP_WINDOW_DATA {
    uint16_t usLeft = 0;
    uint16_t usTop = 0;
    uint16_t usWidth = 640;
    uint16_t usHeight = 256;
};

class CBezelPTFinding {
public:
    // One frame pair: seeds previous image and background on reset, finds both pens, then keeps
    // the frames and targets and updates the backgrounds. True when both targets are valid.
    static bool FindPen(CImPData* data[2], bool reset, tagCROP_WINDOW_DATA windows[2], int32_t threshold);

    // Fills both cameras' m_stTarget from their current images. True when both are valid.
    static bool PenFinder(CImPData* data[2], tagCROP_WINDOW_DATA windows[2], int32_t threshold);

    // Column edges of the image inside the runs of the dilated column map within [x0, x1) into the
    // target (m_fLeft, m_fRight and their strengths); strength = their sum when found, else 0.
    // camera and height are not used.
    static bool ColumnFinder(int32_t* gradient, CTarget* target, int32_t& strength, uint8_t camera,
                             const uint8_t* dilatedMap, const int16_t* image, uint16_t x0, uint16_t x1, uint16_t y0,
                             uint16_t y1, uint16_t stride, uint16_t height, uint16_t threshold);

    // Row edges inside the runs of the dilated row map within [y0, y1), over the columns [x0, x1),
    // into the target (m_fTop, m_fBottom and their strengths). camera is not used.
    static bool RowFinder(int32_t* gradient, CTarget* target, int32_t& strength, uint8_t camera,
                          const uint8_t* dilatedMap, const int16_t* image, uint16_t x0, uint16_t x1, uint16_t y0,
                          uint16_t y1, uint16_t stride, uint16_t height, uint16_t threshold);

    // Columns of the row search for a target found by the column search: its columns widened by 3
    // on each side, kept inside [0, width).
    static void RowSearchColumns(const CTarget& target, uint16_t width, uint16_t& x0, uint16_t& x1);

    // Zeroes everything of the image (imageHeight x imageWidth) outside the window; a window of the
    // image's full width and height leaves it untouched. A window reaching past the image is clipped.
    static void SpatialFilter(int16_t* image, uint16_t imageHeight, uint16_t imageWidth, uint16_t left, uint16_t top,
                              uint16_t width, uint16_t height);
};
