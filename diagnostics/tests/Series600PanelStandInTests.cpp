// The 350-series panel's tools against a stand-in service: the default orientation between the
// manufacturing-mode test commands (3 at once, 4 once the period is over, restarted by a second
// press), the firmware updater, and the dual calibration, which waits for the board's capability.

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include "DiagStandIn.h"
#include "CZBDiagTiming.h"
#include "CZBSeries600Widget.h"
#include "NetNamespace.h"

namespace series600_panel_stand_in_test {

using diag_stand_in::DiagStandInTest;
using diag_stand_in::StandInBoard;
using Starts = std::vector<launchertest::Call>;
using TestCommands = std::vector<std::vector<int>>;
using diag_stand_in::kWaitMs;

class Series600PanelStandInTest : public DiagStandInTest {
protected:
    CZBSeries600Widget* StartPanel(int model)
    {
        StandInBoard board;
        board.model = model;
        Start(board);
        if (!m_workbench)
            return nullptr;
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_window->show();
        CZBSeries600Widget* panel = m_workbench->series600Widget();
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return panel;
    }
    // The board test commands received so far: board, command, argument.
    TestCommands Tests()
    {
        TestCommands found;
        for (const std::string& bytes : m_server->RawRequests())
            if (RequestIdOf(bytes) == ZBSDKMsg::BOARD_TEST)
                found.push_back({ArgumentFromEnd(bytes, 3), ArgumentFromEnd(bytes, 2), ArgumentFromEnd(bytes, 1)});
        return found;
    }
    bool TestsWithin(const TestCommands& expected)
    {
        return zbtest::EventuallyHandlingEvents([&] { return Tests() == expected; }, kWaitMs);
    }
    static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

RUN_CASES_INSIDE_NET_NAMESPACE(Series600PanelStandInTest);

TEST_F(Series600PanelStandInTest, DefaultVerazeRunsTheOrientationProgramInManufacturingModeForOnePeriod)
{
    // Long enough that a press a fifth of it later falls inside it even on a loaded machine.
    CZBDiagTiming::TestTiming timing(5);
    const int period = CZBDiagTiming::period(CZBDiagTiming::ManufacturingModeOff);
    ASSERT_EQ(period, 1000);
    const std::string orient = Stub("drivers/bin/Veraze");
    CZBSeries600Widget* panel = StartPanel(152);
    ASSERT_NE(panel, nullptr);
    SaveScreenshot(*m_window, "series600-panel");

    QElapsedTimer clock;
    clock.start();
    Press(panel->defaultOrientBtn());
    ASSERT_TRUE(TestsWithin({{1, 38, 3}})) << "manufacturing mode on at once";
    EXPECT_TRUE(panel->normalModeTimer()->isActive());
    EXPECT_EQ(Calls(1), (Starts{{orient, "8", "1"}}));
    ASSERT_TRUE(TestsWithin({{1, 38, 3}, {1, 38, 4}})) << "and off after the period";
    EXPECT_GE(clock.elapsed(), period * 9 / 10);
    EXPECT_FALSE(panel->normalModeTimer()->isActive());

    // A second start within the period restarts it: one switch off, a period after the second.
    m_server->ClearRequests();
    Press(panel->defaultOrientBtn());
    ASSERT_TRUE(TestsWithin({{1, 38, 3}}));
    zbtest::EventuallyHandlingEvents([] { return false; }, period / 5);
    clock.restart();
    Press(panel->defaultOrientBtn());
    ASSERT_TRUE(TestsWithin({{1, 38, 3}, {1, 38, 3}, {1, 38, 4}}));
    EXPECT_GE(clock.elapsed(), period * 9 / 10) << "counted from the second press";
    zbtest::EventuallyHandlingEvents([] { return false; }, period + period / 5);
    EXPECT_EQ(Tests(), (TestCommands{{1, 38, 3}, {1, 38, 3}, {1, 38, 4}})) << "a single shot";
    EXPECT_EQ(Calls(2).size(), 2u);
}

TEST_F(Series600PanelStandInTest, FlashStartsTheFirmwareUpdater)
{
    const std::string updater = Stub("drivers/bin/ZENTAFirmwareUpdater");
    CZBSeries600Widget* panel = StartPanel(152);
    ASSERT_NE(panel, nullptr);
    Press(panel->flashBtn());
    EXPECT_EQ(Calls(1), (Starts{{updater}}));
}

TEST_F(Series600PanelStandInTest, DualCalibrationWaitsForTheBoardsCapability)
{
    const std::string calibration = Stub("path/ZBD350Calibration");
    CZBSeries600Widget* panel = StartPanel(154);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->velkaStepBtn()->isEnabled());
    Press(panel->velkaStepBtn());
    zbtest::EventuallyHandlingEvents([] { return false; }, 300);
    EXPECT_TRUE(Records().empty()) << "a disabled button starts nothing";

    // The model-154 board reports the capability: the workbench enables the button.
    m_workbench->OnBoardCapabilities(1, ZBSDK_BOARD_CAPABILITIES(0), 1);
    ASSERT_TRUE(panel->velkaStepBtn()->isEnabled());
    Press(panel->velkaStepBtn());
    EXPECT_EQ(Calls(1), (Starts{{calibration, "1"}}));
}

}  // namespace series600_panel_stand_in_test
