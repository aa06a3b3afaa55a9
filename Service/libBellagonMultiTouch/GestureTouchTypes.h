#pragma once
// One camera frame's touch data as the gesture recogniser reads it, and its point type. Plain
// records, filled by the touch-data builder; positions, distances and areas are in board units.

#include <cstdint>

// A point of two doubles; both coordinates -1.0 mean no point.
struct _POINTD {
    double x = -1.0;
    double y = -1.0;
};

// The touch data of one frame.
struct _GESTTOUCH {
    static constexpr int kMaxTouches = 100;

    int32_t nTouchCount = 0;        // touches seen in the frame; 0 when none
    double dFirstTouchArea = 0.0;   // area of the first touch, board units squared
    // One touch: entry 0. Two separate touches: entries 0 and 1 are one pairing of the cameras'
    // observations, 2 and 3 the other. Two merged touches: entries 0 and 1; with
    // bAlternativePairs, 2 and 3 a first alternative pair and 4 and 5 a second one (absent when
    // entry 4's x is -1.0). More touches: one entry each.
    _POINTD ptTouch[kMaxTouches];
    _POINTD ptCentroid;             // mean of the touch positions
    bool bMergedTargets = false;    // the two touches are one target in a camera's view
    bool bLargeTargets = false;     // handle the touches as large blobs
    bool bAlternativePairs = false; // entries 2 to 5 hold alternative pairs (see ptTouch)
    bool bTargetOrderSwapped = false; // the two targets just swapped their order in a camera's view
};
