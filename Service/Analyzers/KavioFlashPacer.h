#pragma once
// The steps of a flash procedure with the device's pauses between them, kept without blocking the
// thread that runs them: a step runs at once while nothing is held back, and waits behind a pause
// (and the steps queued before it) otherwise. RunDue, called from the same thread's loop, runs
// what has come due. Time is the device clock's (DeviceClockSeam).
//
// Threads: one thread at a time (the owner serialises every call).

#include <cstdint>
#include <deque>
#include <functional>

class KavioFlashPacer {
public:
    using Step = std::function<void()>;

    // Runs `step` now when nothing is held back, else queues it behind what is.
    void Run(Step step);
    // Holds back the steps that follow for `ms` milliseconds.
    void Pause(int ms);
    // Runs the queued steps whose pauses have passed. A step's own Run and Pause calls go ahead of
    // the steps queued after it.
    void RunDue();
    // Drops every queued step and pause.
    void Clear();
    // When the next queued step is due (device clock, ms); 0 when nothing is queued.
    uint64_t NextDueMs() const;

private:
    struct Item {
        int pauseMs = 0;  // a pause when step is empty
        Step step;
    };
    bool Holding() const;

    std::deque<Item> m_queue;
    uint64_t m_resumeAt = 0;
    unsigned m_generation = 0;  // counts Clear calls
};
