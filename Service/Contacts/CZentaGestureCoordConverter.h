#pragma once
// The gesture chain's converting stage: moves an event's position into display coordinates,
// through a point correction when it has one, else by scaling from a source to a destination
// size. Extended events yield 0 and are not passed on. No lock: callers order the events.

#include "CZentaGestureStage.h"

class CZentaGestureCoordConverter : public CZentaGestureStage {
public:
    // Sets the next stage and the four sizes; the point correction stays.
    void Initialize(IZentaGesture* next, float srcW, float srcH, float dstW, float dstH);
    // Sets the next stage and the point correction (neither owned).
    void Initialize(IZentaGesture* next, IZentaGesturePointCorrection* correction);

    // 1 and the event unchanged without a next stage; else the next stage's result.
    int GestureBegin(_GESTURE_EVENT& event) override;
    int GestureMove(_GESTURE_EVENT& event) override;
    int GestureEnd(_GESTURE_EVENT& event) override;
    // Handed to the next stage.
    void SetThresholds(float threshold) override;

private:
    // False without a next stage.
    bool Convert(_GESTURE_EVENT& event);

    IZentaGesture* m_pNext = nullptr;
    float m_fSrcWidth = 1.0f;
    float m_fSrcHeight = 1.0f;
    float m_fDstWidth = 1.0f;
    float m_fDstHeight = 1.0f;
    IZentaGesturePointCorrection* m_pCorrection = nullptr;
};
