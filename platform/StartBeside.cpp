#include "StartBeside.h"

#include <pthread.h>
#include <sched.h>

#include <future>

namespace {

// The processors the process may use, but `current`; false when that leaves none.
bool OtherProcessors(int current, cpu_set_t& others)
{
    CPU_ZERO(&others);
    if (current < 0 || sched_getaffinity(0, sizeof others, &others) != 0)
        return false;
    CPU_CLR(current, &others);
    return CPU_COUNT(&others) > 0;
}

}  // namespace

std::thread StartBeside(std::function<void()> job)
{
    cpu_set_t others;
    if (!OtherProcessors(sched_getcpu(), others))
        return std::thread(std::move(job));
    // The job begins once the thread is placed; a thread that got the processor before that only
    // waits here, for as long as the placing takes.
    std::promise<void> placed;
    std::thread thread([ready = placed.get_future(), job = std::move(job)]() mutable {
        ready.wait();
        job();
    });
    pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
    placed.set_value();
    return thread;
}
