#pragma once
// Finds the pen in a camera's strip image: differences against background and previous frame,
// column motion, a rising and a falling column edge and a brightness test. All state lives in the
// camera's CImPData (and the background update's shared counters); called on the board's capture
// thread under the image-processing library's lock.

#include <cstdint>

#include "CImPData.h"

class CUmbrel15 {
public:
    // One frame of tracking of `camera`: seeds previous image and background on reset, tracks,
    // stamps the target, keeps the image and target for the next frame and updates the
    // background. The outcome is in m_stTarget.
    static void FindPen(unsigned char camera, CImPData* data, int64_t timeStamp, int threshold, bool reset);
    // Builds m_stTarget (and m_stMotionTarget) from the current image.
    static void PenTracker(CImPData* data, int threshold);
};
