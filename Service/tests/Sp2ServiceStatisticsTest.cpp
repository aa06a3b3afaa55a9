// Protocol-2 statistics: the read-all chain over the controller and its cameras, tables larger
// than one reply read whole, requests answered in parts or not at all, and the security level.

#include "Sp2ServiceTestSupport.h"

namespace sp2service {
namespace {

class Sp2ServiceStatisticsTest : public sp2test::Sp2ClockTest {
protected:
    std::vector<Bytes> StatFrames() { return CommandsAndPayloads(analyzer.TakeSent(), {0xB3}); }

    // An item reply of `count` value bytes counting up from `first`.
    static Bytes ItemReply(unsigned char deviceType, unsigned char deviceId, unsigned short first, int count,
                           int announced = -1)
    {
        Bytes payload{deviceType, deviceId, 0x31, static_cast<unsigned char>(first >> 8),
                      static_cast<unsigned char>(first), static_cast<unsigned char>(announced < 0 ? count : announced)};
        for (int i = 0; i < count; ++i)
            payload.push_back(static_cast<unsigned char>(i));
        return Frame(0xB3, payload);
    }

    std::string folder = InstallDataFiles();  // before the analyser reads it
    legacytest::LogLines log{ZBLOG_SERVICE};
    sp2test::RecordingAnalyzer analyzer;
};

TEST_F(Sp2ServiceStatisticsTest, ReadAllVisitsControllerThenCamerasInOrder)
{
    analyzer.SetModelNumber(0x60);  // model 153
    analyzer.TakeSent();
    analyzer.SendQueryStatsAll();
    std::vector<Bytes> sent = StatFrames();
    EXPECT_EQ((std::vector<Bytes>{{0xB3, 0x60, 0x00, 0x30}}), sent);
    analyzer.Feed(Frame(0xB3, {0x60, 0x00, 0x30, 0x00, 0x20}));
    EXPECT_EQ((std::vector<Bytes>{{0xB3, 0x60, 0x00, 0x31, 0x00, 0x00, 0x20}}), StatFrames());
    analyzer.Feed(ItemReply(0x60, 0x00, 0, 32));
    EXPECT_EQ((std::vector<Bytes>{{0xB3, 0x37, 0x01, 0x30}}), StatFrames());
    for (unsigned char camera : {0x01, 0x02, 0x04, 0x08}) {
        analyzer.Feed(Frame(0xB3, {0x37, camera, 0x30, 0x00, 0x10}));
        EXPECT_EQ((std::vector<Bytes>{{0xB3, 0x37, camera, 0x31, 0x00, 0x00, 0x10}}), StatFrames()) << int(camera);
        analyzer.Feed(ItemReply(0x37, camera, 0, 16));
        const std::vector<Bytes> next = StatFrames();
        if (camera != 0x08)
            EXPECT_EQ((std::vector<Bytes>{{0xB3, 0x37, static_cast<unsigned char>(camera << 1), 0x30}}), next);
        else
            EXPECT_TRUE(next.empty());
    }
    EXPECT_EQ(1u, LinesWith(log, ":  Stat - Power on hours: 66051").size()) << "bytes 0 1 2 3";
    EXPECT_EQ(1u, LinesWith(log, ":  Stat - Camera 3 lock losses: 1029").size()) << "bytes 4 5 of camera 8";
    EXPECT_EQ(5u, LinesWith(log, "Table size").size());
    int forwarded = 0;
    for (const Bytes& raw : analyzer.rawData)
        forwarded += raw.front() == 0xB3;
    EXPECT_EQ(10, forwarded) << "every reply reaches the clients";
}

TEST_F(Sp2ServiceStatisticsTest, LargeTableIsReadInSuccessiveRequestsAndDecodedWhole)
{
    analyzer.SetModelNumber(0x60);
    analyzer.SendQueryStatsAll();
    analyzer.TakeSent();
    analyzer.Feed(Frame(0xB3, {0x60, 0x00, 0x30, 0x01, 0x2C}));  // 300 bytes
    EXPECT_EQ((std::vector<Bytes>{{0xB3, 0x60, 0x00, 0x31, 0x00, 0x00, 249}}), StatFrames());
    analyzer.Feed(ItemReply(0x60, 0x00, 0, 200));
    analyzer.Feed(ItemReply(0x60, 0x00, 200, 49));
    EXPECT_EQ((std::vector<Bytes>{{0xB3, 0x60, 0x00, 0x31, 0x00, 249, 51}}), StatFrames());
    EXPECT_TRUE(LinesWith(log, "Stat - Power").empty()) << "nothing before the whole table is there";
    analyzer.Feed(ItemReply(0x60, 0x00, 249, 51));
    EXPECT_EQ((std::vector<Bytes>{{0xB3, 0x37, 0x01, 0x30}}), StatFrames());
    EXPECT_EQ(1u, LinesWith(log, ":  Stat - Power on hours: 66051").size());
    EXPECT_EQ(1u, LinesWith(log, ":  Stat - Firmware upgrades: 471670303").size()) << "bytes 28 to 31";
    EXPECT_EQ(1u, LinesWith(log, ":  Stat - Invalid Statistic 32").size()) << "the walk ends past the descriptions";
}

TEST_F(Sp2ServiceStatisticsTest, RequestsAnsweredInPartsOrUnasked)
{
    analyzer.SendQueryStatsItem(0x60, 0x00, 4, 8);
    analyzer.Feed(ItemReply(0x60, 0x00, 4, 4));
    EXPECT_TRUE(LinesWith(log, ":  Stat - ").empty());
    analyzer.Feed(ItemReply(0x60, 0x00, 8, 4));
    EXPECT_EQ((std::vector<std::string>{":  Stat - Power cycles: 66051", ":  Stat - Contacts reported: 66051"}),
              LinesWith(log, ":  Stat - "));

    analyzer.Feed(ItemReply(0x60, 0x00, 12, 4));
    EXPECT_EQ(1u, LinesWith(log, ":  Stat - Watchdog resets: 1").size()) << "decoded from its own first number";
    EXPECT_EQ(1u, LinesWith(log, ":  Stat - USB resets: 515").size());

    analyzer.Feed(ItemReply(0x60, 0x00, 0, 3, 200));  // announces more than it holds
    EXPECT_TRUE(LinesWith(log, "Power on hours").empty()) << "a value past the bytes is not read";
    analyzer.Feed(ItemReply(0x42, 0x00, 0, 4));
    EXPECT_EQ(4u, LinesWith(log, ":  Stat - ").size()) << "no table rule for the device type";
    EXPECT_FALSE(analyzer.rawData.empty());
}

TEST_F(Sp2ServiceStatisticsTest, SecurityLevelBytes)
{
    analyzer.SendSecurityLevel(1, 2, 3);
    analyzer.SetProtocol2ModelNumber(154);
    analyzer.SendSecurityLevel(1, 2, 3);
    EXPECT_EQ((std::vector<Bytes>{{0x86, 1, 2, 3}, {0x86, 1, 2}}), CommandsAndPayloads(analyzer.TakeSent(), {0x86}));
}

}  // namespace
}  // namespace sp2service
