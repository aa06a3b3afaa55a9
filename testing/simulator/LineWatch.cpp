#include "LineWatch.h"

#include <chrono>

namespace zbtest {

CLineRateRecorder::CLineRateRecorder(const CControllerSimulator& simulator)
    : m_simulator(simulator), m_thread([this] { Run(); })
{
}

CLineRateRecorder::~CLineRateRecorder()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_stopped.notify_all();
    m_thread.join();
}

std::vector<CLineRateRecorder::Change> CLineRateRecorder::Changes() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_changes;
}

void CLineRateRecorder::Run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stop) {
        const int rate = m_simulator.HostRate();
        if (m_changes.empty() || m_changes.back().rate != rate)
            m_changes.push_back({CFrameLog::NowMs(), rate});
        m_stopped.wait_for(lock, std::chrono::milliseconds(kSampleMs), [this] { return m_stop; });
    }
}

CJunkStream::CJunkStream(CControllerSimulator& simulator, std::vector<uint8_t> bytes, int intervalMs)
    : m_simulator(simulator), m_bytes(std::move(bytes)), m_intervalMs(intervalMs), m_thread([this] { Run(); })
{
}

CJunkStream::~CJunkStream()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_stopped.notify_all();
    m_thread.join();
}

void CJunkStream::Run()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stop) {
        lock.unlock();
        m_simulator.SendJunk(m_bytes);
        lock.lock();
        m_stopped.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this] { return m_stop; });
    }
}

}  // namespace zbtest
