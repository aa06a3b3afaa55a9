#pragma once
// Buttons 1 and 2 held together: one press-and-hold per chord, raised on the second report that
// shows both held, or on release when the chord did not last two reports.
//
// Threads: not locked; the analyser guards it with its decode lock.

#include <cstdint>

class CLegacyTwoButtonGesture {
public:
    // Takes one button mask (buttons 1 and 2 are bits 0 and 1). Sets `pressAndHold` when the gesture
    // fires with this mask; returns true while the gesture holds the buttons (no button callbacks).
    bool Take(uint32_t mask, bool& pressAndHold);

private:
    int m_nState = 0; // 0 idle, 1 both down once, 2 held, 3 one let go, 4 both down again
};
