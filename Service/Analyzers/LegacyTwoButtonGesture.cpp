#include "LegacyTwoButtonGesture.h"

bool CLegacyTwoButtonGesture::Take(uint32_t mask, bool& pressAndHold)
{
    pressAndHold = false;
    const uint32_t both = mask & 3u;
    if (both == 3u) {
        if (m_nState == 0) {
            m_nState = 1;
        } else if (m_nState == 1) {
            m_nState = 2;
            pressAndHold = true;
        } else if (m_nState == 3) {
            m_nState = 4;
        }
    } else if (both == 0) {
        if (m_nState == 0)
            return false;
        pressAndHold = m_nState == 1 || m_nState == 3;
        m_nState = 0;
        return true;
    } else if (m_nState == 1) {
        m_nState = 3;
    }
    return m_nState != 0;
}
