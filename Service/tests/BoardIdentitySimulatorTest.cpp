// A real board object on a serial line to the controller simulator: the models whose contacts
// come as several pointers are told the board's multi-pointer mode as soon as they identify.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"

namespace {

using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

const int kIdentityWaitMs = 20000;

class BoardIdentitySimulatorTest : public boardtest::BoardRecordsTest {
protected:
    void TearDown() override
    {
        boardtest::ResetBoards();
        m_simulator.reset();
        boardtest::BoardRecordsTest::TearDown();
    }

    // A board on a line to the simulator `make` makes, in place of any before, its multi-pointer
    // mode stored as `on`, brought on line.
    void Start(const std::function<std::unique_ptr<CControllerSimulator>()>& make, bool protocol2, bool on)
    {
        boardtest::ResetBoards();
        m_simulator.reset();  // its link path is the next one's
        m_simulator = make();
        const int board = protocol2 ? boardtest::AddSerialProtocol2Board(m_simulator->LinkPath())
                                    : boardtest::AddBoard(new boardtest::SimulatedSerialLine(m_simulator->LinkPath()));
        CServiceSettings& s = boardtest::Settings();
        if (!protocol2) {
            s.SetBoardIsSerialProtocol2(board, false);
            s.SetBoardIsDoAutoDetectCommStateNextOpen(board, false);
            s.SetBoardIsAutoDetectCommState(board, false);
        }
        s.SetMultiPointerModeSetting(static_cast<unsigned short>(board), on);
        s.SaveMultiPointerModeSetting(static_cast<unsigned short>(board));
        boardtest::Router().BringBoardOnline(board);
    }

    std::unique_ptr<CControllerSimulator> m_simulator;
};

zbtest::LegacyProfile LegacyCameraBoard()
{
    zbtest::LegacyProfile profile;
    profile.baud = 0;
    profile.statusIntervalMs = 50;
    profile.diagnostics[0x02] = 0x8B05;  // model 139
    return profile;
}

TEST_F(BoardIdentitySimulatorTest, MultiPointerModelsAreToldTheModeWhenTheyIdentify)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CControllerSimulator>()> simulator;
        bool protocol2;
        // The mode's command as the controller hears it, for mode on.
        int command;
        std::vector<uint8_t> payload;
    };
    const auto protocol2 = [](uint8_t deviceType) {
        return [deviceType] {
            return std::make_unique<CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(deviceType),
                                                          std::getenv("TMPDIR"));
        };
    };
    const Case cases[] = {
        {"the legacy camera board, 139",
         [] { return std::make_unique<CControllerSimulator>(LegacyCameraBoard(), std::getenv("TMPDIR")); }, false,
         0xD0, {8, 0, 1}},
        {"a multi-touch camera board, 144", protocol2(0x03), true, 0x02, {0x01, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Start(c.simulator, c.protocol2, true));
        const auto told = [&c](const LoggedFrame& f) { return f.IsFrom(c.command) && f.payload == c.payload; };
        EXPECT_TRUE(m_simulator->Log().WaitForCount(told, 1, kIdentityWaitMs)) << m_simulator->Log().Text();
    }
}

}  // namespace
