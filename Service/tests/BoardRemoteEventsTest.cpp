// The event queue of a remote board (a board without a device): order, the count left, and a tool
// event ending one pass of the data thread.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "CBoardRouter.h"
#include "CZENTABoard.h"

namespace {

using namespace boardtest;

tagBOARDEVENT* Contact(int state, int x)
{
    auto* event = new tagBOARDEVENT();
    event->kind = tagBOARDEVENT::kContact;
    event->state = state;
    event->x = x;
    event->y = 10;
    return event;
}

tagBOARDEVENT* Tool(uint16_t tool)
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
        remote.AddBoardEventFromRemote(Contact(2, x));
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

TEST_F(BoardRemoteEventsTest, AToolEventEndsThePassAndALiftedContactDropsTheTool)
{
    CZENTABoard remote(board);
    remote.AddBoardEventFromRemote(Contact(1, 1));
    remote.AddBoardEventFromRemote(Contact(2, 2));
    remote.AddBoardEventFromRemote(Tool(5));
    remote.AddBoardEventFromRemote(Contact(2, 3));
    remote.AddBoardEventFromRemote(Contact(3, 4));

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
    Router().HandleToolChange(nullptr, 0, 0, 0, false, 0, true, TM_UNKNOWN, false);
}

}  // namespace
