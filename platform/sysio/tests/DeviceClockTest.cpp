#include <gtest/gtest.h>

#include <poll.h>

#include "IDeviceClock.h"
#include "ManualClock.h"
#include "PollableEvent.h"

namespace {

TEST(DeviceClock, TickCountIsTheLow32BitsOfTheMonotonicMilliseconds)
{
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock(clock);
    clock.Set((uint64_t{1} << 32) + 1500);
    EXPECT_EQ(TickCountMS(), 1500u);
    EXPECT_EQ(DeviceNowMs(), (uint64_t{1} << 32) + 1500);
}

TEST(DeviceClock, OverridesNestAndRestoreTheSystemClock)
{
    IDeviceClock& system = SystemDeviceClock();
    EXPECT_EQ(&DeviceClockSeam::Current(), &system);
    CManualClock outer;
    {
        DeviceClockSeam::CScopedOverride useOuter(outer);
        CManualClock inner;
        {
            DeviceClockSeam::CScopedOverride useInner(inner);
            EXPECT_EQ(&DeviceClockSeam::Current(), &inner);
        }
        EXPECT_EQ(&DeviceClockSeam::Current(), &outer);
    }
    EXPECT_EQ(&DeviceClockSeam::Current(), &system);
}

// The events a sleep watches: a real eventfd, a handle without descriptor and a null one.
class DeviceClockEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, m_event.Open());
        m_handle.descriptor = m_event.ReadDescriptor();
        m_handle.eventMask = POLLIN;
    }

    PollableEvent m_event;
    tagLINUX_EVENT_HANDLE m_handle;
    tagLINUX_EVENT_HANDLE m_unset;
    tagLINUX_EVENT_HANDLE* m_events[3] = {nullptr, &m_unset, &m_handle};
};

TEST_F(DeviceClockEvents, ManualSleepEndsAtOnceOnlyForAnEventSetAlready)
{
    CManualClock clock;
    EXPECT_FALSE(clock.SleepMsUnless(40, m_events, 3));
    EXPECT_EQ(40u, clock.NowMs());
    m_event.Set();
    EXPECT_TRUE(clock.SleepMsUnless(40, m_events, 3));
    EXPECT_EQ(40u, clock.NowMs());
    EXPECT_EQ(1, clock.Sleeps());
    EXPECT_EQ(0, m_handle.reportedEvents);
}

TEST_F(DeviceClockEvents, SystemSleepEndsWhenAnEventIsSet)
{
    IDeviceClock& clock = SystemDeviceClock();
    const uint64_t start = clock.NowMs();
    EXPECT_FALSE(clock.SleepMsUnless(20, m_events, 3));
    EXPECT_GE(clock.NowMs() - start, 20u);
    m_event.Set();
    EXPECT_TRUE(clock.SleepMsUnless(60000, m_events, 3));
    EXPECT_TRUE(IDeviceClock::WaitForAnyEvent(m_events, 3, 0));
    EXPECT_FALSE(IDeviceClock::WaitForAnyEvent(m_events, 2, 0));
}

}  // namespace
