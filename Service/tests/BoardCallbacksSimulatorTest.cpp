// A real board object on a serial line to the controller simulator: the pen tray's two-button
// hold starts the board's orientation, buttons and positions during a diagnostics test become
// test messages, a muted multi-contact board consumes its frames and a board mounted mirrored
// swaps its contact lists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CDidav50SDKWnd.h"
#include "CZENTABoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "LauncherTestSupport.h"
#include "LegacyTestSupport.h"

namespace {

using boardtest::Settings;
using zbtest::CControllerSimulator;

const int kCallbacksWaitMs = 20000;

zbtest::Protocol2Profile TrayBoard()
{
    return zbtest::QuickStandardProtocol2Profile(0x01);  // model 143, with a pen tray
}

zbtest::Protocol2Profile MultiContactBoard()
{
    zbtest::Protocol2Profile profile;
    profile.deviceType = 0x01;
    profile.baud = 0;
    profile.contactFormat = 3;
    profile.statusIntervalMs = 200;
    profile.statusReplyPauseMs = 5;
    profile.attachedDevices = {{0x01, 1}};
    return profile;
}

class BoardCallbacksSimulatorTest : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        ASSERT_NE(theApp_G.m_oldWndSDK.CreateDIDAV50Wnd(), nullptr);
    }
    void TearDown() override
    {
        boardtest::ResetBoards();
        theApp_G.m_oldWndSDK.GetDidav50SDK()->DestroyMainWindow();
        LauncherTest::TearDown();
    }

    // A protocol-2 board on the simulator, its settings set by `configure` before it comes on line.
    template <typename Configure>
    void Start(const zbtest::Protocol2Profile& profile, Configure configure)
    {
        m_simulator.reset(new CControllerSimulator(profile, std::getenv("TMPDIR")));
        m_board = boardtest::AddSerialProtocol2Board(m_simulator->LinkPath());
        configure(m_board);
        boardtest::Router().BringBoardOnline(m_board);
        ASSERT_TRUE(zbtest::Eventually([&] { return Settings().GetBoardStatus(m_board) == BOARD_STATUS_OPEN; },
                                       kCallbacksWaitMs));
        m_port = CAtlStringToAscii(Board()->GetFriendlyPortName());
    }
    void Start(const zbtest::Protocol2Profile& profile)
    {
        Start(profile, [](int) {});
    }

    CZENTABoard* Board() { return Settings().GetBoardCZENTABoardPtr(m_board); }

    // Lines logged so far that contain `text`.
    size_t Count(const std::string& text)
    {
        const std::vector<std::string>& lines = m_log.Lines();
        size_t count = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            count += lines[i].find(text) != std::string::npos;
        return count;
    }
    bool Logged(const std::string& text, size_t count = 1)
    {
        return legacytest::PumpUntil([&] { return Count(text) >= count; }, kCallbacksWaitMs);
    }
    std::string Text()
    {
        std::string text;
        const std::vector<std::string>& lines = m_log.Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            text += lines[i] + "\n";
        return text;
    }

    std::string TestMessage(int test, int value)
    {
        return m_port + ": Board test message " + std::to_string(test) + "," + std::to_string(value);
    }

    static int Packed(int x, int y) { return (x << 16) | (y & 0xFFFF); }

    legacytest::QtApplication m_application;
    legacytest::LogLines m_log{ZBLOG_SERVICE | ZBLOG_PROCESSED_DATA | ZBLOG_DEBUG | ZBLOG_CONTACTS};
    std::unique_ptr<CControllerSimulator> m_simulator;
    int m_board = -1;
    std::string m_port;
};

TEST_F(BoardCallbacksSimulatorTest, TwoButtonHoldMakesTheBoardCurrentAndStartsItsOrientation)
{
    const std::string orient = Stub("drivers/bin/Veraze");
    Start(TrayBoard(), [&](int board) { Settings().SetBoardIsProjected(board, true); });
    theApp_G.m_boardRouter.MakeBoardCurrent(nullptr);
    m_simulator->SetButtons(0x03);
    m_simulator->SetButtons(0x00);
    ASSERT_TRUE(Logged(m_port + ":  Two Button press and hold."));
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{orient, "0", std::to_string(m_board)}}));
    EXPECT_EQ(Board(), theApp_G.m_boardRouter.FindCurrentBoard());
    // Neither button of the pair went down on its own.
    EXPECT_EQ(0u, Count(m_port + ":  Button 1 down."));
    EXPECT_EQ(0u, Count(m_port + ":  Button 2 down."));
}

TEST_F(BoardCallbacksSimulatorTest, AFlatBoardsHoldStartsTheOrientationOfItsKind)
{
    const std::string orient = Stub("drivers/bin/Veraze");
    Start(TrayBoard(), [&](int board) { Settings().SetBoardIsProjected(board, false); });
    Board()->OnTwoButtonPressAndHold();
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{orient, "8", std::to_string(m_board)}}));
}

TEST_F(BoardCallbacksSimulatorTest, UserAlignmentStartsTheOrientationThroughTheLegacyWindow)
{
    const std::string orient = Stub("drivers/bin/Veraze");
    Start(TrayBoard());
    theApp_G.m_boardRouter.MakeBoardCurrent(nullptr);
    Board()->OnUserActivateAlignment();
    ASSERT_TRUE(Logged(m_port + ":  User activate alignment."));
    EXPECT_EQ(Board(), theApp_G.m_boardRouter.FindCurrentBoard());
    // The legacy window takes the posted message in this thread's event loop.
    ASSERT_TRUE(legacytest::PumpUntil([&] { return !Records().empty(); }, kCallbacksWaitMs));
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{orient, "0", std::to_string(m_board)}}));
    EXPECT_EQ(0u, Count("Stop in-progress alignment.")) << "no orientation was under way";
}

TEST_F(BoardCallbacksSimulatorTest, ButtonsDuringABoardTestBecomeTestMessages)
{
    Start(TrayBoard());
    Board()->BoardTestCommand(4, 0);
    ASSERT_TRUE(Logged(TestMessage(4, 1)));
    m_simulator->SetButtons(0x01);
    m_simulator->SetButtons(0x00);
    m_simulator->SetButtons(0x02);
    m_simulator->SetButtons(0x00);
    for (const std::string& message : {TestMessage(18, 1), TestMessage(19, 0), TestMessage(20, 1), TestMessage(21, 0)})
        EXPECT_TRUE(Logged(message)) << message;
    EXPECT_TRUE(Logged(m_port + ":  Button 2 up."));
    // The presses reach no application: nothing was started for them.
    EXPECT_TRUE(Records().empty());
}

TEST_F(BoardCallbacksSimulatorTest, PositionsOfAPositionTestAreReportedAndGoNoFurther)
{
    Start(TrayBoard());
    Board()->BoardTestCommand(61, 0);
    m_simulator->Down(0, 100, 200);
    m_simulator->Move(0, 110, 210);
    m_simulator->Up(0);
    ASSERT_TRUE(Logged(m_port + ":  Contact Up. Duration"));
    EXPECT_EQ(2u, Count(TestMessage(61, Packed(100, 200))));
    EXPECT_EQ(2u, Count(TestMessage(61, Packed(110, 210))));
    EXPECT_EQ(0u, Count("DATA IN (X,Y,CID)")) << "no handler had the positions";
}

TEST_F(BoardCallbacksSimulatorTest, ThePlaceOfATouchTestIsReportedAtItsContactUp)
{
    Start(TrayBoard());
    Board()->BoardTestCommand(37, 0);
    m_simulator->Down(0, 100, 200);
    m_simulator->Move(0, 300, 400);
    m_simulator->Up(0);
    EXPECT_TRUE(Logged(TestMessage(37, Packed(300, 400))));
    EXPECT_EQ(1u, Count(TestMessage(61, Packed(300, 400))));
}

TEST_F(BoardCallbacksSimulatorTest, MountedMirroredBoardSwapsItsContactLists)
{
    Start(MultiContactBoard(), [](int board) {
        Settings().SetBoardIsSwapHorizontal(board, true);
        Settings().SetBoardIsSwapVertical(board, true);
    });
    m_simulator->Down(0, 100, 200);
    m_simulator->Down(1, 300, 400);
    m_simulator->Up(0);
    m_simulator->Up(1);
    ASSERT_TRUE(Logged(m_port + ":  XY LIST IN - 0 contact(s):"));
    EXPECT_EQ(2u, Count(m_port + ":  DATA IN (X,Y,CID) - (3995.0, 3895.0, 1).")) << Text();
    EXPECT_EQ(2u, Count(m_port + ":  DATA IN (X,Y,CID) - (3795.0, 3695.0, 2).")) << Text();
}

TEST_F(BoardCallbacksSimulatorTest, AnUnswappedBoardPassesItsListsUnlogged)
{
    Start(MultiContactBoard());
    m_simulator->Down(0, 100, 200);
    m_simulator->Up(0);
    ASSERT_TRUE(Logged(m_port + ":  XY LIST IN - 0 contact(s):"));
    EXPECT_EQ(1u, Count(m_port + ":  XY LIST IN - 1 contact(s): 1 (100, 200)"));
    EXPECT_EQ(0u, Count("DATA IN (X,Y,CID)"));
}

TEST_F(BoardCallbacksSimulatorTest, MutedMultiContactBoardConsumesItsFrames)
{
    Start(MultiContactBoard(), [](int board) { Settings().SetBoardMute(board, true); });
    m_simulator->Down(0, 100, 200);
    m_simulator->Move(0, 110, 210);
    m_simulator->Up(0);
    ASSERT_TRUE(Logged(m_port + ":  XY LIST IN - 0 contact(s):", 3));
    EXPECT_EQ(0u, Count("XY LIST IN - 1 contact(s)"));
}

}  // namespace
