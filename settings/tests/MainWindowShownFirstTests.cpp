// The main window as the program starts it, its service client made to connect later: the window
// is on screen while the client still looks for the service, the status line says so, and the
// pages fill when the connection comes (or tell that the service is not running once the search
// found nothing).

#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>

#include "CBoardList.h"
#include "CResourceManager.h"
#include "CStartPage.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZentaBoard.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "MainWindowWithService.h"
#include "NetNamespace.h"
#include "QClickableUrl.h"
#include "QtEventually.h"

namespace main_window_start_test {

constexpr int kNamespaceMs = 120000;
constexpr int kCeilingMs = 30000;

class MainWindowShownFirst : public MainWindowWithService {
protected:
    void SetUp() override { CZBSDK2::ZBSDKSetConnectLater(true); }
    void TearDown() override
    {
        MainWindowWithService::TearDown();
        CZBSDK2::ZBSDKSetConnectLater(false);
    }

    // Whether the X server has mapped the window and told it so.
    static bool Mapped(const QWidget& window) { return window.windowHandle() && window.windowHandle()->isExposed(); }
    static QString StatusLine(Tunewell& window)
    {
        auto start = boost::dynamic_pointer_cast<CStartPage>(window.PageManager().RetrievePage(1, -1, -1));
        return start ? start->form().hardwareStatusLabel->text() : QString();
    }
    static bool Within(const std::function<bool()>& condition)
    {
        return zbtest::EventuallyHandlingEvents(condition, kCeilingMs);
    }
};

TEST_F(MainWindowShownFirst, WithoutTheServiceTheWindowIsMappedWhileTheClientStillSearches)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Tunewell& window = ShownWindow();
    CZBSDK2Advanced client(nullptr);  // the window's shared client
    EXPECT_EQ(StatusLine(window), CResourceManager::LoadStringFromID(323)) << "being looked for";
    bool searchingWhenMapped = false;
    ASSERT_TRUE(Within([&] {
        if (!Mapped(window))
            return false;
        searchingWhenMapped = client.ZBSDKIsDiscovering();
        return true;
    }));
    EXPECT_TRUE(searchingWhenMapped) << "mapped only after the discovery time-out";
    EXPECT_EQ(0, window.BoardList()->count());

    // The search found nothing: the pages tell that the service is not running, as before.
    ASSERT_TRUE(Within([&] { return !client.ZBSDKIsDiscovering(); }));
    EXPECT_TRUE(Within([&] { return StatusLine(window) == CResourceManager::LoadStringFromID(311); }))
        << StatusLine(window).toStdString();
    EXPECT_FALSE(client.ZBSDKIsConnected());
    EXPECT_EQ(0, window.BoardList()->count());
}

TEST_F(MainWindowShownFirst, WithTheServiceThePagesFillWhenTheConnectionComes)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile(0x01)));
    Tunewell& window = ShownWindow();
    // Nothing waited for the service: the connection is handled on the window's thread later.
    EXPECT_EQ(0, window.BoardList()->count());
    EXPECT_EQ(StatusLine(window), CResourceManager::LoadStringFromID(323));

    ASSERT_TRUE(Within([&] { return window.BoardList()->count() == 1; }));
    const boost::shared_ptr<CZentaBoard> board = window.BoardList()->objectAtIndex(0);
    EXPECT_EQ(1, board->getBoardNumber());
    EXPECT_NE(ZB_BOARD_TYPE(9), board->getType());
    EXPECT_NE(0u, board->getBoardImageID());
    EXPECT_TRUE(Within([&] { return StatusLine(window) == CResourceManager::LoadStringFromID(300); }))
        << StatusLine(window).toStdString();
    EXPECT_TRUE(Within([&] { return Mapped(window); }));
}

}  // namespace main_window_start_test
