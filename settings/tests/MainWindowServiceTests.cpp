// The main window against the real service with a board on the controller simulator: the board
// enters the list typed and pictured, and leaves it when the service stops.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimerEvent>

#include <memory>

#include "BridgeServiceTest.h"
#include "CBoardList.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "Tunewell.h"

namespace main_window_service_test {

constexpr int kNamespaceMs = 120000;
constexpr int kCeilingMs = 30000;

void NoExit(int) {}

bool Within(const std::function<bool()>& condition)
{
    return zbtest::Eventually(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return condition();
        },
        kCeilingMs);
}

class MainWindowWithService : public BridgeServiceTest {};

}  // namespace main_window_service_test

using namespace main_window_service_test;

TEST_F(MainWindowWithService, TheServicesBoardEntersTheListAndLeavesItWhenTheServiceStops)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile(0x01)));
    // The window on the service's own X server.
    setenv("DISPLAY", m_x->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    int argc = 1;
    char name[] = "Tunewell";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    SetTunewellExit(&NoExit);
    {
        Tunewell window;
        window.show();
        // The first board list arrived while the window was built, its handlers installed.
        ASSERT_EQ(1, window.BoardList()->count());
        const boost::shared_ptr<CZentaBoard> board = window.BoardList()->objectAtIndex(0);
        EXPECT_EQ(1, board->getBoardNumber());
        EXPECT_NE(ZB_BOARD_TYPE(9), board->getType());
        EXPECT_NE(0u, board->getBoardImageID());

        m_service.reset();
        // The watch's handler, called as its timer does.
        EXPECT_TRUE(Within([&] {
            QTimerEvent tick(0);
            QCoreApplication::sendEvent(&window, &tick);
            return window.BoardList()->count() == 0;
        }));
    }
    SetTunewellExit(nullptr);
}
