#pragma once
// The gesture framework's thread, lock and timer. A CGestureThread calls its callback when woken
// and then every interval while the callback reports more work; idle, it sleeps until Wake().

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// A plain, non-recursive mutex (Begin locks, End unlocks); usable with std::lock_guard.
class CGSMutex {
public:
    void Begin() { m_mutex.lock(); }
    void End() { m_mutex.unlock(); }
    void lock() { Begin(); }
    void unlock() { End(); }

private:
    std::mutex m_mutex;
};

// Seconds since its start, on the monotonic clock. Not thread-safe.
class CGSTimer {
public:
    CGSTimer() { Start(); }
    void Start();
    void Reset() { Start(); }
    // Seconds since the start; with `reset` the start moves to now.
    double Get(bool reset = false);

private:
    uint64_t m_startNs = 0;
    uint64_t m_currentNs = 0;
};

class IGSThreadCallback {
public:
    virtual ~IGSThreadCallback() = default;
    // One step of the thread. Returns whether work remains, so that the thread calls again after
    // its interval rather than waiting for Wake().
    virtual bool OnGSThreadEvent() = 0;
};

class CGestureThread {
public:
    CGestureThread() = default;
    CGestureThread(const CGestureThread&) = delete;
    CGestureThread& operator=(const CGestureThread&) = delete;
    ~CGestureThread() { Release(); }

    // Starts the thread on `callback` (which must outlive it); false when it cannot be started
    // or already runs. Any thread.
    bool InitializeThread(IGSThreadCallback* callback, int intervalMs);
    bool IsStarted() const { return m_thread.joinable(); }
    // Has the callback run as soon as the thread is free. Any thread.
    void Wake();
    // Stops the thread and waits for it; at once when it never started. Not from the thread.
    void Release();
    // Callback runs so far (for measuring idle wake-ups).
    uint64_t EventCount() const { return m_events.load(); }

private:
    void Run();

    IGSThreadCallback* m_callback = nullptr;
    int m_intervalMs = -1;
    std::mutex m_lock;  // guards m_running and m_wakePending
    std::condition_variable m_changed;
    bool m_running = false;
    bool m_wakePending = false;
    std::atomic<uint64_t> m_events{0};
    std::thread m_thread;
};
