// Work started beside the calling thread: on a thread of its own, started on another processor than
// the caller's and then free to run where the caller may; where the caller may run on one processor
// only, on that one.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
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
    int startedOn = -1;
    std::vector<int> processors;
};

// Starts a job and keeps its own processor busy until the job has said where it started, so that
// the system has no reason to move the job there meanwhile.
JobSeen StartAndJoin()
{
    JobSeen seen;
    std::atomic<bool> started{false};
    std::thread job = StartBeside([&seen, &started] {
        seen.startedOn = sched_getcpu();
        seen.thread = std::this_thread::get_id();
        seen.processors = OwnProcessors();
        started = true;
    });
    while (!started)
        ;
    job.join();
    return seen;
}

// Both processors busy, the caller's with the caller and the other with a thread that spins there:
// the system could queue a new thread on either, the job starts on the other one each time.
TEST(StartBeside, TheJobStartsOffTheCallersProcessorThenRunsWhereTheCallerMay)
{
    const std::vector<int> mine = OwnProcessors();
    if (mine.size() < 2)
        GTEST_SKIP() << "the test runs on one processor";
    const std::vector<int> two = {mine[0], mine[1]};
    std::atomic<bool> done{false};
    std::thread spinner([&two, &done] {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(two[1], &set);
        ASSERT_EQ(0, pthread_setaffinity_np(pthread_self(), sizeof set, &set));
        while (!done)
            ;
    });
    int placed = 0;
    // The caller may move between processors while it starts the job: only starts where it stayed on
    // the first processor count.
    for (int attempt = 0; attempt < 200 && placed < 10; ++attempt)
        OnProcessors(two, [&placed, &two] {
            const int before = sched_getcpu();
            const JobSeen seen = StartAndJoin();
            if (before != two[0] || sched_getcpu() != before)
                return;
            ++placed;
            EXPECT_NE(std::this_thread::get_id(), seen.thread);
            EXPECT_EQ(two[1], seen.startedOn) << "the caller's processor is left to the caller";
            EXPECT_EQ(two, seen.processors) << "then free to run where the caller may";
        });
    done = true;
    spinner.join();
    EXPECT_EQ(10, placed) << "the caller seldom stayed on one processor while it started the job";
}

TEST(StartBeside, ACallerOnOneProcessorHasTheJobRunWhereItMay)
{
    const std::vector<int> one = {OwnProcessors().front()};
    OnProcessors(one, [&one] {
        const JobSeen seen = StartAndJoin();
        EXPECT_NE(std::this_thread::get_id(), seen.thread);
        EXPECT_EQ(one.front(), seen.startedOn);
        EXPECT_EQ(one, seen.processors);
    });
}

// The thread's owner never outlives its job, and waits for a job it replaces.
TEST(BesideThread, AJobIsDoneWhenItsThreadGoesOrIsReplaced)
{
    std::atomic<bool> first{false}, second{false};
    const auto slowly = [](std::atomic<bool>& done) {
        return [&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
        };
    };
    {
        BesideThread thread(slowly(first));
        thread = BesideThread(slowly(second));
        EXPECT_TRUE(first) << "replaced before its job was done";
    }
    EXPECT_TRUE(second) << "gone before its job was done";
    BesideThread empty;
    empty.Join();
}

}  // namespace
