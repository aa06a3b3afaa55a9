// The start center's controller against the real service with a simulated board: the tray
// image and the orientation entry follow the board as it comes and as the service goes.

#include <gtest/gtest.h>

#include <QAction>

#include "LaunchdeckBoardOneTest.h"
#include "NetNamespace.h"
#include "QtEventually.h"

namespace {

constexpr int kServiceWaitMs = 30000;
constexpr int kServiceNamespaceMs = 180000;

class LaunchdeckServiceTest : public LaunchdeckBoardOneTest {
protected:
    bool Shows(int image, bool orientation)
    {
        return zbtest::EventuallyHandlingEvents(
            [&] {
                return m_controller->TrayImage() == image && m_controller->Action(411)->isEnabled() == orientation;
            },
            kServiceWaitMs);
    }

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
