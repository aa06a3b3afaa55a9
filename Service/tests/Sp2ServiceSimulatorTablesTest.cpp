// A real board object on a serial line to the controller simulator with error logs and
// statistics tables: the error chain reads and clears the controller and each camera in turn,
// also past a camera that never answers, and a table larger than one reply is read whole.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "SimulatedTables.h"
#include "Sp2ServiceTestSupport.h"

namespace {

using zbtest::CControllerSimulator;
using zbtest::CSimulatedTables;

const int kTablesWaitMs = 20000;
constexpr uint8_t kTablesController = 0x60;  // model 153
constexpr uint8_t kCamera = 0x37;
const uint8_t kCameras[] = {0x01, 0x02, 0x04, 0x08};

zbtest::Protocol2Profile PellionBoard(uint8_t statusBits)
{
    zbtest::Protocol2Profile profile;
    profile.deviceType = kTablesController;
    profile.statusBits = statusBits;
    profile.baud = 0;  // whatever rate the port opens at
    profile.statusIntervalMs = 200;
    profile.statusReplyPauseMs = 5;
    return profile;
}

std::vector<uint8_t> StatisticsBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

// `kStatusBits` ride on every status report of the controller; the second camera never answers
// when `kSilentCamera`.
template <uint8_t kStatusBits, bool kSilentCamera = false>
class TablesBoardTest : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        sp2service::InstallDataFiles();
        m_tables->SetErrorLog({kTablesController, 0}, {{0x02, 0x01}});
        m_tables->SetStatistics({kTablesController, 0}, StatisticsBytes(300));
        for (uint8_t camera : kCameras) {
            m_tables->SetErrorLog({kCamera, camera}, {{0x02, 0x01}});
            m_tables->SetStatistics({kCamera, camera}, StatisticsBytes(16));
        }
        if (kSilentCamera)
            m_tables->SetSilent({kCamera, 0x02});
        m_tables->Install(m_simulator);
        m_board = boardtest::BringSerialProtocol2BoardOnline(m_simulator.LinkPath());
        ASSERT_TRUE(zbtest::Eventually([&] { return BoardStatus() == BOARD_STATUS_OPEN; }, kTablesWaitMs)) << BoardStatus();
        ASSERT_TRUE(zbtest::Eventually([&] { return Board()->GetProtocol2ModelNumber() == 153; }, kTablesWaitMs));
    }

    CZENTABoard* Board() { return boardtest::Settings().GetBoardCZENTABoardPtr(m_board); }
    BOARD_STATUS BoardStatus() { return boardtest::Settings().GetBoardStatus(m_board); }
    bool Logged(const std::string& part)
    {
        return zbtest::Eventually([&] { return !sp2service::LinesWith(m_log, part).empty(); }, kTablesWaitMs);
    }

    legacytest::LogLines m_log{ZBLOG_SERVICE | ZBLOG_PROCESSED_DATA};
    std::shared_ptr<CSimulatedTables> m_tables = std::make_shared<CSimulatedTables>(100);
    CControllerSimulator m_simulator{PellionBoard(kStatusBits), std::getenv("TMPDIR")};
    int m_board = -1;
};

using Sp2ServiceSimulatorTablesTest = TablesBoardTest<0x00>;
// Every status report carries the error flag.
using Sp2ServiceSimulatorErrorFlagTest = TablesBoardTest<0x80, true>;

TEST_F(Sp2ServiceSimulatorTablesTest, ErrorChainReadsAndClearsControllerThenEachCamera)
{
    m_simulator.SendFrame(0x00, {kTablesController, 0x80});  // one status report with the error flag
    std::vector<CSimulatedTables::Device> expected{{kTablesController, 0}};
    for (uint8_t camera : kCameras)
        expected.push_back({kCamera, camera});
    EXPECT_TRUE(zbtest::Eventually([&] { return m_tables->Cleared() == expected; }, kTablesWaitMs))
        << m_simulator.Log().Text();
    EXPECT_TRUE(zbtest::Eventually([&] { return !Board()->IsErrorQueryInProgress(); }, kTablesWaitMs));
}

TEST_F(Sp2ServiceSimulatorErrorFlagTest, ErrorChainStalledByASilentCameraEndsAndTheNextOneStarts)
{
    // The chain stops at the silent camera; five seconds later a flagged status report ends it
    // and starts the next chain at the controller.
    const std::vector<CSimulatedTables::Device> twice{
        {kTablesController, 0}, {kCamera, 0x01}, {kTablesController, 0}, {kCamera, 0x01}};
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            const std::vector<CSimulatedTables::Device> cleared = m_tables->Cleared();
            return cleared.size() >= 4 &&
                   std::vector<CSimulatedTables::Device>(cleared.begin(), cleared.begin() + 4) == twice;
        },
        kTablesWaitMs))
        << m_simulator.Log().Text();
    for (const CSimulatedTables::Device& device : m_tables->Cleared())
        EXPECT_TRUE(device.first == kTablesController || device.second == 0x01) << "nothing past the silent camera";
}

TEST_F(Sp2ServiceSimulatorTablesTest, LargeStatisticsTableIsReadWhole)
{
    Board()->SendQueryStatsAll();
    // Bytes 28 to 31 of the 300: the table was asked for in parts and decoded whole.
    EXPECT_TRUE(Logged(":  Stat - Firmware upgrades: 471670303")) << m_simulator.Log().Text();
    EXPECT_TRUE(Logged(":  Stat - Camera 3 lock losses: 1029")) << "the chain went on to the last camera";
}

}  // namespace
