#pragma once
// A gesture chain stage that handles only plain events: extended events yield 0 and are not
// passed on, and thresholds are ignored, unless the stage overrides them.

#include "GestureEvents.h"

class CZentaGestureStage : public IZentaGesture {
public:
    int GestureBeginEx(_GESTURE_EVENT_EX&) override { return 0; }
    int GestureMoveEx(_GESTURE_EVENT_EX&) override { return 0; }
    int GestureEndEx(_GESTURE_EVENT_EX&) override { return 0; }
    void SetThresholds(float) override {}
};
