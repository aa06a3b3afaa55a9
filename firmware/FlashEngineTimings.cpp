#include "FlashEngineTimings.h"

#include <algorithm>
#include <cmath>

namespace {

int ScaledMs(int ms, double factor)
{
    return std::max(1, static_cast<int>(std::lround(ms * factor)));
}

}  // namespace

FlashEngineTimings FlashEngineTimings::Scaled(double factor) const
{
    FlashEngineTimings scaled = *this;
    for (int* period : {&scaled.findDeviceMs, &scaled.findDeviceFlashingMs, &scaled.findDevicePauseMs,
                        &scaled.queryMs, &scaled.powerOverrideMs, &scaled.rebootMs, &scaled.rebootAppIdPauseMs,
                        &scaled.waitForDriverMs, &scaled.waitForDriverLongMs, &scaled.upgradeRequestMs,
                        &scaled.bootloaderConfirmMs, &scaled.filePointerMs, &scaled.dataTransferMs,
                        &scaled.acpChecksumMs, &scaled.classicRepeatPauseMs, &scaled.dropConnectionPauseMs,
                        &scaled.tessalyRebootPauseMs})
        *period = ScaledMs(*period, factor);
    return scaled;
}
