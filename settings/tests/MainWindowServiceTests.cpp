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
    const std::unique_ptr<QApplication> application = ServiceDisplayApplication();
    SetTunewellExit(&NoExit);
    {
        Tunewell window;
        window.show();
        // The service's board list answered the bridge's first question before the window was its
        // handler: the board comes with the next board-status event, delivered here as the client does.
        ASSERT_TRUE(Within([&] {
            window.OnZBSDKBoardStatusChange();
            return window.BoardList()->count() == 1;
        }));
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
