#include "CRefusalLog.h"

bool CRefusalLog::Note(uint64_t nowMs, unsigned long* suppressed)
{
    *suppressed = 0;
    if (m_started && nowMs - m_windowStart < WINDOW_MS) {
        ++m_suppressed;
        return false;
    }
    m_started = true;
    m_windowStart = nowMs;
    *suppressed = m_suppressed;
    m_suppressed = 0;
    return true;
}
