// The HID device class over the fake hiddev backend: opening, rebuilding input reports from
// usage records, and sending output and feature reports.

#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>
#include <ostream>
#include <utility>
#include <vector>

#include "CHIDPort.h"
#include "FakeHiddevBackend.h"
#include "TestClocks.h"

using devtest::CFakeHiddevBackend;

namespace {

const char kHiddevPath[] = "/dev/usb/hiddev0";
constexpr int kEnd = -1;  // an end-of-report record in a record list

typedef std::vector<std::pair<int, int>> Records;  // (usage index or kEnd, value)
typedef std::vector<unsigned char> Bytes;

class HidPortTest : public testing::Test {
protected:
    // One input report (id 0) of `usages` usages whose current values are 1, 2, 3, ...
    void AddSingleReportDevice(int usages, int productId = 0x0001)
    {
        std::vector<int> values(static_cast<size_t>(usages));
        std::iota(values.begin(), values.end(), 1);
        hiddev.AddDevice(kHiddevPath, 1, 4, productId, {{0, {usages}, values}});
    }

    void Queue(int reportId, const Records& records)
    {
        std::vector<hiddev_usage_ref> refs;
        for (const auto& record : records) {
            hiddev_usage_ref ref{};
            ref.report_type = HID_REPORT_TYPE_INPUT;
            ref.report_id = static_cast<__u32>(reportId);
            ref.field_index = record.first == kEnd ? HID_FIELD_INDEX_NONE : 0;
            ref.usage_index = record.first == kEnd ? 0 : static_cast<__u32>(record.first);
            ref.value = record.second;
            refs.push_back(ref);
        }
        hiddev.QueueRecords(kHiddevPath, refs);
    }

    Bytes ReadAll(int size = 2048)
    {
        Bytes buffer(static_cast<size_t>(size));
        const int count = port.Read(buffer.data(), size);
        return Bytes(buffer.begin(), buffer.begin() + std::max(count, 0));
    }

    CManualClock clock;
    CFakeHiddevBackend hiddev{clock};
    CHIDPort port{hiddev, clock};
};

TEST_F(HidPortTest, OpenWaitsASecondSetsTheFlagsAndLearnsTheLargestInputReport)
{
    hiddev.AddDevice(kHiddevPath, 1, 4, 0x0001, {{1, {2}, {7, 8}}, {2, {3, 5}, {1, 2, 3, 4, 5}}});
    ASSERT_EQ(port.Open(kHiddevPath), 0);

    EXPECT_EQ(clock.NowMs(), 1000u);
    EXPECT_EQ(hiddev.Flags(kHiddevPath), HIDDEV_FLAG_UREF | HIDDEV_FLAG_REPORT);
    EXPECT_EQ(port.GetInputReportLength(), 5);
    EXPECT_EQ(port.GetProductID(), 1);

    // Report 1 delivered in part carries the values read at Open.
    Queue(1, {{1, 9}, {kEnd, 0}});
    EXPECT_EQ(ReadAll(), (Bytes{1, 7, 9}));
}

TEST_F(HidPortTest, OpenFailuresReturnTheErrorAndLeaveThePortClosed)
{
    struct Case {
        int openError;
        int infoError;
        int expected;
    } cases[] = {{ENOENT, 0, ENOENT}, {EACCES, 0, EACCES}, {0, EIO, EIO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        AddSingleReportDevice(4);
        hiddev.FailOpen(kHiddevPath, c.openError, c.infoError);
        EXPECT_EQ(port.Open(kHiddevPath), c.expected);
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.GetDescriptor(), -1);
    }
    EXPECT_EQ(port.Open("/dev/usb/hiddev9"), ENOENT);
}

TEST_F(HidPortTest, ADeviceWithoutInputReportsOpensAndDeliversNothing)
{
    hiddev.AddDevice(kHiddevPath, 1, 4, 0x0001, {});
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    EXPECT_EQ(port.GetInputReportLength(), 0);
    Queue(0, {{0, 5}, {kEnd, 0}});
    EXPECT_TRUE(ReadAll().empty());
    EXPECT_TRUE(ReadAll().empty());
}

struct RebuildCase {
    const char* name;
    std::vector<std::pair<Records, Bytes>> reads;  // records queued before each read, bytes read
};

void PrintTo(const RebuildCase& c, std::ostream* os)
{
    *os << c.name;
}


class HidReportRebuilding : public HidPortTest, public testing::WithParamInterface<RebuildCase> {};

TEST_P(HidReportRebuilding, DeliversEachReportOnceWithCachedValuesForUsagesNotReceived)
{
    AddSingleReportDevice(4);  // current values 1, 2, 3, 4
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    for (const auto& read : GetParam().reads) {
        if (!read.first.empty())
            Queue(0, read.first);
        EXPECT_EQ(ReadAll(), read.second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hid, HidReportRebuilding,
    testing::Values(
        RebuildCase{"CompleteReportThenEndMarkCopiesOnce",
                    {{{{0, 10}, {1, 11}, {2, 12}, {3, 13}, {kEnd, 0}}, {0, 10, 11, 12, 13}}, {{}, {}}}},
        RebuildCase{"PartialReportCompletedFromCachedValues", {{{{1, 20}, {kEnd, 0}}, {0, 1, 20, 3, 4}}}},
        RebuildCase{"RepeatedUsageCopiesAndStartsTheNextReport",
                    {{{{0, 5}, {1, 6}, {0, 7}, {kEnd, 0}}, {0, 5, 6, 3, 4}}, {{}, {0, 7, 6, 3, 4}}, {{}, {}}}},
        RebuildCase{"PartialReportWithoutEndMarkDeliveredOnceWhenQuiet",
                    {{{{2, 9}}, {}}, {{}, {0, 1, 2, 9, 4}}, {{}, {}}}},
        RebuildCase{"SeveralReportsInOneRead",
                    {{{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {kEnd, 0}, {3, 8}, {kEnd, 0}}, {0, 1, 2, 3, 4, 0, 1, 2, 3, 8}}}},
        RebuildCase{"ValuesKeepTheirLowByte", {{{{0, 0x1FF}, {kEnd, 0}}, {0, 0xFF, 2, 3, 4}}}},
        RebuildCase{"RecordsOutsideTheLayoutAreIgnored", {{{{4, 9}, {900, 9}, {kEnd, 0}}, {0, 1, 2, 3, 4}}}}),
    [](const testing::TestParamInfo<RebuildCase>& info) { return info.param.name; });

TEST_F(HidPortTest, RecordsOfAnUnknownReportIdAreIgnored)
{
    AddSingleReportDevice(2);
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    Queue(7, {{0, 1}, {1, 2}});
    Queue(0, {{0, 5}, {1, 6}});
    EXPECT_EQ(ReadAll(), (Bytes{0, 5, 6}));
}

TEST_F(HidPortTest, ReportsBeyondTheBufferWaitForTheNextRead)
{
    AddSingleReportDevice(4);  // 5 bytes a report
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    Queue(0, {{0, 1}, {kEnd, 0}, {0, 2}, {kEnd, 0}, {0, 3}, {kEnd, 0}});

    EXPECT_EQ(ReadAll(12), (Bytes{0, 1, 2, 3, 4, 0, 2, 2, 3, 4}));
    EXPECT_TRUE(port.HasPendingUsages());
    EXPECT_EQ(ReadAll(12), (Bytes{0, 3, 2, 3, 4}));
    EXPECT_FALSE(port.HasPendingUsages());
    EXPECT_TRUE(ReadAll(12).empty());
}

TEST_F(HidPortTest, AReportLargerThanTheWholeBufferIsDropped)
{
    AddSingleReportDevice(4);
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    Queue(0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {kEnd, 0}});
    EXPECT_TRUE(ReadAll(3).empty());
    EXPECT_FALSE(port.HasPendingUsages());
    Queue(0, {{0, 9}, {kEnd, 0}});
    EXPECT_EQ(ReadAll(), (Bytes{0, 9, 1, 1, 4}));
}

TEST_F(HidPortTest, TheDongleLosesTheLastTwoBytesOfEachReport)
{
    AddSingleReportDevice(4, CHIDPort::kDongleProductId);
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    Queue(0, {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {kEnd, 0}});
    EXPECT_EQ(ReadAll(), (Bytes{0, 10, 11}));
}

TEST_F(HidPortTest, AFailingReadMarksTheDeviceGone)
{
    AddSingleReportDevice(2);
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    EXPECT_TRUE(ReadAll().empty());
    EXPECT_FALSE(port.IsDeviceGone());
    hiddev.Unplug(kHiddevPath);
    EXPECT_TRUE(ReadAll().empty());
    EXPECT_TRUE(port.IsDeviceGone());
}

TEST_F(HidPortTest, WritesSetOneUsagePerByteThenSendTheReport)
{
    AddSingleReportDevice(4);
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    const unsigned char output[] = {3, 0x10, 0x20, 0x30};
    const unsigned char feature[] = {5, 0x44};
    const unsigned char idOnly[] = {6};

    EXPECT_EQ(port.Write(output, 4), 0);
    EXPECT_TRUE(port.SetFeatureReport(feature, 2));
    EXPECT_EQ(port.Write(idOnly, 1), 0);

    const auto sent = hiddev.Sent(kHiddevPath);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].type, static_cast<unsigned>(HID_REPORT_TYPE_OUTPUT));
    EXPECT_EQ(sent[0].id, 3);
    EXPECT_EQ(sent[0].values, (std::vector<int>{0x10, 0x20, 0x30}));
    EXPECT_EQ(sent[1].type, static_cast<unsigned>(HID_REPORT_TYPE_FEATURE));
    EXPECT_EQ(sent[1].id, 5);
    EXPECT_EQ(sent[1].values, (std::vector<int>{0x44}));
    EXPECT_EQ(sent[2].id, 6);
    EXPECT_TRUE(sent[2].values.empty());
}

TEST_F(HidPortTest, AReportWithMoreUsagesThanTheRecordsHoldIsNotSent)
{
    AddSingleReportDevice(4);
    ASSERT_EQ(port.Open(kHiddevPath), 0);
    std::vector<unsigned char> large(CHIDPort::kMaxUsages + 2, 0x11);
    std::vector<unsigned char> largest(CHIDPort::kMaxUsages + 1, 0x22);

    EXPECT_EQ(port.Write(large.data(), static_cast<int>(large.size())), -1);
    EXPECT_FALSE(port.SetFeatureReport(large.data(), static_cast<int>(large.size())));
    EXPECT_TRUE(hiddev.Sent(kHiddevPath).empty());
    EXPECT_EQ(port.Write(largest.data(), static_cast<int>(largest.size())), 0);
    ASSERT_EQ(hiddev.Sent(kHiddevPath).size(), 1u);
    EXPECT_EQ(hiddev.Sent(kHiddevPath)[0].values.size(), static_cast<size_t>(CHIDPort::kMaxUsages));
}

}  // namespace
