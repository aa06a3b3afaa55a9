// A real board object on a serial line to the controller simulator: a pen lifted from the tray
// and returned gives the board its tool changes and the controller its LED frames, and the
// controller's versions and texts reach the board's analyser.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "Sp2ToolsTestSupport.h"

namespace {

using zbtest::CControllerSimulator;
using zbtest::LoggedFrame;

const int kToolsBoardWaitMs = 20000;
constexpr uint8_t kTrayKraitan = 0x01;  // model 143, with a pen tray

zbtest::Protocol2Profile KraitanBoard()
{
    return zbtest::QuickStandardProtocol2Profile(kTrayKraitan);
}

class Sp2ToolsSimulatorBoardTest : public boardtest::BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_board = boardtest::BringSerialProtocol2BoardOnline(m_simulator.LinkPath());
        ASSERT_TRUE(zbtest::Eventually([&] { return BoardStatus() == BOARD_STATUS_OPEN; }, kToolsBoardWaitMs)) << BoardStatus();
    }

    CZENTABoard* Board() { return boardtest::Settings().GetBoardCZENTABoardPtr(m_board); }
    BOARD_STATUS BoardStatus() { return boardtest::Settings().GetBoardStatus(m_board); }

    // Whether the controller has heard the board LED byte `count` times.
    bool LedsHeard(uint8_t leds, size_t count = 1)
    {
        const std::vector<uint8_t> payload{0xFF, leds};
        return m_simulator.Log().WaitForCount(
            [&](const LoggedFrame& f) { return f.IsFrom(0x07) && f.payload == payload; }, count, kToolsBoardWaitMs);
    }
    // Whether the board's log has `count` lines ending with `tail`.
    bool Logged(const std::string& tail, int count = 1)
    {
        return zbtest::Eventually([&] { return sp2tools::LinesEndingWith(m_log, tail) >= count; }, kToolsBoardWaitMs);
    }
    static std::string ToolChange(const char* tool)
    {
        return std::string(":  Tool change to: ") + tool +
               ", tool source 0, mid stream 0, contact index 0, force send tool change 1.";
    }

    legacytest::LogLines m_log;
    CControllerSimulator m_simulator{KraitanBoard(), std::getenv("TMPDIR")};
    int m_board = -1;
};

TEST_F(Sp2ToolsSimulatorBoardTest, LiftedAndReturnedPenChangesTheToolAndTheLeds)
{
    // The start-up schedule asks for the tray: no tool, all LEDs off, then the no-tool LED.
    ASSERT_TRUE(LedsHeard(0x20)) << m_simulator.Log().Text();
    ASSERT_TRUE(Logged(ToolChange("NO TOOL")));
    const int noTool = sp2tools::LinesEndingWith(m_log, ToolChange("NO TOOL"));

    m_simulator.SetTray(0x10);  // the black pen
    EXPECT_TRUE(Logged(ToolChange("BLACK PEN")));
    EXPECT_TRUE(LedsHeard(0x10)) << m_simulator.Log().Text();

    m_simulator.SetTray(0x00);
    EXPECT_TRUE(Logged(ToolChange("NO TOOL"), noTool + 1));
    EXPECT_TRUE(LedsHeard(0x20, 2)) << m_simulator.Log().Text();
    EXPECT_EQ(0u, Board()->GetCurrentVToolProtocol2());
}

TEST_F(Sp2ToolsSimulatorBoardTest, VersionsAndTextsReachTheBoard)
{
    // The schedule asks the controller and its pen tray for their versions and checksums.
    EXPECT_TRUE(Logged(": Firmware application version 5.2.17.0")) << m_simulator.Log().Text();
    EXPECT_TRUE(Logged(": Firmware application checksum 0x3a5c"));
    EXPECT_TRUE(Logged(":  Device Type 0x10 - Firmware App Version 2.3.4.0"));
    // The board serial number arrives in two replies.
    Board()->SendDeviceInfoQuerySet(kTrayKraitan, 0, 13, false);
    EXPECT_TRUE(Logged(": Board serial number: SB880-77-0042")) << m_simulator.Log().Text();
    EXPECT_EQ(2u, m_simulator.Log().Count([](const LoggedFrame& f) {
        return f.IsTo(0x80) && f.payload.size() > 2 && f.payload[2] == 13;
    }));
}

}  // namespace
