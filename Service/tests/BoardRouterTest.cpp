// Boards coming on line and going off line through the router, from the records of the settings
// and from device arrival and removal. No hardware: the connections cannot open a device.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZBConnection.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "QtTestApplication.h"

namespace boardtest {
namespace {

class BoardRouterTest : public BoardRecordsTest {};

TEST_F(BoardRouterTest, AllBoardsComeOnLineUnlessDisabledOrKeptOff)
{
    const struct {
        const wchar_t* path;
        bool enabled;
        BOARD_STATUS status;
        bool online;
    } cases[] = {
        {L"/dev/zb-none-1", true, BOARD_STATUS_CLOSED, true},
        {L"/dev/zb-none-2", false, BOARD_STATUS_CLOSED, false},
        {L"/dev/zb-none-3", true, BOARD_STATUS_DEVICE_NOT_PRESENT, false},
        {L"/dev/zb-none-4", true, BOARD_STATUS_DISABLED, false},
        {L"/dev/zb-none-5", true, BOARD_STATUS_DEVICE_NOT_FOUND, true},
    };
    for (const auto& c : cases) {
        const int board = AddBoard(c.path);
        Settings().SetBoardIsEnabled(board, c.enabled);
        Settings().SetBoardStatus(board, c.status);
    }
    Router().BringAllBoardsOnline();
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(cases[i].online, Online(static_cast<int>(i) + 1)) << i + 1;
    EXPECT_EQ(Settings().GetBoardCZENTABoardPtr(1), Router().FindCurrentBoard());

    Router().TakeAllBoardsOffline();
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const int board = static_cast<int>(i) + 1;
        EXPECT_FALSE(Online(board)) << board;
        // Boards that were on line are closed; the others keep their status.
        EXPECT_EQ(cases[i].online ? BOARD_STATUS_CLOSED : cases[i].status, Settings().GetBoardStatus(board)) << board;
        EXPECT_EQ(cases[i].online, Settings().GetBoardIZBConnectionPtr(board) != nullptr)
            << "the serial connection made for a board on line stays in its record " << board;
    }
    EXPECT_EQ(nullptr, Router().FindCurrentBoard());
}

TEST_F(BoardRouterTest, ABoardThatCannotOpenRetriesUntilStopped)
{
    // A serial board entered by hand: the router makes its serial connection.
    const int board = AddBoard(L"/dev/ttyZB-missing");
    Router().BringBoardOnline(board);
    ASSERT_TRUE(Online(board));
    IZBConnection* connection = Settings().GetBoardIZBConnectionPtr(board);
    ASSERT_NE(nullptr, connection);
    EXPECT_EQ(ZB_PORT_SERIAL, connection->GetPortType());
    EXPECT_TRUE(zbtest::Eventually(
        [&] { return Settings().GetBoardStatus(board) == BOARD_STATUS_DEVICE_NOT_FOUND; }, 10000));

    // Bringing it on line again changes nothing.
    CZENTABoard* object = Settings().GetBoardCZENTABoardPtr(board);
    Router().BringBoardOnline(board);
    EXPECT_EQ(object, Settings().GetBoardCZENTABoardPtr(board));

    const auto start = std::chrono::steady_clock::now();
    Router().TakeBoardOffline(board, BOARD_STATUS_DISABLED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500)) << "the 5 s retry wait ends at once";
    EXPECT_FALSE(Online(board));
    EXPECT_EQ(BOARD_STATUS_DISABLED, Settings().GetBoardStatus(board));
    EXPECT_EQ(connection, Settings().GetBoardIZBConnectionPtr(board));
}

TEST_F(BoardRouterTest, TheLowestBoardStillOnLineBecomesCurrent)
{
    for (const wchar_t* path : {L"/dev/zb-a", L"/dev/zb-b", L"/dev/zb-c"})
        AddBoard(path);
    Router().BringAllBoardsOnline();
    CZENTABoard* second = Settings().GetBoardCZENTABoardPtr(2);
    ASSERT_EQ(Settings().GetBoardCZENTABoardPtr(1), Router().FindCurrentBoard());
    Router().TakeBoardOffline(1, BOARD_STATUS_CLOSED);
    EXPECT_EQ(second, Router().FindCurrentBoard());
    Router().TakeBoardOffline(3, BOARD_STATUS_CLOSED);
    EXPECT_EQ(second, Router().FindCurrentBoard());
    Router().TakeBoardOffline(2, BOARD_STATUS_CLOSED);
    EXPECT_EQ(nullptr, Router().FindCurrentBoard());
}

TEST_F(BoardRouterTest, RemovalByDevicePathTakesTheBoardOffAndDestroysItsConnection)
{
    const int kept = AddBoard(new FakeConnection(ConnectionInfo(L"001:003:0"), 1));
    const int removed = AddBoard(new FakeConnection(ConnectionInfo(L"001:004:0"), 1));
    Router().BringAllBoardsOnline();
    ASSERT_TRUE(Online(removed));

    // The device layer hands in a new connection object of the removed device.
    tagZBCONNECTIONINFO info = ConnectionInfo(L"001:004:0");
    EXPECT_TRUE(HandleDeviceRemovedNotification(CreateIZBConnection(&info)));
    EXPECT_FALSE(Online(removed));
    EXPECT_EQ(BOARD_STATUS_DEVICE_NOT_PRESENT, Settings().GetBoardStatus(removed));
    EXPECT_EQ(nullptr, Settings().GetBoardIZBConnectionPtr(removed));
    EXPECT_TRUE(Online(kept));
    EXPECT_NE(nullptr, Settings().GetBoardIZBConnectionPtr(kept));

    // A path that matches no board changes nothing.
    IZBConnection* unknown = CreateIZBConnection();
    EXPECT_TRUE(HandleDeviceRemovedNotification(unknown));
    EXPECT_TRUE(HandleDeviceRemovedNotification(nullptr));
    EXPECT_TRUE(Online(kept));
}

TEST_F(BoardRouterTest, ArrivingDevicesAreRegisteredAndBroughtOnLine)
{
    // A device the service does not drive is dropped (its connection destroyed) and gets no record.
    EXPECT_FALSE(ZBConnect(new FakeConnection(ConnectionInfo(L"001:009:0", ZB_PORT_NONE, 0x5D))));
    EXPECT_TRUE(HandleDeviceAddedNotification(new FakeConnection(ConnectionInfo(L"001:009:0", ZB_PORT_NONE, 0x5D))));
    EXPECT_EQ(0, Settings().GetBoardCount());

    FakeConnection* first = new FakeConnection(ConnectionInfo(L"001:005:0"), 1);
    EXPECT_TRUE(HandleDeviceAddedNotification(first));
    ASSERT_EQ(1, Settings().GetBoardCount());
    EXPECT_EQ(first, Settings().GetBoardIZBConnectionPtr(1));
    EXPECT_TRUE(Online(1));

    // The same device again: the board goes off line, the old connection is replaced, and the board
    // comes back on the new one.
    FakeConnection* second = new FakeConnection(ConnectionInfo(L"001:005:0"), 1);
    EXPECT_TRUE(HandleDeviceAddedNotification(second));
    EXPECT_EQ(1, Settings().GetBoardCount());
    EXPECT_EQ(second, Settings().GetBoardIZBConnectionPtr(1));
    ASSERT_TRUE(Online(1));
    EXPECT_EQ(second, Settings().GetBoardCZENTABoardPtr(1)->GetPort());

    // A disabled board does not come on line when its device is found.
    Router().TakeBoardOffline(1, BOARD_STATUS_CLOSED);
    Settings().SetBoardIsEnabled(1, false);
    EXPECT_TRUE(HandleDeviceAddedNotification(new FakeConnection(ConnectionInfo(L"001:005:0"), 1)));
    EXPECT_FALSE(Online(1));
    EXPECT_TRUE(HandleDeviceAddedNotification(nullptr));
}

TEST_F(BoardRouterTest, OnlyTheMakersOtherDevicesAreNotDriven)
{
    for (unsigned short id : {0x50, 0x52, 0x54, 0x55, 0x57, 0x58, 0x59, 0x5C, 0x5D, 0xFE})
        EXPECT_FALSE(IsPIDForATouchDevice(id)) << id;
    for (unsigned short id : {0x00, 0x01, 0x51, 0x53, 0x56, 0x5A, 0x5B, 0x5E, 0xFF, 0xB000})
        EXPECT_TRUE(IsPIDForATouchDevice(id)) << id;
}

// Display rectangles follow the monitor layout of the desktop (Qt's "minimal" platform: one
// screen).
class BoardDisplayTest : public BoardRecordsTest {
protected:
    void SetUp() override
    {
        m_application.emplace("minimal");
    }
    void TearDown() override
    {
        BoardRecordsTest::TearDown();
        m_application.reset();
    }

    static bool Equal(const tagRECT& a, const tagRECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

private:
    std::optional<QtTestApplication> m_application;
};

TEST_F(BoardDisplayTest, SplitDisplaysTakeTheirCellAndMonitorsTheirRectangle)
{
    // The cell of a split display comes from the virtual screen (empty on this platform).
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN) / 4;
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN) / 2;
    tagMONITORINFOEX monitor = {};
    ASSERT_TRUE(GetMonitorInfo(0, &monitor));
    const tagRECT stale = {1, 2, 3, 4};

    const int split = AddBoard(L"/dev/zb-split");
    const int wall = AddBoard(L"/dev/zb-wall");
    const int screen = AddBoard(L"/dev/zb-screen");
    const int elsewhere = AddBoard(L"/dev/zb-elsewhere");
    Settings().SetBoardDisplayName(split, L"DISPLAY_SPLIT_1_2", 0);  // row 1, column 2
    Settings().SetBoardDisplayName(wall, L"DISPLAY_SPLIT_0_0", 0);
    Settings().SetBoardDisplayName(screen, monitor.szDevice, 0);
    Settings().SetBoardDisplayName(elsewhere, L"7", 0);
    for (int board : {split, wall, screen, elsewhere})
        Settings().SetBoardDisplayRectangle(board, stale, 0);

    Settings().SetDisplayRows(2);
    Settings().SetDisplayColumns(4);
    Router().UpdateDisplayInfo();
    const tagRECT cell = {left + 2 * width, top + height, left + 3 * width, top + 2 * height};
    EXPECT_TRUE(Equal(cell, Settings().GetBoardDisplayRectangle(split, 0)));
    // The monitor's rectangle is kept with right and bottom exclusive, like the cells.
    const tagRECT exclusive = {monitor.rcMonitor.left, monitor.rcMonitor.top, monitor.rcMonitor.right + 1,
                               monitor.rcMonitor.bottom + 1};
    EXPECT_TRUE(Equal(exclusive, Settings().GetBoardDisplayRectangle(screen, 0)));
    EXPECT_TRUE(Equal(stale, Settings().GetBoardDisplayRectangle(elsewhere, 0))) << "no such monitor";

    // Without rows a split display keeps its rectangle.
    Settings().SetBoardDisplayRectangle(wall, stale, 0);
    Settings().SetDisplayRows(0);
    Router().UpdateDisplayInfo();
    EXPECT_TRUE(Equal(stale, Settings().GetBoardDisplayRectangle(wall, 0)));
}

TEST_F(BoardDisplayTest, SwapAutoFollowsTheUnrotatedMonitorAndSomeBoardsThePrimaryOne)
{
    tagMONITORINFOEX monitor = {};
    ASSERT_TRUE(GetMonitorInfo(0, &monitor));
    const int automatic = AddBoard(L"/dev/zb-auto");
    const int fixed = AddBoard(L"/dev/zb-fixed");
    for (int board : {automatic, fixed}) {
        Settings().SetBoardDisplayName(board, monitor.szDevice, 0);
        Settings().SetBoardIsSwapHorizontal(board, true);
        Settings().SetBoardIsSwapVertical(board, false);
        Settings().SetBoardIsSwapAxis(board, true);
    }
    Settings().SetBoardIsSwapAuto(automatic, true);
    Settings().SetBoardIsSwapAuto(fixed, false);
    // A board of product 0x66 takes the primary monitor whatever its display name.
    const int primary = AddBoard(L"/dev/zb-primary");
    Settings().SetBoardUSBProductID(primary, 0x66);
    Settings().SetBoardDisplayName(primary, L"elsewhere", 0);

    Router().UpdateDisplayInfo();
    EXPECT_FALSE(Settings().GetBoardIsSwapHorizontal(automatic));
    EXPECT_FALSE(Settings().GetBoardIsSwapAxis(automatic));
    EXPECT_TRUE(Settings().GetBoardIsSwapHorizontal(fixed));
    EXPECT_TRUE(Settings().GetBoardIsSwapAxis(fixed));
    EXPECT_STREQ(monitor.szDevice.GetString(), Settings().GetBoardDisplayName(primary, 0).GetString());
    const tagRECT exclusive = {monitor.rcMonitor.left, monitor.rcMonitor.top, monitor.rcMonitor.right + 1,
                               monitor.rcMonitor.bottom + 1};
    EXPECT_TRUE(Equal(exclusive, Settings().GetBoardDisplayRectangle(primary, 0)));
}

TEST_F(BoardDisplayTest, ARunningBoardMapsItsTouchesByItsDisplaysNewRotationAndRectangle)
{
    tagMONITORINFOEX monitor = {};
    ASSERT_TRUE(GetMonitorInfo(0, &monitor));
    const int board = AddBoard(L"/dev/zb-rotating");
    Settings().SetBoardDisplayName(board, monitor.szDevice, 0);
    Settings().SetBoardIsSwapAuto(board, true);
    Settings().SetBoardIsSwapHorizontal(board, true);
    Settings().SetBoardDisplayRectangle(board, {0, 0, 4096, 4096}, 0);
    auto object = std::make_unique<CZENTABoard>(board);
    Settings().SetBoardCZENTABoardPtr(board, object.get());
    auto mapped = [&object] {
        long x = 1000;
        long y = 500;
        object->ChangeBoardAxis(&x, &y);
        tagPOINT point = {static_cast<LONG>(x), static_cast<LONG>(y)};
        object->StabCoord2DisplayCoord(&point, 0);
        return point;
    };
    EXPECT_EQ(3095, mapped().x) << "mirrored on a display of the board's range";
    Router().UpdateDisplayInfo();
    const tagRECT& m = monitor.rcMonitor;
    const tagPOINT now = mapped();
    EXPECT_EQ(m.left + (1000 * (m.right + 1 - m.left) >> 12), now.x);
    EXPECT_EQ(m.top + (500 * (m.bottom + 1 - m.top) >> 12), now.y);
    Settings().SetBoardCZENTABoardPtr(board, nullptr);
}

TEST_F(BoardDisplayTest, DisplayQuestionsAnswerFromTheCurrentBoardOrTheScreen)
{
    unsigned short width = 0, height = 0;
    int left = -1, top = -1;
    EXPECT_TRUE(Router().GetDisplayResolution(&width, &height, &left, &top));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width) << "no board: the screen";
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), height);
    EXPECT_EQ(0, left);
    EXPECT_FALSE(Router().GetDisplayResolution(&width, nullptr, nullptr, &top)) << "no whole pair";

    const int board = AddBoard(L"/dev/zb-question");
    const tagRECT rect = {100, 50, 900, 650};
    Settings().SetBoardDisplayRectangle(board, rect, 0);
    Router().BringBoardOnline(board);
    EXPECT_TRUE(Router().GetDisplayResolution(&width, &height, nullptr, nullptr));
    EXPECT_EQ(800, width);
    EXPECT_EQ(600, height);
    Router().OnQueryDisplayOffset(board, &left, &top);
    EXPECT_EQ(100, left);
    EXPECT_EQ(50, top);
    width = height = 0;
    Router().OnQueryDisplaySize(board, &width, &height);
    EXPECT_EQ(800, width);
    EXPECT_EQ(600, height);
}

}  // namespace
}  // namespace boardtest
