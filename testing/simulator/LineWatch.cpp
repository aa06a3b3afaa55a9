#include "LineWatch.h"

#include <chrono>

namespace zbtest {

CRepeatingThread::CRepeatingThread(int intervalMs, std::function<void()> tick)
    : m_intervalMs(intervalMs), m_tick(std::move(tick)), m_thread([this] { Run(); })
{
}

CRepeatingThread::~CRepeatingThread()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_stopped.notify_all();
    m_thread.join();
}

void CRepeatingThread::Run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stop) {
        lock.unlock();
        m_tick();
        lock.lock();
        m_stopped.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this] { return m_stop; });
    }
}

CLineRateRecorder::CLineRateRecorder(const CControllerSimulator& simulator)
    : m_simulator(simulator), m_thread(kSampleMs, [this] { Sample(); })
{
}

std::vector<CLineRateRecorder::Change> CLineRateRecorder::Changes() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_changes;
}

void CLineRateRecorder::Sample()
{
    const int rate = m_simulator.HostRate();
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_changes.empty() || m_changes.back().rate != rate)
        m_changes.push_back({CFrameLog::NowMs(), rate});
}

CJunkStream::CJunkStream(CControllerSimulator& simulator, std::vector<uint8_t> bytes, int intervalMs)
    : m_simulator(simulator),
      m_bytes(std::move(bytes)),
      m_thread(intervalMs, [this] { m_simulator.SendJunk(m_bytes); })
{
}

}  // namespace zbtest
