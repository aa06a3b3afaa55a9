#include "CZBDiagTiming.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

struct TestState {
    bool active = false;
    int divisor = 1;
    bool sleepPauses = false;
    std::vector<CZBDiagTiming::RecordedPause> pauses;
};

// Guards the test timing; production code only reads `active` as false.
std::mutex g_timingMutex;
TestState g_test;  // guarded by g_timingMutex

}  // namespace

int CZBDiagTiming::defaultMs(Period period)
{
    switch (period) {
    case MainWindowUpdate: return 500;
    case SdkConnectionCheck: return 200;
    case ManufacturingModeOff: return 5000;
    case PenDisplayRegisterRead: return 700;
    case PenDisplayVersionRead: return 500;
    case CameraVersionFirst: return 1000;
    case CameraVersionLater: return 3000;
    case TwoCameraInfoRead: return 500;
    case LargeCameraRegisterRead: return 700;
    }
    return 0;
}

int CZBDiagTiming::defaultMs(Pause pause)
{
    switch (pause) {
    case ServiceStarted: return 1000;
    case ServiceStopped: return 2000;
    case ReportRetry: return 1000;
    case CameraVersionRequest: return 160;
    case CameraServiceStopped: return 2500;
    }
    return 0;
}

int CZBDiagTiming::period(Period kind)
{
    const int ms = defaultMs(kind);
    std::lock_guard<std::mutex> lock(g_timingMutex);
    if (!g_test.active)
        return ms;
    return std::max(1, ms / g_test.divisor);
}

void CZBDiagTiming::pause(Pause kind)
{
    int ms = defaultMs(kind);
    {
        std::lock_guard<std::mutex> lock(g_timingMutex);
        if (g_test.active) {
            g_test.pauses.push_back({kind, ms});
            ms = g_test.sleepPauses ? ms / g_test.divisor : 0;
        }
    }
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

CZBDiagTiming::TestTiming::TestTiming(int divisor, bool sleepPauses)
{
    std::lock_guard<std::mutex> lock(g_timingMutex);
    g_test = TestState();
    g_test.active = true;
    g_test.divisor = std::max(1, divisor);
    g_test.sleepPauses = sleepPauses;
}

CZBDiagTiming::TestTiming::~TestTiming()
{
    std::lock_guard<std::mutex> lock(g_timingMutex);
    g_test = TestState();
}

std::vector<CZBDiagTiming::RecordedPause> CZBDiagTiming::TestTiming::pauses() const
{
    std::lock_guard<std::mutex> lock(g_timingMutex);
    return g_test.pauses;
}

void CZBDiagTiming::TestTiming::clearPauses()
{
    std::lock_guard<std::mutex> lock(g_timingMutex);
    g_test.pauses.clear();
}
