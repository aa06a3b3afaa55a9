// Work started beside the calling thread: on a thread of its own, kept off the processor the caller
// is on, and anywhere where the caller may run on one processor only.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <thread>
#include <vector>

#include "StartBeside.h"

namespace {

std::vector<int> Processors(const cpu_set_t& set)
{
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            processors.push_back(cpu);
    return processors;
}

std::vector<int> OwnProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(0, sched_getaffinity(0, sizeof set, &set));
    return Processors(set);
}

// Runs `body` on a thread that may run on `processors` only.
template <typename Body>
void OnProcessors(const std::vector<int>& processors, Body body)
{
    std::thread starter([&processors, &body] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : processors)
            CPU_SET(cpu, &set);
        ASSERT_EQ(0, pthread_setaffinity_np(pthread_self(), sizeof set, &set));
        body();
    });
    starter.join();
}

struct JobSeen {
    std::thread::id thread;
    std::vector<int> processors;
};

JobSeen StartAndJoin()
{
    JobSeen seen;
    std::thread job = StartBeside([&seen] {
        seen.thread = std::this_thread::get_id();
        seen.processors = OwnProcessors();
    });
    job.join();
    return seen;
}

TEST(StartBeside, TheJobRunsOnAThreadKeptOffTheCallersProcessor)
{
    const std::vector<int> mine = OwnProcessors();
    if (mine.size() < 2)
        GTEST_SKIP() << "the test runs on one processor";
    const std::vector<int> two = {mine[0], mine[1]};
    bool placed = false;
    // The caller may move between processors while it starts the job: tried until it stayed.
    for (int attempt = 0; attempt < 50 && !placed; ++attempt)
        OnProcessors(two, [&placed] {
            const int before = sched_getcpu();
            const JobSeen seen = StartAndJoin();
            if (sched_getcpu() != before)
                return;
            placed = true;
            EXPECT_NE(std::this_thread::get_id(), seen.thread);
            ASSERT_EQ(1u, seen.processors.size());
            EXPECT_NE(before, seen.processors[0]) << "the caller's processor is left to the caller";
        });
    EXPECT_TRUE(placed) << "the caller never stayed on one processor while it started the job";
}

TEST(StartBeside, ACallerOnOneProcessorHasTheJobRunWhereItMay)
{
    const std::vector<int> one = {OwnProcessors().front()};
    OnProcessors(one, [&one] {
        const JobSeen seen = StartAndJoin();
        EXPECT_NE(std::this_thread::get_id(), seen.thread);
        EXPECT_EQ(one, seen.processors);
    });
}

}  // namespace
