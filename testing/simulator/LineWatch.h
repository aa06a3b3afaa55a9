#pragma once
// Two companions of a simulated controller for tests of a host's recovery:
//  - CLineRateRecorder records every rate the host sets on the controller's line, in order, each
//    stamped on the frame log's clock. It samples the line on a thread of its own every
//    kSampleMs, so a rate the host holds for less than that may be missed.
//  - CJunkStream makes the controller babble: the same undecodable bytes every intervalMs until
//    it goes (each burst logged by the simulator as junk).
// Both stop their thread before they go; the simulator must outlive them.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "ControllerSimulator.h"

namespace zbtest {

// Calls `tick` on a thread of its own at once, then every intervalMs until it goes; the
// destructor stops and joins the thread.
class CRepeatingThread {
public:
    CRepeatingThread(int intervalMs, std::function<void()> tick);
    ~CRepeatingThread();
    CRepeatingThread(const CRepeatingThread&) = delete;
    CRepeatingThread& operator=(const CRepeatingThread&) = delete;

private:
    void Run();

    const int m_intervalMs;
    const std::function<void()> m_tick;
    std::mutex m_lock;  // guards m_stop
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::thread m_thread;
};

class CLineRateRecorder {
public:
    static constexpr int kSampleMs = 2;
    struct Change {
        int64_t timeMs = 0;  // CFrameLog::NowMs
        int rate = 0;        // as CSimulatorLine::HostRate
    };

    explicit CLineRateRecorder(const CControllerSimulator& simulator);
    CLineRateRecorder(const CLineRateRecorder&) = delete;
    CLineRateRecorder& operator=(const CLineRateRecorder&) = delete;

    // The rate first seen, then each change.
    std::vector<Change> Changes() const;

private:
    void Sample();

    const CControllerSimulator& m_simulator;
    mutable std::mutex m_lock;  // guards m_changes
    std::vector<Change> m_changes;
    CRepeatingThread m_thread;  // last: it stops before the rest goes
};

class CJunkStream {
public:
    CJunkStream(CControllerSimulator& simulator, std::vector<uint8_t> bytes, int intervalMs);
    CJunkStream(const CJunkStream&) = delete;
    CJunkStream& operator=(const CJunkStream&) = delete;

private:
    CControllerSimulator& m_simulator;
    const std::vector<uint8_t> m_bytes;
    CRepeatingThread m_thread;  // last: it stops before the rest goes
};

}  // namespace zbtest
