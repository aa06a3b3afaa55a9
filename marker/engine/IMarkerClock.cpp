#include "IMarkerClock.h"

#include <atomic>

#include "WinTime.h"

namespace {

class CPlatformMarkerClock : public IMarkerClock {
public:
    DWORD GetTickCount() override { return ::GetTickCount(); }
};

std::atomic<IMarkerClock*>& InstalledMarkerClock()
{
    static std::atomic<IMarkerClock*> installed{nullptr};
    return installed;
}

}  // namespace

IMarkerClock& PlatformMarkerClock()
{
    static CPlatformMarkerClock clock;
    return clock;
}

IMarkerClock& CurrentMarkerClock()
{
    IMarkerClock* installed = InstalledMarkerClock().load();
    return installed ? *installed : PlatformMarkerClock();
}

CScopedMarkerClock::CScopedMarkerClock(IMarkerClock& clock) : m_previous(InstalledMarkerClock().exchange(&clock)) {}

CScopedMarkerClock::~CScopedMarkerClock()
{
    InstalledMarkerClock().store(m_previous);
}
