// The service's idle tick: the sleep detection on the monotonic clock and the bounded writing of
// queued log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CIdleTick.h"
#include "ServiceLog.h"
#include "TestSandbox.h"

namespace {

// A tick whose clock the test sets and whose board actions and sleeps are recorded in order.
struct RecordedTick {
    RecordedTick()
        : tick(CIdleTick::Hooks{[this] { return now; }, [this] { actions.push_back("offline"); },
                                [this] { actions.push_back("online"); },
                                [this](unsigned int ms) {
                                    actions.push_back("sleep " + std::to_string(ms));
                                    now += ms;
                                }})
    {
    }
    uint64_t now = 5000000;
    std::vector<std::string> actions;
    CIdleTick tick;
};

TEST(ShellIdleTick, OnlyAGapOfMoreThanTenSecondsRestartsTheBoards)
{
    const std::vector<std::string> restart{"offline", "sleep 2000", "online"};
    struct Case {
        const char* name;
        uint64_t gapMs;
        std::vector<std::string> actions;
    } cases[] = {
        {"a normal tick", 100, {}},
        {"exactly ten seconds", 10000, {}},
        {"one millisecond more", 10001, restart},
        {"a night asleep", 8ull * 3600 * 1000, restart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedTick recorded;
        recorded.tick.Tick();
        EXPECT_TRUE(recorded.actions.empty()) << "the first tick has nothing to compare with";
        recorded.now += c.gapMs;
        recorded.tick.Tick();
        EXPECT_EQ(recorded.actions, c.actions);
    }
}

TEST(ShellIdleTick, TheRestartPauseDoesNotCountAsTheNextGap)
{
    RecordedTick recorded;
    recorded.tick.Tick();
    recorded.now += 20000;
    recorded.tick.Tick();
    ASSERT_EQ(recorded.actions.size(), 3u);
    // 100 ms after the restart ended.
    recorded.now += 100;
    recorded.tick.Tick();
    EXPECT_EQ(recorded.actions.size(), 3u);
    // A long first tick is never a gap, even when the clock started long ago.
    RecordedTick late;
    late.now = 1000ull * 1000 * 1000;
    late.tick.Tick();
    EXPECT_TRUE(late.actions.empty());
}

TEST(ShellIdleTick, EachTickWritesAtMostEightyQueuedLines)
{
    AttachServiceLogSettings(nullptr);
    ConstructServiceLog();
    ASSERT_TRUE(OpenServiceLogFile(CAtlString(zbtest::SandboxPath("idle.log").c_str())));
    for (int i = 0; i < 100; ++i)
        DebugServiceLog(L"ShellIdleTickTest", __LINE__, ZBLOG_SERVICE, L"queued line %d", i);

    RecordedTick recorded;
    const unsigned long first = GetServiceLogLineNumber();
    recorded.tick.Tick();
    EXPECT_EQ(GetServiceLogLineNumber() - first, 80u);
    EXPECT_TRUE(AreLogMessagesQueued());
    recorded.now += 100;
    recorded.tick.Tick();
    EXPECT_EQ(GetServiceLogLineNumber() - first, 100u);
    EXPECT_FALSE(AreLogMessagesQueued());

    CloseServiceLogFile(true);
    DeconstructServiceLog();
}

}  // namespace
