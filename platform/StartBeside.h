#pragma once
// Work started on a thread of its own while the calling thread goes on, such as the pieces of a
// program's start-up.

#include <functional>
#include <thread>

// Starts `job` on a new thread placed on another processor than the one the calling thread is on
// now, and then free to run wherever the caller may: the system often queues a new thread on its
// creator's processor, where the two then take turns while other processors idle, and the creator
// waits as long as the job runs. Where the caller may run on that processor only, the thread starts
// there too. Any thread; the caller joins the thread as any other.
std::thread StartBeside(std::function<void()> job);

// A thread started by StartBeside, joined by Join() or when it goes; empty until a job is given.
// Owned by one thread, which alone joins it.
class BesideThread {
public:
    BesideThread() = default;
    explicit BesideThread(std::function<void()> job) : m_thread(StartBeside(std::move(job))) {}
    ~BesideThread() { Join(); }
    BesideThread(const BesideThread&) = delete;
    BesideThread& operator=(const BesideThread&) = delete;
    // Waits for a job still running first.
    BesideThread& operator=(BesideThread&& other) noexcept
    {
        Join();
        m_thread = std::move(other.m_thread);
        return *this;
    }

    // Waits until the job is done; at once when there is none or it was joined.
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};
