#pragma once
// One camera's target in one frame: a plain record, copied by value.

#include <cstdint>

struct CTarget {
    uint8_t m_bValid = 0;             // the target holds a detection
    int32_t m_lLeftStrength = 0;      // summed gradient of the rising column edge
    int32_t m_lRightStrength = 0;     // magnitude of the summed gradient of the falling column edge
    int32_t m_lTopStrength = 0;       // summed gradient of the rising row edge
    int32_t m_lBottomStrength = 0;    // magnitude of the summed gradient of the falling row edge
    float m_fLeft = 0;                // columns of the target
    float m_fRight = 0;
    float m_fTop = 0;                 // rows of the target
    float m_fBottom = 0;
    int32_t m_lHalfMean = 0;          // half the mean brightness over the target's columns
    uint32_t m_ulUnused1 = 0;
    uint32_t m_ulUnused2 = 0;
    float m_fPredictedSize = 0;       // predicted width in columns
    float m_fDistance = 0;            // normalised distance of the board point from the camera
    uint64_t m_ullTimeStamp = 0;      // frame time stamp, microseconds
    uint32_t m_ulUnused3 = 0;
    float m_fBoardX = 0;              // board point of the pen, 0 to 4095
    float m_fBoardY = 0;
};
