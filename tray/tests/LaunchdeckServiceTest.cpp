// The start center's controller against the real service with a simulated board: the tray
// image and the orientation entry follow the board as it comes and as the service goes.

#include <gtest/gtest.h>

#include <QAction>

#include <cstdlib>
#include <memory>

#include "BoardOneServiceTest.h"
#include "CLaunchdeckController.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "TrayHost.h"

namespace {

constexpr int kServiceWaitMs = 30000;
constexpr int kServiceNamespaceMs = 180000;

class LaunchdeckServiceTest : public zbtest::BoardOneServiceTest {
protected:
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
        m_tray.reset();
        StopBoardOne();
    }

    // The board on the service, then a tray and the controller on the service's X server.
    void StartWithBoard()
    {
        ASSERT_NO_FATAL_FAILURE(StartBoardOne(zbtest::QuickStandardProtocol2Profile()));
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_tray = std::make_unique<zbtest::TrayHost>(m_x->Display());
        ASSERT_TRUE(m_tray->Running());
        m_application = std::make_unique<QtTestApplication>("xcb", "Launchdeck");
        m_controller = std::make_unique<CLaunchdeckController>();
    }

    bool Shows(int image, bool orientation)
    {
        return zbtest::EventuallyHandlingEvents(
            [&] {
                return m_controller->TrayImage() == image && m_controller->Action(411)->isEnabled() == orientation;
            },
            kServiceWaitMs);
    }

    std::unique_ptr<zbtest::TrayHost> m_tray;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<CLaunchdeckController> m_controller;
};

TEST_F(LaunchdeckServiceTest, AnOpenBoardIsReadyAndTheServiceGoingLeavesNoBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kServiceNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithBoard());
    EXPECT_TRUE(Shows(1983, true)) << Log();
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_tray->DockedIcons().size() == 1; }, kServiceWaitMs));
    m_service.reset();
    EXPECT_TRUE(Shows(1982, false));
}

}  // namespace
