#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "CLookGate.h"
#include "CSCriticalSection.h"
#include "CThreadBase.h"
#include "CWaitEvent.h"

namespace {

int Wait(std::initializer_list<CWaitEvent*> events, unsigned long timeoutMs)
{
    tagLINUX_EVENT_HANDLE* handles[8];
    unsigned long count = 0;
    for (CWaitEvent* event : events)
        handles[count++] = event->GetNativeEvent();
    return CThreadBase::WaitForEvents(handles, count, timeoutMs);
}

// Runs until stopped, counting its runs.
class CountingThread : public CThreadBase {
public:
    ~CountingThread() override
    {
        Stop();
        Join();
    }
    int Run() override
    {
        ++runs;
        tagLINUX_EVENT_HANDLE* stop = GetStopEvent().GetNativeEvent();
        WaitForEvents(&stop, 1, WAIT_INFINITE);
        return 0;
    }
    std::atomic<int> runs{0};
};

class CountingLock : public CSCriticalSection {
public:
    void Lock() override
    {
        ++locks;
        CSCriticalSection::Lock();
    }
    void Unlock() override
    {
        ++unlocks;
        CSCriticalSection::Unlock();
    }
    int locks = 0;
    int unlocks = 0;
};

}  // namespace

TEST(CWaitEvent, ASetEventIsReportedUntilReset)
{
    CWaitEvent event(true);
    EXPECT_TRUE(event.IsSet());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Wait({&event}, 0), 0);
    event.Set();
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    EXPECT_EQ(Wait({&event}, 0), CThreadBase::WAIT_TIMEOUT_RESULT);
}

TEST(WaitForEvents, ReportsReadyHandlesOnePerCallInIndexOrder)
{
    CWaitEvent first(true), second(true), idle(false);
    EXPECT_EQ(Wait({&idle, &first, &second}, 0), 1);
    second.Reset();  // still reported: it was seen by the first wait
    EXPECT_EQ(Wait({&idle, &first, &second}, 0), 2);
    EXPECT_EQ(Wait({&idle, &first, &second}, 0), 1);
    EXPECT_EQ(first.GetNativeEvent()->reportedEvents & POLLIN, POLLIN);
}

TEST(WaitForEvents, WithoutLimitBlocksUntilAnotherThreadSets)
{
    CWaitEvent idle(false), event(false);
    std::thread setter([&] { event.Set(); });
    EXPECT_EQ(Wait({&idle, &event}, CThreadBase::WAIT_INFINITE), 1);
    setter.join();
}

TEST(CThreadBase, StartsOnceAndStaysStarted)
{
    CountingThread thread;
    EXPECT_FALSE(thread.IsRunning());
    thread.Stop();  // never started: nothing happens
    thread.Join();
    thread.Start();
    thread.Start();
    EXPECT_TRUE(thread.IsRunning());
    thread.Stop();
    thread.Join();
    EXPECT_EQ(thread.runs.load(), 1);
    thread.Start();  // ended and joined: still nothing
    thread.Join();
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ(thread.runs.load(), 1);
}

TEST(CThreadBase, TakesItsNameWhenItStartsKeepingFifteenCharacters)
{
    class Naming : public CThreadBase {
    public:
        int Run() override
        {
            char own[32] = {};
            pthread_getname_np(pthread_self(), own, sizeof own);
            name = own;
            return 0;
        }
        std::string name;
    };
    struct Case {
        const char* given;
        const char* taken;
    } cases[] = {{"msg-socket-io", "msg-socket-io"}, {"a-name-of-twenty-ch", "a-name-of-twent"}};
    for (const Case& c : cases) {
        Naming thread;
        thread.SetThreadName(c.given);
        thread.Start();
        thread.Join();
        EXPECT_EQ(thread.name, c.taken);
    }
}

TEST(CThreadBase, NeverStartedThreadIsDestroyedQuietly)
{
    CountingThread thread;
    EXPECT_EQ(thread.runs.load(), 0);
}

TEST(CCriticalSectionProtectScope, LocksForItsLifetimeAndIgnoresNull)
{
    CountingLock lock;
    {
        CCriticalSectionProtectScope outer(&lock);
        CCriticalSectionProtectScope inner(&lock);  // recursive
        EXPECT_EQ(lock.locks, 2);
        EXPECT_EQ(lock.unlocks, 0);
    }
    EXPECT_EQ(lock.unlocks, 2);
    CCriticalSectionProtectScope none(nullptr);
}

TEST(CLookGate, LooksOnlyWhileTheLastThingAwaitedCameWithinTheLook)
{
    // Each case: how the waits before went, and whether the next wait looks.
    struct Case {
        const char* name;
        std::vector<int64_t> cameAfterNs;  // per wait, after its start; -1: it never came
        bool looks;
    };
    const std::vector<Case> cases = {
        {"a first wait", {}, true},
        {"came during the look", {4000}, true},
        {"came just as the look ended", {5000}, true},
        {"came after the look", {5001}, false},
        {"was there before the wait began", {-5}, true},
        {"timed out", {-1}, false},
        {"late, then at once again", {900000, 100}, true},
        {"at once, then late", {100, 900000}, false},
    };
    for (const Case& c : cases) {
        CLookGate gate(5000);
        const uint64_t since = 1000000;
        for (int64_t came : c.cameAfterNs) {
            if (came == -1)
                gate.NoteNotCome();
            else
                gate.NoteCame(since, since + came);
        }
        EXPECT_EQ(gate.ShouldLook(), c.looks) << c.name;
    }
}
