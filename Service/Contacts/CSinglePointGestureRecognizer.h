#pragma once
// Pointer gestures from contact lists while a board's gesture recognition is off: follows one
// contact at a time (the first to go down) as a pointer gesture. As a chain stage it adds
// touch-and-hold: a press held within 10 units for two seconds ends the pointer gesture and
// becomes a right click there; the rest of that gesture is swallowed. No lock: callers order the
// calls (the board's data thread). Times from the device clock.

#include <cstdint>

#include "CZentaGestureStage.h"

class CZBSDKContactList;

class CSinglePointGestureRecognizer : public CZentaGestureStage {
public:
    // How long a still press lasts before it is a right click, and how far it may wander.
    static constexpr uint32_t kHoldMs = 2000;
    static constexpr float kHoldTolerance = 10.0f;

    // Sets the next stage (not owned).
    void Initialize(IZentaGesture* next) { m_pNext = next; }

    // Sends the followed contact of the list as begin, move or end of a pointer gesture; other
    // contacts are ignored. Returns 0.
    int CheckForGestures(CZBSDKContactList& list);

    // The next stage's result; a gesture whose hold has fired yields 1 and passes nothing.
    int GestureBegin(_GESTURE_EVENT& event) override;
    int GestureMove(_GESTURE_EVENT& event) override;
    int GestureEnd(_GESTURE_EVENT& event) override;

private:
    // Fires the hold or notices movement.
    void CheckHold(_GESTURE_EVENT& event);
    // False once this gesture's hold has fired (the event is swallowed).
    bool PassOn() const { return !(m_bHoldActive && m_bHoldFired); }

    IZentaGesture* m_pNext = nullptr;
    bool m_bHoldActive = false;
    CFPoint m_ptStart;
    uint32_t m_nStartTime = 0;
    bool m_bHoldFired = false;
    bool m_bStill = true;
    int m_nTrackedContact = -1;
};
