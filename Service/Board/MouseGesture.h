#pragma once
// Second-finger gestures of the single-pointer contact handlers on projected boards: a second
// finger right after the first gives a middle click, one to its right a right click, and a first
// finger held still for over 2 s a right click (touch and hold). The flags are process-wide and
// shared by all boards; each is atomic, so any board's data thread may test and change them.

class CContactHandler;

class MouseGesture {
public:
    MouseGesture() = delete;

    // At every contact down.
    static void CheckForGesturesOnContactDown(CContactHandler* h);
    // At every move or up of a mouse contact; false when a gesture consumed the event.
    static bool HandleGestureEvents(CContactHandler* h);
    static void RightClickGesture(CContactHandler* h);
    static void MiddleClickGesture(CContactHandler* h);
    static void EndRightClickGesture(CContactHandler* h);
    static void ClearGestureFlags();
    static void EnableTouchHold(bool enable);
    static bool IsTouchHoldEnabled();

    static bool InRightClickGesture();
    static bool InMiddleClickGesture();
    static bool InRightClickDeadZone();
};
