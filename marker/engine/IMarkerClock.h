#pragma once
// The milliseconds the ink layers read: the platform's tick count unless a test has installed
// another clock for a while. Any thread may read; installing is for tests.
#include "WinDefs.h"

class IMarkerClock {
public:
    virtual ~IMarkerClock() = default;
    // Milliseconds as an unsigned 32-bit count that wraps; compare by unsigned difference.
    virtual DWORD GetTickCount() = 0;
};

// The platform's GetTickCount.
IMarkerClock& PlatformMarkerClock();
// The installed clock, else the platform's.
IMarkerClock& CurrentMarkerClock();

// Milliseconds of the current clock.
inline DWORD MarkerTickCount()
{
    return CurrentMarkerClock().GetTickCount();
}

// Installs a clock for the guard's lifetime; guards nest and restore the previous clock.
class CScopedMarkerClock {
public:
    explicit CScopedMarkerClock(IMarkerClock& clock);
    ~CScopedMarkerClock();
    CScopedMarkerClock(const CScopedMarkerClock&) = delete;
    CScopedMarkerClock& operator=(const CScopedMarkerClock&) = delete;

private:
    IMarkerClock* m_previous;
};
