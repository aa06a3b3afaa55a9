#pragma once
// The base of the tests that meet the real service with Board1 on a simulated protocol-2
// controller: the board entered by hand, not projected, open, and the service discoverable.
// Call StartBoardOne inside the test's namespaces (RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ControllerSimulator.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"

namespace zbtest {

class BoardOneServiceTest : public ServiceProgramTest {
protected:
    static constexpr int kBoardOneWaitMs = 30000;

    // The service traces as the flags say.
    void StartBoardOne(const Protocol2Profile& profile, int traceFlags = 0x1)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<CControllerSimulator>(profile, std::getenv("TMPDIR"));
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), true, traceFlags);
        shelltest::WriteServiceInt("Board1", "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kBoardOneWaitMs)) << Log();
        ASSERT_NE(DiscoverServicePort(kBoardOneWaitMs), 0) << Log();
    }

    // The service first, then the simulator it reads from.
    void StopBoardOne()
    {
        m_service.reset();
        m_simulator.reset();
    }

    std::unique_ptr<CControllerSimulator> m_simulator;
    std::unique_ptr<ServiceProcess> m_service;
};

}  // namespace zbtest
