// The simulated table controller's answers: bezel profiles, transfer memory blocks and device data
// packets that the table's maths read back.

#include "TableAnswers.h"

#include "ControllerSimulator.h"
#include "Sp2Codec.h"
#include "TableModelSupport.h"

#include "TableCalibration/TableDevicePacket.h"
#include "TableCalibration/TableGeometry.h"
#include "TableCalibration/TableTriangulation.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace zbtest;
using Bytes = std::vector<uint8_t>;

Bytes onlyPayload(const std::vector<SimulatorReply>& replies, uint8_t command)
{
    EXPECT_EQ(replies.size(), 1u);
    if (replies.size() != 1)
        return {};
    EXPECT_EQ(replies[0].command, command);
    return replies[0].payload;
}

TEST(TableAnswers, ProfileRequestsFailAsScriptedThenSucceed)
{
    CTableAnswers table;
    EXPECT_EQ(onlyPayload(table.Answer(0xA2, {}), 0xA2), Bytes{0});
    table.FailProfileRequests(2);
    EXPECT_EQ(onlyPayload(table.Answer(0xA2, {}), 0xA2), Bytes{1});
    EXPECT_EQ(onlyPayload(table.Answer(0xA2, {}), 0xA2), Bytes{1});
    EXPECT_EQ(onlyPayload(table.Answer(0xA2, {}), 0xA2), Bytes{0});
    EXPECT_EQ(table.ProfileRequests(), 4);
    EXPECT_TRUE(table.Answer(0x31, {}).empty()) << "other commands are not answered";
}

TEST(TableAnswers, TheBlocksCarryTheTransferMemoryInOrder)
{
    CTableAnswers table;
    Bytes memory;
    for (int block = 0; block < CTableAnswers::kBlocks; ++block) {
        const Bytes payload =
            onlyPayload(table.Answer(0xA0, {static_cast<uint8_t>(block >> 8), static_cast<uint8_t>(block)}), 0xA0);
        ASSERT_EQ(payload.size(), 2u + CTableAnswers::kBlockBytes) << block;
        EXPECT_EQ((payload[0] << 8) | payload[1], block);
        memory.insert(memory.end(), payload.begin() + 2, payload.end());
    }
    ASSERT_GE(memory.size(), static_cast<size_t>(tablecal::kProfileBytes));
    for (int i = 0; i < static_cast<int>(memory.size()); ++i)
        ASSERT_EQ(memory[i], CTableAnswers::TransferByte(i)) << i;
    // Neighbouring profiles differ at every position.
    for (int i = 0; i + 500 < tablecal::kProfileBytes; ++i)
        ASSERT_NE(CTableAnswers::TransferByte(i), CTableAnswers::TransferByte(i + 500)) << i;
    EXPECT_EQ(onlyPayload(table.Answer(0xA0, {0, 79}), 0xA0), (Bytes{0, 79})) << "beyond the memory";
    EXPECT_TRUE(table.Answer(0xA0, {0}).empty());
}

TEST(TableAnswers, AScriptedBlockAnswersOneRequestInPlaceOfTheAskedOne)
{
    CTableAnswers table;
    table.AnswerBlockWith(6, 5);
    EXPECT_EQ(onlyPayload(table.Answer(0xA0, {0, 6}), 0xA0).at(1), 5);
    EXPECT_EQ(onlyPayload(table.Answer(0xA0, {0, 6}), 0xA0).at(1), 6);
    EXPECT_EQ(table.BlockRequests(), (std::vector<int>{6, 6}));
}

// Packets of a finger, decoded and triangulated with the cameras the table was given.
class TableAnswersPackets : public ::testing::Test {
protected:
    static bool triangulate(const Bytes& packet, const ProjMatrix_t* cameras, Point_t& point, bool& notSingle)
    {
        RawEdge_t edges[tablecal::kCameraCount];
        EXPECT_TRUE(tablecal::DecodeDeviceDataPacketFormat3(packet.data(), static_cast<int>(packet.size()), edges));
        return tablecal::get4CamTriangPoint(edges, cameras, tablecal::kCornerCameraMap, point, &notSingle);
    }
};

TEST_F(TableAnswersPackets, AContactTriangulatesBackWithTheTablesCameras)
{
    ProjMatrix_t ideal[tablecal::kCameraCount];
    tablecal::fInitIdealProjectionMatrices(ideal);
    ProjMatrix_t moved[tablecal::kCameraCount];
    tablecal::fInitIdealProjectionMatrices(moved);
    moved[2].a2 += 0.01;
    moved[3].b2 -= 0.01;
    const ProjMatrix_t* given[2] = {nullptr, moved};
    const ProjMatrix_t* used[2] = {ideal, moved};
    for (int k = 0; k < 2; ++k) {
        const ProjMatrix_t* cameras = used[k];
        const CTableAnswers table(given[k]);
        for (const Point_t& at : {Point_t{0.89, 0.5}, Point_t{0.2, 0.15}, Point_t{1.6, 0.9}}) {
            const Bytes packet = table.ContactPacket(at.x, at.y);
            EXPECT_EQ(packet.size(), 20u * 9);
            Point_t point{};
            bool notSingle = true;
            ASSERT_TRUE(triangulate(packet, cameras, point, notSingle));
            EXPECT_FALSE(notSingle);
            EXPECT_NEAR(point.x, at.x, 5e-4);
            EXPECT_NEAR(point.y, at.y, 5e-4);
        }
    }
}

TEST_F(TableAnswersPackets, NotSingleAndEmptyPacketsGiveNoPoint)
{
    const CTableAnswers table;
    ProjMatrix_t ideal[tablecal::kCameraCount];
    tablecal::fInitIdealProjectionMatrices(ideal);
    Point_t point{};
    bool notSingle = false;
    EXPECT_FALSE(triangulate(table.ContactPacket(0.89, 0.5, false), ideal, point, notSingle));
    EXPECT_TRUE(notSingle);
    EXPECT_FALSE(triangulate(table.NoContactPacket(), ideal, point, notSingle));
    EXPECT_FALSE(notSingle);
}

// A host on the simulator's line, raw.
class TableAnswersOnTheLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_simulator = std::make_unique<CControllerSimulator>(QuickTableProfile(), std::getenv("TMPDIR"));
        m_table.Install(*m_simulator);
        m_fd = open(m_simulator->LinkPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(m_fd, 0);
        termios attributes{};
        ASSERT_EQ(tcgetattr(m_fd, &attributes), 0);
        cfmakeraw(&attributes);
        ASSERT_EQ(tcsetattr(m_fd, TCSANOW, &attributes), 0);
    }
    void TearDown() override
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    void send(uint8_t command, const Bytes& payload)
    {
        const Bytes frame = EncodeSp2(command, payload);
        ASSERT_EQ(write(m_fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    }
    bool sentToHost(uint8_t command, const Bytes& payload)
    {
        return m_simulator->Log().WaitForCount(
            [&](const LoggedFrame& f) { return f.IsTo(command) && f.payload == payload; }, 1, 5000);
    }

    CTableAnswers m_table;
    std::unique_ptr<CControllerSimulator> m_simulator;
    int m_fd = -1;
};

TEST_F(TableAnswersOnTheLine, TheControllerAnswersProfilesBlocksAndTheReportMode)
{
    send(0xA2, {});
    EXPECT_TRUE(sentToHost(0xA2, {0})) << m_simulator->Log().Text();
    send(0xA0, {0, 3});
    Bytes block{0, 3};
    for (int i = 0; i < CTableAnswers::kBlockBytes; ++i)
        block.push_back(CTableAnswers::TransferByte(3 * CTableAnswers::kBlockBytes + i));
    EXPECT_TRUE(sentToHost(0xA0, block)) << m_simulator->Log().Text();
    send(0x02, {0x08, 0x08});
    EXPECT_TRUE(m_simulator->Log().WaitForCount(
        [](const LoggedFrame& f) { return f.IsTo(0x02) && !f.payload.empty() && (f.payload[0] & 0x08); }, 1, 5000));
    send(0x02, {0x08, 0x00});
    EXPECT_TRUE(m_simulator->Log().WaitForCount(
        [](const LoggedFrame& f) { return f.IsTo(0x02) && !f.payload.empty() && !(f.payload[0] & 0x08); }, 1, 5000));
}

TEST_F(TableAnswersOnTheLine, ContactsGoOutAsDeviceData)
{
    m_table.SendContact(*m_simulator, 0.89, 0.5);
    m_table.SendNoContact(*m_simulator);
    EXPECT_TRUE(sentToHost(0x04, m_table.ContactPacket(0.89, 0.5))) << m_simulator->Log().Text();
    EXPECT_TRUE(sentToHost(0x04, m_table.NoContactPacket())) << m_simulator->Log().Text();
}

} // namespace
