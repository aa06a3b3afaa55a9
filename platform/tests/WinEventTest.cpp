#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "EmulatedHandle.h"
#include "Eventually.h"
#include "ThreadWaits.h"
#include "FileFixtures.h"
#include "WinEvent.h"
#include "WinFile.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(WinEvent, AutoResetEventSatisfiesOneWaitPerSignal)
{
    HANDLE event = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SetEvent(event), TRUE);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);

    SetEvent(event);
    EXPECT_EQ(ResetEvent(event), TRUE);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_EQ(CloseHandle(event), TRUE);
}

TEST(WinEvent, ManualResetEventStaysSetUntilReset)
{
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_EQ(SetEvent(event), TRUE);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(ResetEvent(event), TRUE);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(WinEvent, SettingASetEventNeverBlocksAndOneResetClearsIt)
{
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    const auto start = Clock::now();
    for (int i = 0; i < 200000; ++i)  // far more sets than a pipe would hold bytes
        ASSERT_EQ(SetEvent(event), TRUE) << "set number " << i;
    EXPECT_LT(MsSince(start), 10000);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ResetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(WinEvent, WaitTimesOutAfterItsTime)
{
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    const auto start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 400), WAIT_TIMEOUT);
    const long long waited = MsSince(start);
    EXPECT_GE(waited, 400);
    EXPECT_LT(waited, 4000);
    CloseHandle(event);
}

TEST(WinEvent, SetFromAnotherThreadWakesAnUnlimitedWait)
{
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<DWORD> result{12345};
    std::atomic<pid_t> waiterId{0};
    std::thread waiter([&] {
        waiterId = zbtest::CurrentThreadId();
        result = WaitForSingleObject(event, INFINITE);
    });
    ASSERT_TRUE(zbtest::Eventually([&] { return waiterId != 0 && zbtest::BlockedInPoll(waiterId); }, 10000));
    EXPECT_EQ(result.load(), 12345u);
    SetEvent(event);
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);  // the waiter took the signal
    CloseHandle(event);
}

TEST(WinEvent, AutoResetWakesOneWaiterPerSet)
{
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    constexpr int kWaiters = 4;
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i) {
        waiters.emplace_back([&] {
            if (WaitForSingleObject(event, INFINITE) == WAIT_OBJECT_0)
                ++woken;
        });
    }
    for (int i = 1; i <= kWaiters; ++i) {
        SetEvent(event);
        EXPECT_TRUE(zbtest::Eventually([&] { return woken == i; }, 10000)) << "set " << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(woken.load(), i) << "one set woke more than one waiter";
    }
    for (std::thread& t : waiters)
        t.join();
    CloseHandle(event);
}

TEST(WinEvent, ManualResetWakesEveryWaiter)
{
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> woken{0};
    std::vector<std::atomic<pid_t>> waiterIds(4);
    std::vector<std::thread> waiters;
    for (std::atomic<pid_t>& id : waiterIds) {
        waiters.emplace_back([&, slot = &id] {
            *slot = zbtest::CurrentThreadId();
            if (WaitForSingleObject(event, INFINITE) == WAIT_OBJECT_0)
                ++woken;
        });
    }
    // Every waiter waits before the one set.
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            return std::all_of(waiterIds.begin(), waiterIds.end(),
                               [](const std::atomic<pid_t>& id) { return id != 0 && zbtest::BlockedInPoll(id); });
        },
        10000));
    SetEvent(event);
    for (std::thread& t : waiters)
        t.join();
    EXPECT_EQ(woken.load(), 4);
    CloseHandle(event);
}

// Set, reset and wait steps, then several blocked waiters and one more set: how many that set
// releases, and what a wait of 0 ms finds once they are out.
struct EventCase {
    const char* name;
    BOOL manualReset;
    BOOL initialState;
    const char* steps;  // S: set, R: reset, W: a 0 ms wait that succeeds, T: one that times out
    int released;       // of kBlockedWaiters
    DWORD afterwards;
};
constexpr int kBlockedWaiters = 3;

const EventCase kEventCases[] = {
    {"manual, never set", TRUE, FALSE, "T", kBlockedWaiters, WAIT_OBJECT_0},
    {"manual, made set, waits keep it, reset", TRUE, TRUE, "WWRT", kBlockedWaiters, WAIT_OBJECT_0},
    {"manual, set twice, reset once", TRUE, FALSE, "SSRT", kBlockedWaiters, WAIT_OBJECT_0},
    {"manual, reset when reset", TRUE, FALSE, "RTSWRT", kBlockedWaiters, WAIT_OBJECT_0},
    {"auto, made set, one wait takes it", FALSE, TRUE, "WT", 1, WAIT_TIMEOUT},
    {"auto, three sets are one signal", FALSE, FALSE, "SSSWT", 1, WAIT_TIMEOUT},
    {"auto, set then reset", FALSE, FALSE, "SRT", 1, WAIT_TIMEOUT},
};

TEST(WinEvent, SetResetAndWaitCasesWithSeveralWaiters)
{
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(c.name);
        HANDLE event = CreateEvent(nullptr, c.manualReset, c.initialState, nullptr);
        ASSERT_NE(event, nullptr);
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'S')
                EXPECT_EQ(SetEvent(event), TRUE);
            else if (*step == 'R')
                EXPECT_EQ(ResetEvent(event), TRUE);
            else
                EXPECT_EQ(WaitForSingleObject(event, 0), *step == 'W' ? WAIT_OBJECT_0 : WAIT_TIMEOUT)
                    << "step " << step - c.steps;
        }
        std::atomic<int> woken{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < kBlockedWaiters; ++i)
            waiters.emplace_back([&] {
                if (WaitForSingleObject(event, INFINITE) == WAIT_OBJECT_0)
                    ++woken;
            });
        EXPECT_EQ(SetEvent(event), TRUE);
        EXPECT_TRUE(zbtest::Eventually([&] { return woken >= c.released; }, 10000));
        // An auto-reset signal is gone with the waiter that took it, so nobody else can wake.
        EXPECT_EQ(WaitForSingleObject(event, 0), c.afterwards);
        EXPECT_EQ(woken.load(), c.released);
        for (int more = woken; more < kBlockedWaiters; ++more) {  // releases the rest, one by one
            SetEvent(event);
            EXPECT_TRUE(zbtest::Eventually([&] { return woken > more; }, 10000));
        }
        for (std::thread& waiter : waiters)
            waiter.join();
        EXPECT_EQ(woken.load(), kBlockedWaiters);
        CloseHandle(event);
    }
}

TEST(WinEvent, EventsWorkOnDescriptorsBeyondTheSelectLimit)
{
    struct rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
    setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < 1200)
        GTEST_SKIP() << "the descriptor limit is too low to pass 1024";
    std::vector<int> filler;
    while (filler.empty() || filler.back() < 1100) {
        filler.push_back(open("/dev/null", O_RDONLY));
        ASSERT_GE(filler.back(), 0);
    }

    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_GT(static_cast<EmulatedHandle*>(event)->event.ReadDescriptor(), 1024);
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        SetEvent(event);
    });
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
    setter.join();
    CloseHandle(event);
    for (int fd : filler)
        close(fd);
}

TEST(WinEvent, InvalidAndFileHandles)
{
    for (HANDLE invalid : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        EXPECT_EQ(WaitForSingleObject(invalid, 0), WAIT_FAILED);
        EXPECT_EQ(SetEvent(invalid), FALSE);
        EXPECT_EQ(ResetEvent(invalid), FALSE);
        EXPECT_EQ(CloseHandle(invalid), FALSE);
    }
    const std::string path = winfixture::Folder("handles") + "/f";
    HANDLE file = CreateFile(winfixture::Wide(path).c_str(), 0, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WaitForSingleObject(file, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(SetEvent(file), FALSE);
    EXPECT_EQ(CloseHandle(file), TRUE);
}

// The two pipe kinds that only foreign code makes: a counted pipe and a bare descriptor.
EmulatedHandle* PipeHandle(int32_t kind, int (&fds)[2])
{
    EXPECT_EQ(pipe2(fds, O_NONBLOCK), 0);
    auto* record = new EmulatedHandle(kind);
    record->readFd = fds[0];
    record->writeFd = fds[1];
    return record;
}

TEST(WinEvent, CountedPipeHandsOutOneSignalPerCount)
{
    int fds[2];
    EmulatedHandle* counted = PipeHandle(EmulatedHandle::kCountedPipe, fds);
    EXPECT_EQ(WaitForSingleObject(counted, 0), WAIT_TIMEOUT);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> lock(counted->mutex);
        counted->signalCount = 2;
        EXPECT_EQ(write(fds[1], "11", 2), 2);
    });
    EXPECT_EQ(WaitForSingleObject(counted, 5000), WAIT_OBJECT_0);
    releaser.join();
    EXPECT_EQ(WaitForSingleObject(counted, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(counted, 0), WAIT_TIMEOUT);
    EXPECT_EQ(CloseHandle(counted), TRUE);
}

TEST(WinEvent, DescriptorHandleIsSignalledWhileReadable)
{
    int fds[2];
    EmulatedHandle* descriptor = PipeHandle(EmulatedHandle::kDescriptor, fds);
    EXPECT_EQ(WaitForSingleObject(descriptor, 0), WAIT_TIMEOUT);
    EXPECT_EQ(write(fds[1], "x", 1), 1);
    EXPECT_EQ(WaitForSingleObject(descriptor, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(descriptor, 0), WAIT_OBJECT_0);  // nothing consumed
    EXPECT_EQ(CloseHandle(descriptor), TRUE);
}

TEST(WinCriticalSection, OwnerReentersAndOthersWait)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EXPECT_EQ(TryEnterCriticalSection(&cs), TRUE);
    auto otherTries = [&] {
        BOOL entered = FALSE;
        std::thread([&] {
            entered = TryEnterCriticalSection(&cs);
            if (entered)
                LeaveCriticalSection(&cs);
        }).join();
        return entered;
    };
    for (int held = 3; held > 0; --held) {
        EXPECT_EQ(otherTries(), FALSE) << "held " << held << " times";
        LeaveCriticalSection(&cs);
    }
    EXPECT_EQ(otherTries(), TRUE);
    DeleteCriticalSection(&cs);
}

TEST(WinCriticalSection, ExcludesOtherThreads)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                EnterCriticalSection(&cs);
                counter = counter + 1;
                LeaveCriticalSection(&cs);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, 80000);
    DeleteCriticalSection(&cs);
}

}  // namespace
