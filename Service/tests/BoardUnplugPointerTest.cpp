// A board on a serial line to the controller simulator, driving the X pointer of the test's own
// Xvfb: a board taken off line in the middle of a touch releases the button it pressed, as an X
// observer sees.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <memory>

#include "BoardTestSupport.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "XlibMacrosOn.h"
#include "XMouseTestSupport.h"

#include <X11/Xlib.h>

namespace {

constexpr int kUnplugWaitMs = 20000;

class BoardUnplugPointerTest : public zbtest::XMouseTest {
protected:
    void SetUp() override
    {
        zbtest::XMouseTest::SetUp();
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(0x01);
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(profile, std::getenv("TMPDIR"));
        m_board = boardtest::AddSerialProtocol2Board(m_simulator->LinkPath());
        CServiceSettings& s = boardtest::Settings();
        s.SetBoardIsProjected(m_board, true);
        s.SetBoardDisplayRectangle(m_board, {0, 0, m_width, m_height}, 0);
        s.SetBoardIsDoubleClickAssistOn(m_board, false);
        s.SetBoardIsMouseAssistOn(m_board, false);
        boardtest::Router().BringBoardOnline(m_board);
        ASSERT_TRUE(zbtest::Eventually([&] { return s.GetBoardStatus(m_board) == BOARD_STATUS_OPEN; }, kUnplugWaitMs));
    }
    void TearDown() override
    {
        boardtest::ResetBoards();
        m_simulator.reset();
        TearDownMouse();
    }

    zbtest::ButtonEvents PumpButtons(size_t count) { return XMouseTest::PumpButtons(count, kUnplugWaitMs); }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    int m_board = -1;
};

TEST_F(BoardUnplugPointerTest, ABoardTakenOffLineMidTouchLeavesNoButtonDown)
{
    m_simulator->Down(0, 1000, 1000);
    for (int step = 1; step <= 4; ++step)
        m_simulator->Move(0, 1000 + 20 * step, 1000);
    ASSERT_EQ(PumpButtons(1), (zbtest::ButtonEvents{{ButtonPress, 1}}));

    // Stopped mid-touch: the contact never lifts on the device.
    boardtest::Router().TakeBoardOffline(m_board, BOARD_STATUS_CLOSED);
    EXPECT_EQ(PumpButtons(1), (zbtest::ButtonEvents{{ButtonRelease, 1}}));
}

}  // namespace

#include "XlibMacrosOff.h"
