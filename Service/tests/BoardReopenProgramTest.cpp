// A serial device of the real ZENTABoardService that goes away and comes back on the same path
// (the controller simulator's pty made anew under the same link) is opened again with the board's
// settings, and its taps click again.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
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

}  // namespace
}  // namespace shelltest
