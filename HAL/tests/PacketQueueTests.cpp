#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CThreadBase.h"
#include "CTwoThreadIOQueue.h"
#include "CWaitEvent.h"
#include "CZBIOPacket.h"
#include "TestClocks.h"

namespace {

std::vector<unsigned char> PacketBytes(const CZBIOPacket& packet)
{
    const unsigned char* data = packet.GetDataWithReportID();
    return data ? std::vector<unsigned char>(data, data + packet.GetDataSizeWithReportID())
                : std::vector<unsigned char>();
}

CZBIOPacket* OneBytePacket(unsigned char id)
{
    auto* packet = new CZBIOPacket;
    packet->FillData(false, true, 1, id);
    return packet;
}

bool IsSet(tagLINUX_EVENT_HANDLE* event)
{
    return CThreadBase::WaitForEvents(&event, 1, 0) == 0;
}

// Counts the packets destroyed, to see who deletes what.
struct CountedPacket : CZBIOPacket {
    explicit CountedPacket(int* destroyed) : destroyed(destroyed) {}
    ~CountedPacket() override { ++*destroyed; }
    int* destroyed;
};

}  // namespace

TEST(ZBIOPacket, FillDataKeepsOrPrependsTheReportId)
{
    unsigned char data[] = {7, 1, 2, 3, 4};
    struct Case {
        bool hasReportId;
        bool feature;
        std::vector<unsigned char> expected;
    } cases[] = {
        {false, false, {0, 7, 1, 2, 3, 4}},
        {true, true, {7, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        CZBIOPacket packet;
        packet.FillData(data, 5, c.hasReportId, c.feature);
        EXPECT_EQ(PacketBytes(packet), c.expected);
        EXPECT_EQ(packet.m_bFeatureReport, c.feature);
        EXPECT_EQ(packet.GetReportID(), c.expected[0]);
        EXPECT_EQ(packet.GetDataSizeWithoutReportID(), static_cast<int>(c.expected.size()) - 1);
        EXPECT_EQ(packet.GetDataWithoutReportID(), packet.GetDataWithReportID() + 1);
    }
}

TEST(ZBIOPacket, FillDataFromValuesStoresLowBytesAfterTheFlagsInTheirOrder)
{
    CZBIOPacket feature;
    feature.FillData(true, true, 2, 0x03, 0x1FF);
    EXPECT_EQ(PacketBytes(feature), (std::vector<unsigned char>{0x03, 0xFF}));
    EXPECT_TRUE(feature.m_bFeatureReport);

    CZBIOPacket plain;
    plain.FillData(false, false, 7, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(PacketBytes(plain), (std::vector<unsigned char>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(plain.m_bFeatureReport);

    // Refilling replaces the buffer and the flag.
    plain.FillData(true, true, 1, 9);
    EXPECT_EQ(PacketBytes(plain), (std::vector<unsigned char>{9}));
    EXPECT_TRUE(plain.m_bFeatureReport);
}

TEST(ZBIOPacket, EmptyPacketHasNoDataAndIgnoresSetReportId)
{
    CZBIOPacket packet;
    packet.SetReportID(5);
    EXPECT_EQ(packet.GetReportID(), 0);
    EXPECT_EQ(packet.GetDataWithReportID(), nullptr);
    EXPECT_EQ(packet.GetDataWithoutReportID(), nullptr);
    EXPECT_EQ(packet.GetDataSizeWithReportID(), 0);
    EXPECT_EQ(packet.GetDataSizeWithoutReportID(), -1);
    EXPECT_FALSE(packet.m_bFeatureReport);
}

TEST(TwoThreadIOQueue, ReadReturnsOldestFirstAndTheEventStaysSetUntilAReadFindsNothing)
{
    CTwoThreadIOQueue queue;
    EXPECT_EQ(queue.Read(), nullptr);
    EXPECT_FALSE(IsSet(queue.GetReadEvent()));

    for (unsigned char id = 1; id <= 3; ++id)
        queue.FillReadQueue(OneBytePacket(id));
    EXPECT_TRUE(IsSet(queue.GetReadEvent()));
    for (unsigned char id = 1; id <= 3; ++id) {
        std::unique_ptr<CZBIOPacket> packet(queue.Read());
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(packet->GetReportID(), id);
        // A reader that stops halfway is woken again for the rest.
        EXPECT_TRUE(IsSet(queue.GetReadEvent())) << "after packet " << int(id);
    }
    EXPECT_EQ(queue.Read(), nullptr);
    EXPECT_FALSE(IsSet(queue.GetReadEvent()));

    // A packet queued after the reader found the queue empty sets the event again.
    queue.FillReadQueue(OneBytePacket(4));
    EXPECT_TRUE(IsSet(queue.GetReadEvent()));
    std::unique_ptr<CZBIOPacket> last(queue.Read());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetReportID(), 4);
}

TEST(TwoThreadIOQueue, DiscardingTheReadQueueResetsTheEvent)
{
    CTwoThreadIOQueue queue;
    queue.FillReadQueue(OneBytePacket(1));
    queue.FillReadQueue(OneBytePacket(2));
    queue.DiscardReadQueue();
    EXPECT_FALSE(IsSet(queue.GetReadEvent()));
    EXPECT_EQ(queue.Read(), nullptr);
    queue.FillReadQueue(OneBytePacket(3));
    EXPECT_TRUE(IsSet(queue.GetReadEvent()));
}

TEST(TwoThreadIOQueue, WriteSideHandsPacketsOverOneAtATime)
{
    CTwoThreadIOQueue queue;
    EXPECT_FALSE(queue.HasPacketsToWrite());
    queue.Write(OneBytePacket(1));
    queue.Write(OneBytePacket(2));
    EXPECT_TRUE(queue.HasPacketsToWrite());
    EXPECT_TRUE(IsSet(queue.GetWriteEvent()));

    std::unique_ptr<CZBIOPacket> first(queue.EmptyWriteQueue());
    EXPECT_EQ(first->GetReportID(), 1);
    EXPECT_FALSE(IsSet(queue.GetWriteEvent()));
    EXPECT_TRUE(queue.HasPacketsToWrite());

    queue.Write(OneBytePacket(3));
    queue.ClearWriteEvent();
    EXPECT_FALSE(IsSet(queue.GetWriteEvent()));
    std::unique_ptr<CZBIOPacket> second(queue.EmptyWriteQueue());
    std::unique_ptr<CZBIOPacket> third(queue.EmptyWriteQueue());
    EXPECT_EQ(second->GetReportID(), 2);
    EXPECT_EQ(third->GetReportID(), 3);
    EXPECT_EQ(queue.EmptyWriteQueue(), nullptr);
}

TEST(TwoThreadIOQueue, FlushWaitsUpTo64ChecksTenMillisecondsApart)
{
    CManualClock clock;
    CTwoThreadIOQueue queue(clock);
    EXPECT_TRUE(queue.Flush());
    EXPECT_EQ(clock.Sleeps(), 0);

    queue.Write(OneBytePacket(1));
    EXPECT_FALSE(queue.Flush());
    EXPECT_EQ(clock.Sleeps(), 64);
    EXPECT_EQ(clock.NowMs(), 640u);
    EXPECT_TRUE(queue.HasPacketsToWrite());
}

TEST(TwoThreadIOQueue, FlushReturnsOnceTheConsumerDrainedTheQueue)
{
    CTwoThreadIOQueue queue;
    for (unsigned char id = 0; id < 5; ++id)
        queue.Write(OneBytePacket(id));
    std::thread consumer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        while (std::unique_ptr<CZBIOPacket> packet{queue.EmptyWriteQueue()}) {
        }
    });
    EXPECT_TRUE(queue.Flush());
    consumer.join();
}

TEST(TwoThreadIOQueue, DestructionDeletesPacketsLeftInBothQueues)
{
    int destroyed = 0;
    {
        CTwoThreadIOQueue queue;
        queue.FillReadQueue(new CountedPacket(&destroyed));
        queue.FillReadQueue(new CountedPacket(&destroyed));
        queue.Write(new CountedPacket(&destroyed));
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(TwoThreadIOQueue, DeviceFloodKeepsTheNewestInputUpToTheCap)
{
    // Numbered packets that count their destruction.
    struct NumberedPacket : CountedPacket {
        NumberedPacket(int* destroyed, size_t number) : CountedPacket(destroyed), number(number) {}
        size_t number;
    };
    constexpr size_t cap = CTwoThreadIOQueue::kReadQueueCap;
    int destroyed = 0;
    CTwoThreadIOQueue queue;
    for (size_t n = 0; n < 3 * cap; ++n) {
        queue.FillReadQueue(new NumberedPacket(&destroyed, n));
        ASSERT_EQ(static_cast<size_t>(destroyed), n < cap ? 0 : n + 1 - cap) << "held past the cap at " << n;
    }
    EXPECT_EQ(queue.DroppedReadPackets(), 2 * cap);
    for (size_t n = 2 * cap; n < 3 * cap; ++n) {
        std::unique_ptr<CZBIOPacket> packet(queue.Read());
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(static_cast<NumberedPacket*>(packet.get())->number, n);
    }
    EXPECT_EQ(queue.Read(), nullptr);
}

TEST(TwoThreadIOQueue, ConsumerThatDrainsUntilNullLosesNoPacket)
{
    CTwoThreadIOQueue queue;
    constexpr int kPackets = 2000;
    std::thread producer([&] {
        for (int i = 0; i < kPackets; ++i) {
            auto* packet = new CZBIOPacket;
            packet->FillData(false, true, 2, i & 0xFF, i >> 8);
            queue.FillReadQueue(packet);
        }
    });
    std::vector<int> received;
    tagLINUX_EVENT_HANDLE* readEvent = queue.GetReadEvent();
    while (received.size() < kPackets && CThreadBase::WaitForEvents(&readEvent, 1, 2000) == 0) {
        while (std::unique_ptr<CZBIOPacket> packet{queue.Read()}) {
            const unsigned char* data = packet->GetDataWithReportID();
            received.push_back(data[0] | (data[1] << 8));
        }
    }
    producer.join();
    std::vector<int> expected(kPackets);
    for (int i = 0; i < kPackets; ++i)
        expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(received, expected);
}

namespace {

// What a data thread has taken so far, for the threads that feed it to wait on.
class TakenSoFar {
public:
    void Add(int packet)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_packets.push_back(packet);
        m_changed.notify_all();
    }
    void AddWork()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_work;
        m_changed.notify_all();
    }
    bool WaitForPackets(size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_packets.size() >= count; });
    }
    bool WaitForWork(int count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_work >= count; });
    }
    std::vector<int> Packets()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_packets;
    }
    int Work()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_work;
    }

private:
    std::mutex m_lock;  // guards the two counts below
    std::condition_variable m_changed;
    std::vector<int> m_packets;
    int m_work = 0;
};

}  // namespace

// The board's data thread waits on its stop event, its work event and the read event, and takes
// packets until it finds none. A packet queued as it goes back to sleep must still wake it: the
// producer queues the next batch only once the last one was taken, which lands its packets in
// that window again and again, while other work keeps coming.
TEST(TwoThreadIOQueue, DataThreadTakesEveryPacketInOrderAndStillWakesForItsOtherWork)
{
    constexpr int kPackets = 3000;
    constexpr int kWork = 50;
    for (int batch : {1, 2, 7}) {
        SCOPED_TRACE(batch);
        CTwoThreadIOQueue queue;
        CWaitEvent stop(false);
        CWaitEvent work(false);
        TakenSoFar taken;
        std::atomic<bool> timedOut{false};
        std::thread dataThread([&] {
            tagLINUX_EVENT_HANDLE* handles[] = {stop.GetNativeEvent(), work.GetNativeEvent(), queue.GetReadEvent()};
            for (;;) {
                const int index = CThreadBase::WaitForEvents(handles, 3, 10000);
                if (index == 1) {
                    work.Reset();
                    taken.AddWork();
                } else if (index == 2) {
                    while (std::unique_ptr<CZBIOPacket> packet{queue.Read()}) {
                        const unsigned char* data = packet->GetDataWithReportID();
                        taken.Add(data[0] | (data[1] << 8));
                    }
                } else {
                    timedOut = index != 0;
                    return;
                }
            }
        });
        std::thread worker([&] {
            for (int n = 1; n <= kWork && !timedOut; ++n) {
                work.Set();
                taken.WaitForWork(n);
            }
        });
        for (int i = 0; i < kPackets; ++i) {
            auto* packet = new CZBIOPacket;
            packet->FillData(false, true, 2, i & 0xFF, i >> 8);
            queue.FillReadQueue(packet);
            if ((i + 1) % batch == 0 && !taken.WaitForPackets(static_cast<size_t>(i + 1)))
                break;
        }
        taken.WaitForPackets(kPackets);
        worker.join();
        stop.Set();
        dataThread.join();

        EXPECT_FALSE(timedOut) << "a wake-up was lost";
        std::vector<int> expected(kPackets);
        for (int i = 0; i < kPackets; ++i)
            expected[static_cast<size_t>(i)] = i;
        EXPECT_EQ(taken.Packets(), expected);
        EXPECT_EQ(taken.Work(), kWork);
        EXPECT_EQ(queue.Read(), nullptr);
        EXPECT_FALSE(IsSet(queue.GetReadEvent())) << "the read that finds nothing clears the signal";
    }
}
