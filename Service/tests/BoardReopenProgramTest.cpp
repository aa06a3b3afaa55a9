// A serial device of the real ZENTABoardService that goes away and comes back on the same path
// (the controller simulator's pty made anew under the same link) is opened again with the board's
// settings, and its taps click again.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <memory>

#include "NetNamespace.h"
#include "SimulatedBoardServiceTest.h"

namespace shelltest {
namespace {

using BoardReopenProgramTest = SimulatedBoardServiceTest;

TEST_F(BoardReopenProgramTest, ADeviceThatComesBackOnItsPathIsOpenedAgain)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(150000);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    ExpectTapClicks();

    m_rates.reset();
    m_simulator.reset();
    ASSERT_TRUE(LoggedWithin("SIMULATOR: The device has gone", kSimulatedBoardWaitMs)) << Log();
    m_simulator = std::make_unique<zbtest::CControllerSimulator>(Controller(), std::getenv("TMPDIR"));
    // The board's open goes through analysing data to open a second time.
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Count(Log(), "STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN") >= 2; }, 60000))
        << Log();
    ExpectTapClicks();
    EXPECT_EQ(Count(Log(), "SIMULATOR:  Using baud rate from previous connection..."), 2u) << Log();

    m_service->Signal(SIGTERM);
    EXPECT_EQ(0, m_service->Wait(kSimulatedBoardWaitMs)) << m_service->Output();
}

// A contact under way when its device goes ends there: its button is let go at once.
TEST_F(BoardReopenProgramTest, AContactUnderWayWhenTheDeviceGoesLeavesNoButtonPressed)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(150000);
    for (const int format : {0, 3}) {
        SCOPED_TRACE("contact format " + std::to_string(format));
        ASSERT_NO_FATAL_FAILURE(Prepare());
        ASSERT_NO_FATAL_FAILURE(StartWithBoard(format));
        m_simulator->Down(0, 2000, 1000);
        m_simulator->Move(0, 2500, 1500);
        const zbtest::ButtonEvents press(zbtest::kLeftClick.begin(), zbtest::kLeftClick.begin() + 1);
        const zbtest::ButtonEvents release(zbtest::kLeftClick.begin() + 1, zbtest::kLeftClick.end());
        ASSERT_EQ(m_observer->TakeButtons(1, [] {}, kSimulatedBoardWaitMs), press) << Log();
        m_rates.reset();
        m_simulator.reset();
        EXPECT_EQ(m_observer->TakeButtons(1, [] {}, kSimulatedBoardWaitMs), release) << Log();
        m_service->Signal(SIGTERM);
        EXPECT_EQ(0, m_service->Wait(kSimulatedBoardWaitMs)) << m_service->Output();
        TearDown();
        // The next run's start is read from a log of its own.
        std::ofstream(m_logPath, std::ios::trunc);
    }
}

}  // namespace
}  // namespace shelltest
