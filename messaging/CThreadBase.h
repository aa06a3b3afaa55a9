#pragma once
// A thread with a stop event, and the one wait of the framework: on any number of pollable
// handles at once.

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstdint>

#include "CSEventBase.h"
#include "CWaitEvent.h"
#include "MonotonicClock.h"

class CThreadBase {
public:
    // WaitForEvents results besides an index, and the time-out that waits without limit.
    static constexpr int WAIT_TIMEOUT_RESULT = -2;
    static constexpr int WAIT_FAILED_RESULT = -1;
    static constexpr unsigned long WAIT_INFINITE = 0xFFFFFFFF;

    CThreadBase();
    // Stops and joins a started thread. A derived class whose Run uses its members stops and
    // joins at the start of its own destructor.
    virtual ~CThreadBase();
    CThreadBase(const CThreadBase&) = delete;
    CThreadBase& operator=(const CThreadBase&) = delete;

    // The thread's body; expected to watch the stop event and return when it is set.
    virtual int Run() = 0;
    // Starts the thread once (later calls do nothing). Throws CSocketLibException
    // (DEFAULT_ERROR_CODE) when the thread cannot be created.
    virtual void Start();
    // Sets the stop event of a started thread; does not wait.
    virtual void Stop();
    // Joins a started thread that was not joined yet.
    virtual void Join();
    // True from a successful Start on, also after the thread has ended.
    bool IsRunning() const { return m_started; }
    // The name the thread takes when it starts (15 characters are kept), saying what it does.
    void SetThreadName(const char* name) { m_name = name; }

    // Waits until at least one handle has events or `timeoutMs` passes (0: test and return;
    // WAIT_INFINITE: no limit). Returns the index of the handle reported (its reportedEvents
    // set), WAIT_TIMEOUT_RESULT or WAIT_FAILED_RESULT. When several are ready, the lowest index
    // is returned and the others are reported by the next calls, in index order, without
    // waiting. One handle is waited on by one thread at a time.
    static int WaitForEvents(tagLINUX_EVENT_HANDLE** handles, unsigned long count, unsigned long timeoutMs);

    // Looks up to `ns` for `found()` to hold without sleeping, giving the CPU to any thread that
    // waits for it between looks: work that mostly follows at once then needs no wake-up.
    // Whether it held.
    // How long a thread that hands work on looks for more before it sleeps: about what a sleep
    // and its wake-up cost the thread in processor time, so that looking in vain costs at most one
    // more wake-up's worth, also where cores are few.
    static constexpr uint64_t LINGER_NS = 5000;
    template <typename Found>
    static bool LookBriefly(uint64_t ns, Found found)
    {
        const uint64_t until = MonotonicClock::Nanoseconds() + ns;
        while (!found()) {
            if (MonotonicClock::Nanoseconds() >= until)
                return false;
            sched_yield();
        }
        return true;
    }

protected:
    CWaitEvent& GetStopEvent() { return m_stopEvent; }
    // Whether Stop was called since the last Start: the stop event's state without a system
    // call, for a loop that looks after every piece of work.
    bool IsStopRequested() const { return m_stopRequested.load(std::memory_order_acquire); }
    // For a thread whose Run has returned by itself: joins it and clears the started flag, so
    // that the next Start runs the thread again. Not for the thread itself.
    void Rearm();

private:
    static void* ThreadFunction(void* argument);

    pthread_t m_thread{};
    bool m_joinable = false;  // a thread exists that was not joined yet
    CWaitEvent m_stopEvent{false};
    std::atomic<bool> m_stopRequested{false};  // set before the stop event
    bool m_started = false;
    const char* m_name = nullptr;  // a literal
};
