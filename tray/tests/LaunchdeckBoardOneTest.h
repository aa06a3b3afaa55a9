#pragma once
// The base of the start center's tests against the real service with Board1 on a simulated
// controller: a tray and the controller on the service's X server, built after the board opened.
// Call StartWithBoard inside the test's namespaces (RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BoardOneServiceTest.h"
#include "CLaunchdeckController.h"
#include "QtTestApplication.h"
#include "TrayHost.h"

class LaunchdeckBoardOneTest : public zbtest::BoardOneServiceTest {
protected:
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
        m_tray.reset();
        StopBoardOne();
    }

    void StartWithBoard()
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile()));
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_tray = std::make_unique<zbtest::TrayHost>(m_x->Display());
        ASSERT_TRUE(m_tray->Running());
        m_application = std::make_unique<QtTestApplication>("xcb", "Launchdeck");
        m_controller = std::make_unique<CLaunchdeckController>();
    }

    std::unique_ptr<zbtest::TrayHost> m_tray;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CLaunchdeckController> m_controller;
};
