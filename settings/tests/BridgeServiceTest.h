#pragma once
// The real service program with one board on the controller simulator, entered in its settings
// as the service's own program tests enter it, not projected.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

#include "BoardOneServiceTest.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"

class BridgeServiceTest : public zbtest::BoardOneServiceTest {
protected:
    static constexpr int kBridgeServiceWaitMs = kBoardOneWaitMs;

    // Board1 on a controller of that profile, open and the service discoverable.
    void StartWith(const zbtest::Protocol2Profile& profile) { StartBoardOne(profile); }

    // Board1 and Board2 on controllers of those profiles (protocol 2 or legacy), each on a
    // simulator of its own, both open and the service discoverable; the service traces as the
    // flags say.
    template <class First, class Second>
    void StartWithTwo(const First& first, const Second& second, int traceFlags = 0x1)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        m_simulator = std::make_unique<zbtest::CControllerSimulator>(first, std::getenv("TMPDIR"));
        const std::string folder = std::string(std::getenv("TMPDIR")) + "/second";
        mkdir(folder.c_str(), 0700);
        m_second = std::make_unique<zbtest::CControllerSimulator>(second, folder);
        shelltest::EnterSimulatorBoard(m_simulator->LinkPath(), std::is_same<First, zbtest::Protocol2Profile>::value,
                                       traceFlags);
        shelltest::EnterSimulatorBoard(m_second->LinkPath(), std::is_same<Second, zbtest::Protocol2Profile>::value,
                                       traceFlags, 2);
        for (const char* board : {"Board1", "Board2"})
            shelltest::WriteServiceInt(board, "IsProjected", 0);
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return zbtest::Count(Log(), "from BOARD_ANALYZING_DATA to BOARD_OPEN") == 2; },
            kBridgeServiceWaitMs))
            << Log();
        ASSERT_NE(zbtest::DiscoverServicePort(kBridgeServiceWaitMs), 0) << Log();
    }

    // A widget application on the service's own X server.
    std::unique_ptr<QApplication> ServiceDisplayApplication()
    {
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        // The application keeps referring to them.
        static int argc = 1;
        static char name[] = "Tunewell";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }

    void TearDown() override
    {
        StopBoardOne();
        m_second.reset();
    }

    std::unique_ptr<zbtest::CControllerSimulator> m_second;
};
