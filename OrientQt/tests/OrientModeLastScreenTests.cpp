// Which dialog of a mode flashes and starts in front, by the display rectangle a stand-in service
// stores for the board: on one screen, on a Xinerama desktop of two different screens (both at the
// origin) and on three separate X screens; with resizable dialogs the stored rectangle also
// replaces the geometry of the screen that holds its centre.

#include <gtest/gtest.h>

#include <QDesktopWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "CVariableIntResponseMessage.h"
#include "IpcPortTable.h"
#include "NetNamespace.h"
#include "RecordingSdkServer.h"
#include "TargetDialogTestSupport.h"
#include "ZBSDKMessageIds.h"

namespace {

using orienttest::TestDialog;
using orienttest::TestMode;

RUN_CASES_INSIDE_NET_NAMESPACE(LastScreenOne, LastScreenStacked, LastScreenSeparate);

// Board 1 stored on (0, 0, 1024, 768), board 2 on (0, 0, 1280, 1024), board 3 on (100, 50, 600, 400),
// board 4 on (2000, 0, 100, 100), off every screen; one display cell.
template <bool Xinerama, const char*... Sizes>
class LastScreen : public orienttest::OrientXTest {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{Sizes...}, Xinerama}); }

protected:
    void SetUp() override
    {
        zbtest::ClearPortTable();
        const QRect stored[] = {{0, 0, 1024, 768}, {0, 0, 1280, 1024}, {100, 50, 600, 400}, {2000, 0, 100, 100}};
        std::list<tagZBSDK_BOARD_SETTINGS> boards;
        for (int i = 0; i < 4; ++i) {
            tagZBSDK_BOARD_SETTINGS board;
            board.boardNumber = i + 1;
            const QRect& r = stored[i];
            board.displayRect[0] = r.top();
            board.displayRect[1] = r.left();
            board.displayRect[2] = r.top() + r.height();
            board.displayRect[3] = r.left() + r.width();
            boards.push_back(board);
        }
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        AnswerRowsColumns(1, 1);
        m_server->Start();
        orienttest::OrientXTest::SetUp();
        ASSERT_TRUE(orienttest::Within([&] { return m_core->ZBSDKGetBoardCount() == 4; }));
    }
    void TearDown() override
    {
        orienttest::OrientXTest::TearDown();
        m_server.reset();
    }

    // The service's rows and columns of display cells from now on.
    void AnswerRowsColumns(int rows, int columns)
    {
        m_server->SetReply(ZBSDKMsg::GET_ORIENT_DISPLAY_ROWS_COLUMNS,
                           [=](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                               CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_ORIENT_DISPLAY_ROWS_COLUMNS + 1,
                                                                   blocking, 2, rows, columns);
                           });
    }

    std::unique_ptr<RecordingSdkServer> m_server;
};

constexpr char kLarge[] = "1280x1024";
constexpr char kSmall[] = "1024x768";
using LastScreenOne = LastScreen<false, kLarge>;
using LastScreenStacked = LastScreen<true, kLarge, kSmall>;
using LastScreenSeparate = LastScreen<false, kLarge, kSmall, kSmall>;

struct Expected {
    QRect geometry;
    bool flash;
};

// Builds the mode of the board and checks its dialogs and the screen in front.
void ExpectLayout(int board, bool resizable, int type, const std::vector<Expected>& dialogs, int current)
{
    SCOPED_TRACE(testing::Message() << "board " << board << (resizable ? " resizable" : ""));
    TestMode mode(board, 0, CO_PRECISION_4_POINTS);
    mode.m_resizable = resizable;
    mode.show();
    EXPECT_EQ(mode.Type(), type);
    ASSERT_EQ(mode.DialogCount(), static_cast<int>(dialogs.size()));
    for (int i = 0; i < mode.DialogCount(); ++i) {
        SCOPED_TRACE(i);
        TestDialog* dialog = mode.Dialog(i);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->getScreenGeometry(), dialogs[i].geometry);
        EXPECT_EQ(dialog->geometry(), dialogs[i].geometry);
        EXPECT_EQ(dialog->Flashing(), dialogs[i].flash);
        EXPECT_EQ(dialog->Multiple(), dialogs.size() > 1);
    }
    EXPECT_EQ(mode.CurrentScreen(), current);
    EXPECT_TRUE(mode.Dialog(current)->isVisible());
}

const QRect kLargeScreen(0, 0, 1280, 1024);
const QRect kSmallScreen(0, 0, 1024, 768);

TEST_F(LastScreenOne, AResizableDialogTakesTheStoredRectangleWhenItsCentreIsOnTheScreen)
{
    ASSERT_EQ(QApplication::desktop()->screenCount(), 1);
    ExpectLayout(3, false, CCOBase::kSingleScreen, {{kLargeScreen, true}}, 0);
    ExpectLayout(3, true, CCOBase::kSingleScreen, {{QRect(100, 50, 600, 400), true}}, 0);
    ExpectLayout(4, true, CCOBase::kSingleScreen, {{kLargeScreen, true}}, 0);
}

TEST_F(LastScreenOne, NoRowsOrColumnsFromTheServiceMeanOneCell)
{
    AnswerRowsColumns(0, 0);
    TestMode mode(2, 0, CO_PRECISION_4_POINTS);
    EXPECT_EQ(mode.Rows(), 1);
    EXPECT_EQ(mode.Columns(), 1);
    mode.show();
    EXPECT_EQ(mode.Type(), CCOBase::kSingleScreen);
    ASSERT_EQ(mode.Keys(), QList<int>{0});
    EXPECT_EQ(mode.Dialog(0)->getScreenGeometry(), kLargeScreen);
}

TEST_F(LastScreenStacked, TheFirstScreenFlashesAlsoWhenTheBoardWasOrientedOnAnother)
{
    ASSERT_TRUE(QApplication::desktop()->isVirtualDesktop());
    ASSERT_EQ(QApplication::desktop()->screenGeometry(1), kSmallScreen);
    // Stored on the second screen: both flash, the second is in front.
    ExpectLayout(1, false, CCOBase::kXinerama, {{kLargeScreen, true}, {kSmallScreen, true}}, 1);
    // Stored on the first: only it.
    ExpectLayout(2, false, CCOBase::kXinerama, {{kLargeScreen, true}, {kSmallScreen, false}}, 0);
    // Off every screen: the first.
    ExpectLayout(4, false, CCOBase::kXinerama, {{kLargeScreen, true}, {kSmallScreen, false}}, 0);
    // Resizable: every screen holding the stored centre takes the rectangle and flashes; the last in front.
    ExpectLayout(3, true, CCOBase::kXinerama,
                 {{QRect(100, 50, 600, 400), true}, {QRect(100, 50, 600, 400), true}}, 1);
}

TEST_F(LastScreenSeparate, OnlyTheFirstMatchingScreenFlashes)
{
    ASSERT_FALSE(QApplication::desktop()->isVirtualDesktop());
    ExpectLayout(1, false, CCOBase::kCloneScreens,
                 {{kLargeScreen, false}, {kSmallScreen, true}, {kSmallScreen, false}}, 1);
    ExpectLayout(2, false, CCOBase::kCloneScreens,
                 {{kLargeScreen, true}, {kSmallScreen, false}, {kSmallScreen, false}}, 0);
    // None matches: nothing flashes and the first is in front.
    ExpectLayout(4, false, CCOBase::kCloneScreens,
                 {{kLargeScreen, false}, {kSmallScreen, false}, {kSmallScreen, false}}, 0);
    // Resizable: the first screen holds the centre and takes the rectangle; the equal screens after it do not.
    ExpectLayout(1, true, CCOBase::kCloneScreens,
                 {{kSmallScreen, true}, {kSmallScreen, false}, {kSmallScreen, false}}, 0);
}

TEST_F(LastScreenSeparate, TheSpaceBarHandsTheBoardsToTheNewFrontDialog)
{
    // Stored off every screen: the first dialog starts in front.
    TestMode mode(4, 0, CO_PRECISION_4_POINTS);
    mode.show();
    const std::vector<std::string> captured = {"98", "297 1 3 -1", "297 2 3 -1", "297 3 3 -1", "297 4 3 -1"};
    const std::vector<std::string> released = {"99", "297 1 0 -1", "297 2 0 -1", "297 3 0 -1", "297 4 0 -1"};
    EXPECT_EQ(orienttest::TakeOrientRequests(*m_server, 5), captured);
    QTest::keyClick(mode.Dialog(0), Qt::Key_Space);
    ASSERT_EQ(mode.CurrentScreen(), 1);
    // The old dialog lets go before the new one takes hold, so the boards stay captured.
    std::vector<std::string> handOver = released;
    handOver.insert(handOver.end(), captured.begin(), captured.end());
    EXPECT_EQ(orienttest::TakeOrientRequests(*m_server, 10), handOver);
}

}  // namespace
