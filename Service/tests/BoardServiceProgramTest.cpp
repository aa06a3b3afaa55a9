// The real ZENTABoardService with a board entered by hand on the controller simulator's pty (own
// X server, network namespace and settings): the board comes on line, is identified once, traces
// its raw packets and is closed when the service ends.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ShellTestSupport.h"

namespace shelltest {
namespace {

constexpr int kProgramNamespaceTimeMs = 120000;
constexpr int kProgramWaitMs = 30000;

// A protocol-2 controller of model 154 that answers at whatever rate the host sets.
zbtest::Protocol2Profile Model154Controller()
{
    return zbtest::QuickStandardProtocol2Profile(0x61);
}

class BoardServiceProgramTest : public ServiceProgramTest {
protected:
    // Board 1 on the simulator's line, a protocol-2 board that keeps the stored line settings.
    void EnterBoard(const std::string& link, int traceFlags) { EnterSimulatorBoard(link, true, traceFlags); }

    bool Logged(const std::string& part) { return LoggedWithin(part, kProgramWaitMs); }
};

TEST_F(BoardServiceProgramTest, AHandEnteredBoardComesOnLineIsIdentifiedOnceAndClosesAtTheEnd)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kProgramNamespaceTimeMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    zbtest::CControllerSimulator simulator(Model154Controller(), std::getenv("TMPDIR"));
    EnterBoard(simulator.LinkPath(), 0x1 | 0x8);
    auto service = Start();
    ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*service));

    ASSERT_TRUE(Logged("SIMULATOR:  STATUS CHANGE from BOARD_CLOSED to BOARD_ANALYZING_DATA")) << Log();
    ASSERT_TRUE(Logged("SIMULATOR:  STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN")) << Log();
    ASSERT_TRUE(Logged("SIMULATOR: Hardware Model: ")) << Log();
    EXPECT_TRUE(Logged("SIMULATOR: RAW DATA IN  < [0x")) << Log();
    EXPECT_TRUE(Logged("SIMULATOR: RAW DATA OUT\t\t> [0x")) << Log();

    service->Signal(SIGTERM);
    EXPECT_EQ(0, service->Wait(kProgramWaitMs)) << service->Output();
    const std::string log = Log();
    EXPECT_EQ(1u, Count(log, "Hardware Model: ")) << log;
    EXPECT_EQ(1u, Count(log, "SIMULATOR:  STATUS CHANGE from BOARD_OPEN to BOARD_CLOSED")) << log;
}

}  // namespace
}  // namespace shelltest
