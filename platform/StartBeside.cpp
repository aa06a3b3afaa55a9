#include "StartBeside.h"

#include <pthread.h>
#include <sched.h>

#include <future>

std::thread StartBeside(std::function<void()> job)
{
    cpu_set_t callers;
    CPU_ZERO(&callers);
    const int current = sched_getcpu();
    if (current < 0 || sched_getaffinity(0, sizeof callers, &callers) != 0)
        return std::thread(std::move(job));
    cpu_set_t others = callers;
    CPU_CLR(current, &others);
    if (CPU_COUNT(&others) == 0)
        return std::thread(std::move(job));
    // The job begins once the thread is placed; a thread that got the processor before that only
    // waits here, for as long as the placing takes. Then it may run wherever the caller may: where
    // the caller waits for it, the caller's processor serves it too.
    std::promise<void> placed;
    std::thread thread([ready = placed.get_future(), job = std::move(job), callers]() mutable {
        ready.wait();
        pthread_setaffinity_np(pthread_self(), sizeof callers, &callers);
        job();
    });
    pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
    placed.set_value();
    return thread;
}
