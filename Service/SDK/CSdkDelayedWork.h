#pragma once
// Work the SDK server's requests leave for later, so that the thread delivering requests never
// waits: one thread runs each piece of work when its time has come, earliest first (equal times
// in the order given). Work still pending when the object is destroyed is dropped; the destructor
// waits for a piece that runs.
//
// Threads: Post from any thread; the work runs on the object's own thread and must not destroy
// the object.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

class CSdkDelayedWork {
public:
    CSdkDelayedWork();
    ~CSdkDelayedWork();
    CSdkDelayedWork(const CSdkDelayedWork&) = delete;
    CSdkDelayedWork& operator=(const CSdkDelayedWork&) = delete;

    // Runs `work` `delayMs` from now (monotonic clock).
    void Post(int delayMs, std::function<void()> work);

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    std::mutex m_lock;                  // guards the two below
    std::multimap<Clock::time_point, std::function<void()>> m_pending;
    bool m_stopping = false;
    std::condition_variable m_changed;  // with m_lock
    std::thread m_thread;               // last: starts once the members above exist
};
