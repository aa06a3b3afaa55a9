#pragma once
// The real ZENTABoardService with a protocol-2 controller simulator's pty as Board1 (projected on
// the whole screen, no click assists), on the test's own X server; an X observer sees its clicks,
// a recorder its line rates, and an SDK client is registered with it. Cases run inside namespaces
// of their own (RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN) and call Prepare first.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ControllerSimulator.h"
#include "Eventually.h"
#include "LineWatch.h"
#include "SdkTestSupport.h"
#include "ShellTestSupport.h"
#include "XlibMacrosOn.h"
#include "XPointerObserver.h"

namespace shelltest {

constexpr int kSimulatedBoardWaitMs = 30000;

class SimulatedBoardServiceTest : public ServiceProgramTest {
protected:
    // Single-pointer positions (contact format 0), or every contact in one frame (format 3).
    static zbtest::Protocol2Profile Controller(int contactFormat = 0)
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
        profile.contactFormat = contactFormat;
        return profile;
    }

    void StartWithBoard(int contactFormat = 0)
    {
        m_simulator =
            std::make_unique<zbtest::CControllerSimulator>(Controller(contactFormat), std::getenv("TMPDIR"));
        EnterSimulatorBoard(m_simulator->LinkPath(), true);
        WriteServiceInt("Board1", "IsProjected", 1);
        WriteServiceInt("Board1", "BDOUBLECLICKASSISTON", 0);
        WriteServiceInt("Board1", "BMOUSEASSISTON", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(LoggedWithin("STATUS CHANGE from BOARD_ANALYZING_DATA to BOARD_OPEN", kSimulatedBoardWaitMs))
            << Log();
        m_rates = std::make_unique<zbtest::CLineRateRecorder>(*m_simulator);
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_observer = std::make_unique<zbtest::XPointerObserver>();
        const unsigned short port = zbtest::DiscoverServicePort(10000);
        ASSERT_NE(port, 0);
        m_sdk = std::make_unique<SdkWireClient>(port);
        ASSERT_TRUE(m_sdk->Register(2));
    }

    void TearDown() override
    {
        m_sdk.reset();
        m_observer.reset();
        m_rates.reset();
        m_service.reset();
        m_simulator.reset();
    }

    // A tap of the controller clicks button 1.
    void ExpectTapClicks()
    {
        m_simulator->Touch(0, 1000, 3000);
        EXPECT_EQ(m_observer->TakeButtons(2, [] {}, kSimulatedBoardWaitMs), zbtest::kLeftClick) << Log();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_simulator;
    std::unique_ptr<ServiceProcess> m_service;
    std::unique_ptr<zbtest::CLineRateRecorder> m_rates;
    std::unique_ptr<zbtest::XPointerObserver> m_observer;
    std::unique_ptr<SdkWireClient> m_sdk;
};

}  // namespace shelltest

#include "XlibMacrosOff.h"
