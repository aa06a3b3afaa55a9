#pragma once
// A clock for the ink layers' tests: time moves only when the test sets or steps it. Installs
// itself for its lifetime.
#include <atomic>

#include "IMarkerClock.h"

class CSteppedInkClock : public IMarkerClock {
public:
    explicit CSteppedInkClock(DWORD start = 10000) : m_now(start) {}
    DWORD GetTickCount() override { return m_now.load(); }
    void Set(DWORD ms) { m_now = ms; }
    void Step(DWORD ms) { m_now += ms; }

private:
    std::atomic<DWORD> m_now;
    CScopedMarkerClock m_install{*this};
};
