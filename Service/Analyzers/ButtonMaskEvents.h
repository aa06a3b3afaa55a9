#pragma once
// Button down and up events of buttons 1 to 12 from successive button masks (button n is bit
// n - 1), with the press-and-hold of buttons 1 and 2 together taking those two buttons while it
// runs. Used by the pen display and slate analysers on their data thread; not locked.

#include <cstdint>

#include "LegacyTwoButtonGesture.h"

// Tool masks of the pen-switch actions 14 to 18 of a button; 0 for another action.
inline unsigned long ToolOfAction(int action)
{
    return action >= 14 && action <= 18 ? 1ul << (action - 14) : 0;
}

class CButtonMaskEvents {
public:
    static constexpr int kButtons = 12;

    // Raises sink.OnTwoButtonPressAndHold(), sink.OnButtonDown(n) and sink.OnButtonUp(n) for the
    // change from the previous mask; the mask becomes the previous one in every case.
    template <class Sink>
    void Update(uint32_t mask, Sink& sink)
    {
        bool pressAndHold = false;
        const bool held = m_twoButtons.Take(mask, pressAndHold);
        if (pressAndHold)
            sink.OnTwoButtonPressAndHold();
        const uint32_t previous = m_previous;
        m_previous = mask;
        if (held || mask == previous)
            return;
        for (int n = 1; n <= kButtons; ++n) {
            const uint32_t bit = 1u << (n - 1);
            if ((mask & bit) && !(previous & bit))
                sink.OnButtonDown(n);
            else if (!(mask & bit) && (previous & bit))
                sink.OnButtonUp(n);
        }
    }

private:
    CLegacyTwoButtonGesture m_twoButtons;
    uint32_t m_previous = 0;
};
