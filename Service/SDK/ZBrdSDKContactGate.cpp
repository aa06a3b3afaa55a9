// The screen capture gate that contact reports pass before they reach the board.

#include "IDeviceClock.h"
#include "ZBrdSDK.h"

namespace {

constexpr uint64_t kScreenCaptureMs = 1000;

}  // namespace

bool ZBrdSDK::ProcessContactEvents()
{
    uint64_t start = m_nScreenCaptureStartMs.load();
    if (start == 0)
        return true;
    if (DeviceClockSeam::Current().NowMs() - start <= kScreenCaptureMs)
        return false;
    // Ended, unless a new capture began meanwhile.
    m_nScreenCaptureStartMs.compare_exchange_strong(start, 0);
    return m_nScreenCaptureStartMs.load() == 0;
}

void ZBrdSDK::BeginScreenCapture()
{
    // 0 means "none": a clock that reads 0 counts as 1.
    const uint64_t now = DeviceClockSeam::Current().NowMs();
    m_nScreenCaptureStartMs.store(now == 0 ? 1 : now);
}
