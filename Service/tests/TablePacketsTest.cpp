// The table analyser: packets cut from the byte stream wherever the reads split it, contacts
// decoded field by field, false starts, the board taking a point itself, and the alive verdict.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "CContactPoint.h"
#include "CZENTATableStreamAnalyser.h"

namespace {

using TableBytes = std::vector<unsigned char>;

struct TableRecord {
    uint32_t id;
    uint16_t x;
    uint16_t y;
    int16_t vx = 0;
    int16_t vy = 0;
    uint16_t w = 0;
    uint16_t h = 0;
    uint8_t f = 0;
    uint8_t r = 0;
    int16_t a = 0;
    uint16_t pw = 0;
    uint16_t ph = 0;
};

void Put16(TableBytes& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(TableBytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

TableBytes Packet(const std::vector<TableRecord>& records, uint32_t tick = 1000)
{
    TableBytes out = {0x04, 0x0E};
    Put16(out, static_cast<unsigned>(records.size()));
    Put32(out, tick);
    Put32(out, 0xDEADBEEF);
    for (const TableRecord& r : records) {
        Put32(out, r.id);
        Put16(out, r.x);
        Put16(out, r.y);
        Put16(out, static_cast<uint16_t>(r.vx));
        Put16(out, static_cast<uint16_t>(r.vy));
        Put16(out, r.w);
        Put16(out, r.h);
        out.push_back(r.f);
        out.push_back(r.r);
        Put16(out, static_cast<uint16_t>(r.a));
        Put16(out, r.pw);
        Put16(out, r.ph);
    }
    out.insert(out.end(), 9, 0x55);
    return out;
}

TableBytes JoinPackets(std::initializer_list<TableBytes> parts)
{
    TableBytes out;
    for (const TableBytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

class RecordingTable : public CZENTATableStreamAnalyser {
public:
    std::vector<std::vector<CContactPoint>> lists;
    std::vector<std::pair<long, long>> preprocessed;
    bool takePoints = false;
    size_t rawPackets = 0;

    void Feed(const TableBytes& bytes)
    {
        DataIn(bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
    std::vector<int> Ids(size_t list) const
    {
        std::vector<int> ids;
        for (const CContactPoint& point : lists.at(list))
            ids.push_back(point.Id());
        return ids;
    }

    bool PreprocessXY(unsigned char code, long x, long y) override
    {
        EXPECT_EQ(17, code);
        preprocessed.emplace_back(x, y);
        return takePoints;
    }
    void OnXYMessageList(std::vector<CContactPoint>& contacts,
                         std::vector<std::vector<std::pair<double, double>>>* cameras) override
    {
        EXPECT_EQ(nullptr, cameras);
        lists.push_back(contacts);
    }
    void OnRawPacket(unsigned char*, unsigned int, bool incoming, bool verboseOnly) override
    {
        EXPECT_TRUE(incoming);
        EXPECT_FALSE(verboseOnly);
        ++rawPackets;
    }
};

TEST(TablePackets, EachRecordBecomesAContactWithItsMeasuresInOrder)
{
    RecordingTable table;
    TableRecord first{7, 1000, 2000, -5, 6, 30, 40, 200, 9, -300, 50, 60};
    TableRecord second{0x80000001u, 65535, 0};
    table.Feed(Packet({first, second}, 123456));
    EXPECT_TRUE(table.ProcessDataTable());

    ASSERT_EQ(1u, table.lists.size());
    ASSERT_EQ(2u, table.lists[0].size());
    unsigned long time = 0;
    int id = 0;
    float m[10];
    table.lists[0][0].GetPointData(time, id, m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
    EXPECT_EQ(123456u, time);
    EXPECT_EQ(7, id);
    // x, y, vx, vy, w, h, a, f, pw, ph
    const float expected[10] = {1000, 2000, -5, 6, 30, 40, -300, 200, 50, 60};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], m[i]) << "measure " << i + 1;
    EXPECT_EQ(static_cast<int>(0x80000001u), table.lists[0][1].Id());
    EXPECT_EQ(65535.0f, table.lists[0][1].X());
    EXPECT_TRUE(table.GetContactsPresent());
    // The board is offered the last record's position.
    EXPECT_EQ((std::vector<std::pair<long, long>>{{65535, 0}}), table.preprocessed);
}

TEST(TablePackets, PacketsAreFoundWhereverTheReadsCutTheStream)
{
    const TableBytes one = Packet({{1, 10, 10}});
    const TableBytes two = Packet({{2, 20, 20}, {3, 30, 30}});
    TableBytes falseStart = {0x04, 0x0E, 0x00, 0x01};  // announces 256 records
    falseStart.insert(falseStart.end(), 8, 0);
    const struct {
        const char* name;
        std::vector<TableBytes> reads;
        std::vector<std::vector<int>> lists;
        size_t leftQueued;
    } cases[] = {
        {"one packet, one read", {one}, {{1}}, 0},
        {"two packets in one read", {JoinPackets({one, two})}, {{1}, {2, 3}}, 0},
        {"noise before the start is skipped", {JoinPackets({{1, 2, 3, 0x04, 9}, one})}, {{1}}, 0},
        {"a packet over three reads", {TableBytes(one.begin(), one.begin() + 5), TableBytes(one.begin() + 5, one.begin() + 20),
                                       TableBytes(one.begin() + 20, one.end())},
         {{1}},
         0},
        {"a packet not whole yet waits", {JoinPackets({one, TableBytes(two.begin(), two.end() - 1)})}, {{1}}, two.size() - 1},
        {"a count above 255 is a false start", {JoinPackets({falseStart, two})}, {{2, 3}}, 0},
        {"a packet without contacts ends them", {Packet({})}, {{}}, 0},
        {"fewer than 12 bytes wait", {TableBytes(one.begin(), one.begin() + 11)}, {}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTable table;
        for (const TableBytes& read : c.reads) {
            table.Feed(read);
            table.ProcessDataTable();
        }
        ASSERT_EQ(c.lists.size(), table.lists.size());
        for (size_t i = 0; i < c.lists.size(); ++i)
            EXPECT_EQ(c.lists[i], table.Ids(i));
        EXPECT_EQ(c.lists.size(), table.rawPackets);
        EXPECT_EQ(c.leftQueued, table.QueuedBytes());
    }
}

TEST(TablePackets, APointTheBoardTakesSendsNoList)
{
    RecordingTable table;
    table.takePoints = true;
    table.Feed(Packet({{1, 100, 200}, {2, 300, 400}}));
    table.ProcessDataTable();
    EXPECT_TRUE(table.lists.empty());
    EXPECT_EQ((std::vector<std::pair<long, long>>{{300, 400}}), table.preprocessed);

    // A packet without contacts is never offered: it ends the contacts.
    table.Feed(Packet({}));
    table.ProcessDataTable();
    ASSERT_EQ(1u, table.lists.size());
    EXPECT_TRUE(table.lists[0].empty());
    EXPECT_EQ(1u, table.preprocessed.size());
    EXPECT_FALSE(table.GetContactsPresent());
}

TEST(TablePackets, OnlyAPacketInThisCallOrTheLastKeepsTheDataAlive)
{
    RecordingTable table;
    // A new analyser has missed nothing yet.
    EXPECT_TRUE(table.ProcessDataTable());
    EXPECT_FALSE(table.ProcessDataTable());
    table.Feed(Packet({{1, 1, 1}}));
    EXPECT_TRUE(table.ProcessDataTable());
    EXPECT_EQ(1, table.GetMissedGrabs());
    std::string verdicts;
    for (int i = 0; i < 100; ++i)
        verdicts += table.ProcessDataTable() ? 'T' : 'F';
    // The count of empty calls stops at its limit instead of starting again.
    EXPECT_EQ(std::string(100, 'F'), verdicts);
    EXPECT_EQ(CZENTATableStreamAnalyser::kMaxMissedGrabs, table.GetMissedGrabs());
    table.Feed(Packet({}));
    EXPECT_TRUE(table.ProcessDataTable());
}

TEST(TablePackets, RandomStreamsAreReadWithinTheirBytes)
{
    std::mt19937 random(31);
    for (int run = 0; run < 200; ++run) {
        RecordingTable table;
        for (int read = 0; read < 20; ++read) {
            TableBytes bytes(random() % 300);
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(random());
            // Plant packet starts with random counts now and then.
            if (bytes.size() > 4 && random() % 2) {
                bytes[0] = 0x04;
                bytes[1] = 0x0E;
                bytes[3] = random() % 3 == 0 ? static_cast<unsigned char>(random()) : 0;
            }
            table.Feed(bytes);
            table.ProcessDataTable();
        }
        for (const auto& list : table.lists)
            EXPECT_LE(list.size(), CZENTATableStreamAnalyser::kMaxContacts);
        EXPECT_LT(table.QueuedBytes(), 12u + 24u * 255u + 9u);
    }
}

}  // namespace
