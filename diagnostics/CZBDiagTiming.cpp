#include "CZBDiagTiming.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

void SleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class ProgramSource : public CZBDiagTiming::Source {
public:
    int period(CZBDiagTiming::Period kind) override { return CZBDiagTiming::defaultMs(kind); }
    void pause(CZBDiagTiming::Pause kind) override { SleepMs(CZBDiagTiming::defaultMs(kind)); }
};

ProgramSource g_programSource;
std::atomic<CZBDiagTiming::Source*> g_source{&g_programSource};

}  // namespace

CZBDiagTiming::Source::~Source() = default;

CZBDiagTiming::Date CZBDiagTiming::Source::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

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
    return g_source.load()->period(kind);
}

void CZBDiagTiming::pause(Pause kind)
{
    g_source.load()->pause(kind);
}

CZBDiagTiming::Date CZBDiagTiming::today()
{
    return g_source.load()->today();
}

CZBDiagTiming::Source* CZBDiagTiming::replaceSource(Source* source)
{
    return g_source.exchange(source ? source : &g_programSource);
}

CZBDiagTiming::TestTiming::TestTiming(int divisor, bool sleepPauses)
    : m_divisor(std::max(1, divisor)), m_sleepPauses(sleepPauses), m_previous(replaceSource(this))
{
}

CZBDiagTiming::TestTiming::~TestTiming()
{
    replaceSource(m_previous);
}

int CZBDiagTiming::TestTiming::period(Period kind)
{
    return std::max(1, defaultMs(kind) / m_divisor);
}

void CZBDiagTiming::TestTiming::pause(Pause kind)
{
    const int ms = defaultMs(kind);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pauses.push_back({kind, ms});
    }
    if (m_sleepPauses)
        SleepMs(ms / m_divisor);
}

std::vector<CZBDiagTiming::RecordedPause> CZBDiagTiming::TestTiming::pauses() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pauses;
}

void CZBDiagTiming::TestTiming::clearPauses()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_pauses.clear();
}

void CZBDiagTiming::TestTiming::setToday(const Date& date)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_today = date;
    m_todaySet = true;
}

CZBDiagTiming::Date CZBDiagTiming::TestTiming::today()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_todaySet)
            return m_today;
    }
    return Source::today();
}
