// Board lifetimes through the router: a data thread that needs the board lock while it stops, a
// thread that cannot start, removal handing in the record's own connection, status changes, power
// events, the enabled-board summary and a pen display's second interface.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CSocketLibException.h"
#include "CZENTABoard.h"
#include "Eventually.h"

namespace boardtest {
namespace {

constexpr int kLifetimeWaitMs = 10000;

class RouterLifetimeTest : public BoardRecordsTest {
protected:
    void TearDown() override
    {
        Router().SetBoardFactory(nullptr);
        Router().SetSessionIsActive(true);
        BoardRecordsTest::TearDown();
    }

    // A board on an open fake connection, on line and past its open.
    int OpenBoard(FakeConnection* connection)
    {
        const int board = AddBoard(connection);
        Router().BringBoardOnline(board);
        EXPECT_TRUE(zbtest::Eventually([&] { return connection->Opens() > 0; }, kLifetimeWaitMs));
        return board;
    }
};

// Runs `work` on another thread; a hang fails the test and ends the process (its threads could
// not be joined).
template <class Work>
void WithoutDeadlock(Work work)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::milliseconds(kLifetimeWaitMs)) != std::future_status::ready) {
        ADD_FAILURE() << "deadlock";
        std::_Exit(1);
    }
}

TEST_F(RouterLifetimeTest, ABoardWhoseThreadTakesTheBoardLockWhileStoppingGoesOffLine)
{
    FakeConnection* connection = new FakeConnection(ConnectionInfo(L"001:020:0"));
    // The data thread's last steps reach code that takes the router's board lock.
    connection->m_onClose = [] { Router().FindCurrentBoard(); };
    const int board = OpenBoard(connection);
    WithoutDeadlock([&] { Router().TakeBoardOffline(board, BOARD_STATUS_CLOSED); });
    EXPECT_FALSE(Online(board));
    EXPECT_EQ(BOARD_STATUS_CLOSED, Settings().GetBoardStatus(board));
    EXPECT_EQ(nullptr, Router().GetToolBoard()) << "the thread's last tool change named a deleted board";

    // The same through a re-plugged device, whose registration stops the board first.
    Router().BringBoardOnline(board);
    ASSERT_TRUE(Online(board));
    WithoutDeadlock([&] { EXPECT_TRUE(ZBConnect(new FakeConnection(ConnectionInfo(L"001:020:0")))); });
    EXPECT_FALSE(Online(board));
    EXPECT_NE(connection, Settings().GetBoardIZBConnectionPtr(board));
}

TEST_F(RouterLifetimeTest, AStoppingThreadsToolChangeRunsTheOverlayCheckWithoutWaitingForTheRouter)
{
    FakeConnection* connection = new FakeConnection(ConnectionInfo(L"001:024:0"));
    const int board = OpenBoard(connection);
    CZENTABoard* object = Settings().GetBoardCZENTABoardPtr(board);
    // A tool change reads the board's overlay decisions under the board lock.
    Settings().SetBoardToolsLinked(true);
    connection->m_onClose = [object] { object->OnNewTool(2, 0, false, 0, true, TM_UNKNOWN, false); };
    WithoutDeadlock([&] { Router().TakeBoardOffline(board, BOARD_STATUS_CLOSED); });
    Settings().SetBoardToolsLinked(false);
    EXPECT_FALSE(Online(board));
    EXPECT_EQ(nullptr, Router().GetToolBoard());
}

// A board whose data thread cannot be made.
class UnstartableBoard : public CZENTABoard {
public:
    using CZENTABoard::CZENTABoard;
    void Start() override { throw CSocketLibException(CExceptionBase::DEFAULT_ERROR_CODE); }
};

TEST_F(RouterLifetimeTest, ABoardWhoseThreadCannotStartIsDroppedAndTriedAgain)
{
    const int board = AddBoard(new FakeConnection(ConnectionInfo(L"001:021:0"), 1));
    int made = 0;
    Router().SetBoardFactory([&](int number) {
        ++made;
        return new UnstartableBoard(number);
    });
    Router().BringBoardOnline(board);
    EXPECT_EQ(1, made);
    EXPECT_FALSE(Online(board));
    EXPECT_EQ(nullptr, Router().FindCurrentBoard());

    Router().BringBoardOnline(board);
    EXPECT_EQ(2, made) << "the next bring-on-line makes a new object";
    Router().SetBoardFactory(nullptr);
    Router().BringBoardOnline(board);
    EXPECT_TRUE(Online(board));
    EXPECT_EQ(Settings().GetBoardCZENTABoardPtr(board), Router().FindCurrentBoard());
}

TEST_F(RouterLifetimeTest, RemovalHandingInTheRecordsOwnConnectionDestroysItOnce)
{
    FakeConnection* connection = new FakeConnection(ConnectionInfo(L"001:022:0"));
    const int board = OpenBoard(connection);
    // ASan reports a second delete.
    EXPECT_TRUE(HandleDeviceRemovedNotification(connection));
    EXPECT_FALSE(Online(board));
    EXPECT_EQ(BOARD_STATUS_DEVICE_NOT_PRESENT, Settings().GetBoardStatus(board));
    EXPECT_EQ(nullptr, Settings().GetBoardIZBConnectionPtr(board));

    // A board found by handle goes the same way (no handle matches in the tests).
    Router().HandleBoardRemovalByHandle(nullptr);
}

TEST_F(RouterLifetimeTest, StatusChangesFromClientsTakeBoardsOffOrBringThemOn)
{
    const struct {
        BOARD_STATUS stored;
        bool online;
    } cases[] = {
        {BOARD_STATUS_DEVICE_NOT_PRESENT, false},
        {BOARD_STATUS_DISABLED, false},
        {BOARD_STATUS_CLOSED, true},
        {BOARD_STATUS_ERROR, true},
    };
    const int board = AddBoard(new FakeConnection(ConnectionInfo(L"001:023:0"), 1));
    Settings().SetBoardIsEnabled(board, false);  // not tested here
    for (const auto& c : cases) {
        Settings().SetBoardStatus(board, c.stored);
        Settings().SaveBoardStatus(board);
        Settings().SetBoardStatus(board, BOARD_STATUS_OPEN);  // the record is reloaded first
        Router().HandleStatusChange(board);
        EXPECT_EQ(c.online, Online(board)) << c.stored;
        if (!c.online)
            EXPECT_EQ(c.stored, Settings().GetBoardStatus(board));
    }
}

TEST_F(RouterLifetimeTest, PowerEventsTakeBoardsOffAndBringThemBackWhileTheSessionIsActive)
{
    LogCapture log(ZBLOG_DEBUG);
    const struct {
        unsigned int event;
        bool sessionActive;
        bool online;  // afterwards, the board being on line before
        const char* text;
    } cases[] = {
        {0, true, false, "WM_POWERBROADCAST - PBT_APMQUERYSUSPEND\r\n"},
        {4, true, false, "WM_POWERBROADCAST - PBT_APMSUSPEND\r\n"},
        {6, true, true, "WM_POWERBROADCAST - PBT_APMRESUMECRITICAL\r\n"},
        {6, false, false, "WM_POWERBROADCAST - PBT_APMRESUMECRITICAL\r\n"},
        {2, true, true, "WM_POWERBROADCAST - PBT_APMQUERYSUSPENDFAILED\r\n"},
        {7, true, true, "WM_POWERBROADCAST - PBT_APMRESUMESUSPEND\r\n"},
        {18, true, true, "WM_POWERBROADCAST - PBT_APMRESUMEAUTOMATIC\r\n"},
        {7, false, true, "WM_POWERBROADCAST - PBT_APMRESUMESUSPEND - ignored, session not active\r\n"},
        {10, true, true, "WM_POWERBROADCAST - POWEREVENT : 10\r\n"},
    };
    const int board = AddBoard(new FakeConnection(ConnectionInfo(L"001:024:0"), 1));
    for (const auto& c : cases) {
        Router().BringBoardOnline(board);
        Router().SetSessionIsActive(c.sessionActive);
        const size_t before = log.Count(c.text);
        EXPECT_EQ(1, Router().HandlePowerChangeNotificationFromWindow(c.event, 0));
        EXPECT_EQ(c.online, Online(board)) << c.text;
        EXPECT_EQ(before + 1, log.Count(c.text)) << c.text;
        Router().TakeBoardOffline(board, BOARD_STATUS_CLOSED);
    }
    Router().SetSessionIsActive(true);
    Router().BringBoardOnline(board);
    EXPECT_EQ(0u, Router().HandlePowerChangeNotificationFromService(4, nullptr));
    EXPECT_FALSE(Online(board));
    EXPECT_EQ(1u, log.Count("SERVICE_CONTROL_POWEREVENT - PBT_APMSUSPEND\r\n"));
}

TEST_F(RouterLifetimeTest, BoardInfoHoldsTheEnabledBoardsAsBitsAndCount)
{
    EXPECT_EQ(0u, Router().GetBoardInfo());
    for (const wchar_t* path : {L"/dev/zb-i1", L"/dev/zb-i2", L"/dev/zb-i3"})
        AddBoard(path);
    Settings().SetBoardIsEnabled(2, false);
    EXPECT_EQ((5u << 16) | 2u, Router().GetBoardInfo());
}

TEST_F(RouterLifetimeTest, APenDisplaysSecondInterfaceGoesOffLineWithItsBoard)
{
    tagZBCONNECTIONINFO first = ConnectionInfo(L"001:025:0");
    first.m_eProductFamily = ZB_FAMILY_PEN_DISPLAY;
    tagZBCONNECTIONINFO second = ConnectionInfo(L"001:025:1");
    second.m_eProductFamily = ZB_FAMILY_PEN_DISPLAY_SECOND;
    second.m_strAssociatedDevicePath = L"001:025:0";
    const int pen = OpenBoard(new FakeConnection(first));
    ASSERT_TRUE(
        zbtest::Eventually([&] { return Settings().GetBoardStatus(pen) == BOARD_STATUS_OPEN; }, kLifetimeWaitMs));
    const int buttons = OpenBoard(new FakeConnection(second));
    CZENTABoard* penObject = Settings().GetBoardCZENTABoardPtr(pen);
    // Open, but not a board of its own.
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return Settings().GetBoardStatus(buttons) == BOARD_STATUS_DEVICE_NOT_PRESENT; }, kLifetimeWaitMs));
    EXPECT_EQ(penObject, Settings().GetBoardCZENTABoardPtr(buttons)->GetPBoard());

    Router().TakeBoardOffline(pen, BOARD_STATUS_DEVICE_NOT_PRESENT);
    EXPECT_FALSE(Online(pen));
    EXPECT_FALSE(Online(buttons));
}

}  // namespace
}  // namespace boardtest
