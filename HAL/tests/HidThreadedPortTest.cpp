// The threaded HID port over the fake hiddev backend: reports to packets on the I/O thread,
// spaced writes, and a device that goes away.

#include <gtest/gtest.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "CThreadedHIDPort.h"
#include "DeviceTestSupport.h"
#include "Eventually.h"
#include "FakeHiddevBackend.h"
#include "FastForwardClock.h"

using devtest::CFakeHiddevBackend;
using devtest::NewPacket;
using devtest::WaitForPackets;

namespace {

const char kThreadedHiddevPath[] = "/dev/usb/hiddev1";
constexpr int kHidWaitMs = 10000;

typedef std::vector<unsigned char> Bytes;

class HidThreadedPortTest : public testing::Test {
protected:
    void AddDevice(int usages, int productId = 0x0001)
    {
        hiddev.AddDevice(kThreadedHiddevPath, 2, 7, productId,
                         {{0, {usages}, std::vector<int>(static_cast<size_t>(usages), 0)}});
    }

    // One whole report: usage i has the value base + i, then the end mark.
    void QueueReport(int usages, int base)
    {
        std::vector<std::pair<int, int>> values;
        for (int i = 0; i < usages; ++i)
            values.emplace_back(i, base + i);
        hiddev.QueueUsages(kThreadedHiddevPath, 0, values);
    }

    static Bytes Report(int bytes, int base)
    {
        Bytes report{0};
        for (int i = 0; i + 1 < bytes; ++i)
            report.push_back(static_cast<unsigned char>(base + i));
        return report;
    }


    devtest::CFastForwardClock clock;
    CFakeHiddevBackend hiddev{clock};
    CThreadedHIDPort port{hiddev, clock};
};

TEST_F(HidThreadedPortTest, AReportOf64UsagesArrivesAsOne65BytePacket)
{
    AddDevice(64);
    ASSERT_EQ(port.Open(kThreadedHiddevPath), 0);
    QueueReport(64, 1);

    const auto packets = WaitForPackets(port, 1, kHidWaitMs);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], Report(65, 1));
    // The end-of-report record copies nothing more.
    EXPECT_TRUE(WaitForPackets(port, 1, 200).empty());
}

TEST_F(HidThreadedPortTest, TheDongleProductShortensEachPacket)
{
    AddDevice(64, CHIDPort::kDongleProductId);
    ASSERT_EQ(port.Open(kThreadedHiddevPath), 0);
    QueueReport(64, 1);

    const auto packets = WaitForPackets(port, 1, kHidWaitMs);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], Report(63, 1));
}

TEST_F(HidThreadedPortTest, ReportsBeyondOneReadBufferAllArriveInOrder)
{
    constexpr int kReports = 40;  // 40 × 65 bytes: more than one 2048-byte read
    AddDevice(64);
    ASSERT_EQ(port.Open(kThreadedHiddevPath), 0);
    std::vector<hiddev_usage_ref> records;
    for (int r = 0; r < kReports; ++r) {
        for (int i = 0; i <= 64; ++i) {
            hiddev_usage_ref record{};
            record.report_type = HID_REPORT_TYPE_INPUT;
            record.field_index = i < 64 ? 0 : HID_FIELD_INDEX_NONE;
            record.usage_index = static_cast<__u32>(i < 64 ? i : 0);
            record.value = r;
            records.push_back(record);
        }
    }
    hiddev.QueueRecords(kThreadedHiddevPath, records);

    const auto packets = WaitForPackets(port, kReports, kHidWaitMs);
    ASSERT_EQ(packets.size(), static_cast<size_t>(kReports));
    for (int r = 0; r < kReports; ++r) {
        ASSERT_EQ(packets[r].size(), 65u);
        EXPECT_EQ(packets[r][1], r);
        EXPECT_EQ(packets[r][64], r);
    }
}

TEST_F(HidThreadedPortTest, WritesAreAtLeast10MillisecondsApart)
{
    AddDevice(8);
    ASSERT_EQ(port.Open(kThreadedHiddevPath), 0);
    port.Write(NewPacket({4, 1, 2}));
    ASSERT_TRUE(hiddev.WaitForSent(kThreadedHiddevPath, 1, kHidWaitMs));
    port.Write(NewPacket({4, 3}));
    port.Write(NewPacket({5, 9}, true));
    ASSERT_TRUE(hiddev.WaitForSent(kThreadedHiddevPath, 3, kHidWaitMs));

    const auto sent = hiddev.Sent(kThreadedHiddevPath);
    EXPECT_GE(sent[1].timeMs - sent[0].timeMs, 10u);
    EXPECT_GE(sent[2].timeMs - sent[1].timeMs, 10u);
    EXPECT_EQ(sent[0].type, static_cast<unsigned>(HID_REPORT_TYPE_OUTPUT));
    EXPECT_EQ(sent[0].values, (std::vector<int>{1, 2}));
    EXPECT_EQ(sent[2].type, static_cast<unsigned>(HID_REPORT_TYPE_FEATURE));
    EXPECT_EQ(sent[2].id, 5);
}

TEST_F(HidThreadedPortTest, ADeviceThatGoesAwayEndsTheThreadWithoutSpinning)
{
    AddDevice(8);
    ASSERT_EQ(port.Open(kThreadedHiddevPath), 0);
    ASSERT_TRUE(port.IsOpen());
    hiddev.Unplug(kThreadedHiddevPath);

    EXPECT_TRUE(zbtest::Eventually([&] { return !port.IsThreadRunning(); }, kHidWaitMs));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_LT(hiddev.Reads(kThreadedHiddevPath), 5);
}

TEST_F(HidThreadedPortTest, AFailedOpenReturnsTheErrorAndLeavesNoThread)
{
    AddDevice(8);
    hiddev.FailOpen(kThreadedHiddevPath, EACCES);
    EXPECT_EQ(port.Open(kThreadedHiddevPath), EACCES);
    EXPECT_FALSE(port.IsThreadRunning());
    EXPECT_FALSE(port.IsOpen());
    // The port can be opened again once the device lets it.
    EXPECT_EQ(port.Open(kThreadedHiddevPath), 0);
    EXPECT_TRUE(port.IsThreadRunning());
    port.Close();
    EXPECT_FALSE(port.IsThreadRunning());
}

}  // namespace
