#pragma once
// Records of the camera boards' calibration readings and results.

#include <cstdint>

// One camera's view of a target: valid is 1 when the camera sees it; the two values are the
// report's signed 16-bit values / 16384, the tangents of the camera's two viewing directions.
struct _TARGETINFO {
    unsigned char valid = 0;
    double tan1 = 0.0;
    double tan2 = 0.0;
};

// One four-point reading: two words per camera, each a viewing tangent × 16384 truncated toward
// zero; 0x8000 when it does not fit (or nothing was seen).
struct _ONEPOINTRAWDATA {
    uint16_t words[8];
};

// Result of the 25-point fit: per camera a 2 × 3 projection matrix row by row (24), per camera
// its position (8), then aspect ratio, height 1, width 1, height 2, width 2.
struct BOARD_CAL_PM {
    double values[37];
};

// One camera of a large camera board: its 2 × 3 projection matrix row by row, the target columns
// of its last angle report, how many of them are valid, and its number (on the board, or across
// the board group).
struct tag_CAMERA {
    double projectionMatrix[6];
    double observedColumns[255];
    int32_t numberOfObservations;
    int32_t cameraIndex;
};

class CDunlowBoard;
