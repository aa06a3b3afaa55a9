// The event queue of a remote board (a board without a device): order, the count left, and a tool
// event ending one pass of the data thread.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "Eventually.h"
#include "ToolXML.h"

namespace boardtest {
namespace {

tagBOARDEVENT* RemoteContact(int state, int x)
{
    auto* event = new tagBOARDEVENT();
    event->kind = tagBOARDEVENT::kContact;
    event->state = state;
    event->x = x;
    event->y = 10;
    return event;
}

tagBOARDEVENT* RemoteToolChange(uint16_t tool)
{
    auto* event = new tagBOARDEVENT();
    event->kind = tagBOARDEVENT::kTool;
    event->tool = tool;
    return event;
}

class BoardRemoteEventsTest : public BoardRecordsTest {
protected:
    void SetUp() override { board = AddBoard(L"REMOTE1"); }
    int board = 0;
};

TEST_F(BoardRemoteEventsTest, EventsComeOutOldestFirstWithTheCountLeft)
{
    CZENTABoard remote(board);
    ASSERT_EQ(nullptr, remote.GetPort());
    for (int x = 1; x <= 3; ++x)
        remote.AddBoardEventFromRemote(RemoteContact(2, x));
    remote.AddBoardEventFromRemote(nullptr);
    for (unsigned int x = 1; x <= 3; ++x) {
        unsigned int remaining = 99;
        const std::unique_ptr<tagBOARDEVENT> event = remote.GetNextRemoteBoardEvent(&remaining);
        ASSERT_NE(nullptr, event);
        EXPECT_EQ(static_cast<int>(x), event->x);
        EXPECT_EQ(3 - x, remaining);
    }
    unsigned int remaining = 99;
    EXPECT_EQ(nullptr, remote.GetNextRemoteBoardEvent(&remaining));
    EXPECT_EQ(0u, remaining);
    EXPECT_EQ(nullptr, remote.GetNextRemoteBoardEvent(nullptr));
}

TEST_F(BoardRemoteEventsTest, AFullQueueDropsFurtherEventsAndLogsTheDroppedDown)
{
    constexpr unsigned int kCap = 2 * (65536 + 2);  // two of the largest annotations
    CZENTABoard remote(board);
    LogCapture log(ZBLOG_SDK);
    for (unsigned int i = 0; i < kCap; ++i)
        remote.AddBoardEventFromRemote(RemoteContact(2, static_cast<int>(i)));
    remote.AddBoardEventFromRemote(RemoteContact(2, -1));
    EXPECT_EQ(0u, log.Count("event dropped"));
    remote.AddBoardEventFromRemote(RemoteContact(1, -2));
    EXPECT_EQ(1u, log.Count("event dropped"));
    unsigned int remaining = 0;
    const std::unique_ptr<tagBOARDEVENT> first = remote.GetNextRemoteBoardEvent(&remaining);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, first->x);
    EXPECT_EQ(kCap - 1, remaining);
    // Room again: the next event is queued last.
    remote.AddBoardEventFromRemote(RemoteContact(3, 7));
    std::unique_ptr<tagBOARDEVENT> last;
    while (std::unique_ptr<tagBOARDEVENT> event = remote.GetNextRemoteBoardEvent(nullptr))
        last = std::move(event);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(7, last->x);
}

TEST_F(BoardRemoteEventsTest, AToolEventEndsThePassAndALiftedContactDropsTheTool)
{
    CZENTABoard remote(board);
    remote.AddBoardEventFromRemote(RemoteContact(1, 1));
    remote.AddBoardEventFromRemote(RemoteContact(2, 2));
    remote.AddBoardEventFromRemote(RemoteToolChange(5));
    remote.AddBoardEventFromRemote(RemoteContact(2, 3));
    remote.AddBoardEventFromRemote(RemoteContact(3, 4));

    remote.ProcessRemoteBoardEvents();
    EXPECT_EQ(5, remote.GetCurrentTool());
    EXPECT_EQ(5, Router().GetTool());
    EXPECT_EQ(&remote, Router().GetToolBoard());
    unsigned int remaining = 0;
    std::unique_ptr<tagBOARDEVENT> next = remote.GetNextRemoteBoardEvent(&remaining);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(3, next->x) << "the contacts after the tool wait for the next pass";
    EXPECT_EQ(1u, remaining);

    remote.ProcessRemoteBoardEvents();
    EXPECT_EQ(0, remote.GetCurrentTool());
    EXPECT_EQ(0, Router().GetTool());
    EXPECT_EQ(nullptr, remote.GetNextRemoteBoardEvent(nullptr));
}

TEST_F(BoardRemoteEventsTest, AToolEventBecomesThatToolsSettingsAndDescription)
{
    const struct {
        const char* name;
        uint16_t tool;
        uint32_t colour;
        int width;
        bool filled;
        bool transparent;
    } cases[] = {
        {"transparent pen", 10, 0xFF0000, 7, false, true},
        {"filled rectangle", 12, 0x0000FF, 4, true, false},
        {"eraser of a fixed size", 1, 0, 40, false, false},
    };
    CZENTABoard remote(board);
    Settings().SetBoardEraserAutoSize(board, true);
    for (const auto& c : cases) {
        tagBOARDEVENT* event = RemoteToolChange(c.tool);
        event->colour = c.colour;
        event->width = c.width;
        event->filled = c.filled;
        event->transparent = c.transparent;
        remote.AddBoardEventFromRemote(event);
        remote.ProcessRemoteBoardEvents();
        EXPECT_EQ(c.tool, remote.GetCurrentTool()) << c.name;
        const CAtlString xml = Settings().GetToolXML(board, c.tool);
        EXPECT_EQ(c.width, GetToolWidthFromXML(xml.GetString())) << c.name;
        if (c.tool == 1) {
            EXPECT_FALSE(Settings().GetBoardEraserAutoSize(board));
            EXPECT_EQ(c.width, Settings().GetBoardOtherEraserSize(board));
            EXPECT_FALSE(GetAutoSizeFromXML(xml.GetString(), true)) << xml.GetString();
            continue;
        }
        EXPECT_EQ(c.colour, Settings().GetBoardToolColor(board, c.tool)) << c.name;
        EXPECT_EQ(c.width, Settings().GetBoardToolWidth(board, c.tool)) << c.name;
        EXPECT_EQ(c.filled, Settings().GetBoardToolIsFilled(board, c.tool)) << c.name;
        EXPECT_EQ(c.transparent, Settings().GetBoardToolIsTransparent(board, c.tool)) << c.name;
        EXPECT_EQ(c.colour, GetToolColorFromXML(xml.GetString())) << c.name;
        EXPECT_EQ(c.filled, GetToolFilledFromXML(xml.GetString())) << c.name;
        EXPECT_EQ(c.transparent, GetToolTransparentFromXML(xml.GetString())) << c.name;
    }
}

TEST_F(BoardRemoteEventsTest, ADownOnNoRegisteredWindowDrivesTheMouseAndResendsAnyToolButAnEraser)
{
    CZENTABoard remote(board);
    RemoteAnnotSDK& registry = theApp_G.m_oldWndSDK;
    Router().HandleToolChange(nullptr, 0, 0, 0, false, 0, true, TM_UNKNOWN, false);

    remote.SetCurrentTool(1);
    EXPECT_TRUE(registry.FindRemoteContactWindow(&remote, tagPOINT{10, 10}));
    EXPECT_EQ(0, Router().GetTool()) << "an eraser sends no tool";
    EXPECT_FALSE(registry.SendRemoteXY(&remote, 0, tagPOINT{10, 10}, ZBSDK_CONTACT_MOVE))
        << "no contact window: the board moves the mouse";

    remote.SetCurrentTool(10);
    EXPECT_FALSE(registry.FindRemoteContactWindow(&remote, tagPOINT{10, 10}));
    EXPECT_EQ(10, Router().GetTool());
    EXPECT_EQ(&remote, Router().GetToolBoard());
    EXPECT_FALSE(registry.SendRemoteXY(&remote, 0, tagPOINT{10, 10}, ZBSDK_CONTACT_UP));
}

TEST_F(BoardRemoteEventsTest, TheDataThreadTakesEventsLeftBehindAToolAndWakesForNewOnes)
{
    {
        CZENTABoard remote(board);
        // Queued before the thread starts: its first pass ends at the tool, and nothing new is
        // queued to wake it for the rest.
        remote.AddBoardEventFromRemote(RemoteToolChange(5));
        remote.AddBoardEventFromRemote(RemoteContact(2, 3));
        remote.AddBoardEventFromRemote(RemoteToolChange(7));
        remote.Start();
        EXPECT_TRUE(zbtest::Eventually([&] { return remote.GetCurrentTool() == 7; }, 10000))
            << "the events after the first tool are taken without a new one";
        EXPECT_EQ(BOARD_STATUS_DEVICE_NOT_PRESENT, Settings().GetBoardStatus(board));

        // An idle thread wakes for a new event.
        remote.AddBoardEventFromRemote(RemoteToolChange(3));
        EXPECT_TRUE(zbtest::Eventually([&] { return remote.GetCurrentTool() == 3; }, 10000));
    }
    EXPECT_EQ(BOARD_STATUS_CLOSED, Settings().GetBoardStatus(board)) << "stopped while it waited";
}

}  // namespace
}  // namespace boardtest
