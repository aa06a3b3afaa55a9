// Win32 timers over Qt timers: ids, restarts, stops, the slot limit, and timers started from a
// thread without an event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "WindowTimers.h"

namespace {

struct Tick {
    HWND window;
    unsigned int message;
    uintptr_t id;
};
std::vector<Tick> ticks;

void RecordTick(HWND window, unsigned int message, uintptr_t id, DWORD)
{
    ticks.push_back(Tick{window, message, id});
}

class WindowTimersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ticks.clear();
        m_application = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

    // Runs the event loop until count ticks came or timeoutMs passed.
    static void RunUntil(size_t count, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (ticks.size() < count && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // A window handle of its own for each test (timer objects live for the process).
    static HWND Window(uintptr_t number) { return reinterpret_cast<HWND>(number); }

private:
    int m_argc = 1;
    char m_name[16] = "timers";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
};

TEST_F(WindowTimersTest, TimerCallsBackWithTheCallersIdUntilKilled)
{
    const HWND window = Window(5);
    EXPECT_EQ(SetTimer(window, 7, 10, RecordTick), 7u);
    RunUntil(2, 2000);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].window, window);
    EXPECT_EQ(ticks[0].message, WM_TIMER);
    EXPECT_EQ(ticks[0].id, 7u);

    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_FALSE(KillTimer(window, 7));
    QCoreApplication::processEvents();
    ticks.clear();
    RunUntil(1, 100);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(WindowTimersTest, SameIdRestartsAndOtherIdsTakeNewSlots)
{
    const HWND window = Window(6);
    EXPECT_EQ(SetTimer(window, 3, 100000, RecordTick), 3u);
    EXPECT_EQ(SetTimer(window, 3, 10, RecordTick), 3u);
    RunUntil(1, 2000);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0].id, 3u);
    EXPECT_EQ(SetTimer(window, 4, 100000, RecordTick), 4u);
    EXPECT_FALSE(KillTimer(window, 5));
    EXPECT_FALSE(KillTimer(Window(7), 3));
    EXPECT_TRUE(KillTimer(window, 3));
    EXPECT_TRUE(KillTimer(window, 4));
}

TEST_F(WindowTimersTest, WindowlessTimersGetANewIdEveryCall)
{
    const unsigned int first = SetTimer(nullptr, 1, 100000, RecordTick);
    const unsigned int second = SetTimer(nullptr, 1, 100000, RecordTick);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_TRUE(KillTimer(nullptr, first));
    EXPECT_TRUE(KillTimer(nullptr, second));
}

TEST_F(WindowTimersTest, EachWindowHasAThousandSlotsForItsLife)
{
    const HWND window = Window(8);
    for (unsigned int id = 1; id <= 1000; ++id) {
        ASSERT_EQ(SetTimer(window, id, 100000, RecordTick), id);
        ASSERT_TRUE(KillTimer(window, id));
    }
    EXPECT_EQ(SetTimer(window, 1, 10, RecordTick), 0u);
    EXPECT_EQ(SetTimer(Window(1000), 1, 10, RecordTick), 0u);
}

TEST_F(WindowTimersTest, TimerStartedOnAnotherThreadRunsOnTheEventLoop)
{
    const HWND window = Window(9);
    std::atomic<unsigned int> id{0};
    std::thread([&] { id = SetTimer(window, 11, 10, RecordTick); }).join();
    EXPECT_EQ(id.load(), 11u);
    RunUntil(1, 2000);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0].id, 11u);
    std::thread([&] { EXPECT_TRUE(KillTimer(window, 11)); }).join();
}

}  // namespace
