// The pointer tracker of boards that stand side by side: transition zones, neighbours, and a
// stroke that crosses from one board to the next staying one pointer.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "BoardTestSupport.h"
#include "PointerTracker.h"

namespace boardtest {
namespace {

using TrackerContact = PointerTracker::Contact;

class PointerTrackerTest : public BoardRecordsTest {
protected:
    // A board record showing the rectangle; its number.
    unsigned short Board(tagRECT display)
    {
        const std::wstring path = L"/dev/tracker-" + std::to_wstring(++m_boards);
        const int board = AddBoard(path.c_str());
        Settings().SetBoardDisplayRectangle(board, display, 0);
        return static_cast<unsigned short>(board);
    }

    static TrackerContact At(int state, long x, long y) { return At(state, x, y, x); }
    static TrackerContact At(int state, long x, long y, long unclippedX)
    {
        TrackerContact contact;
        contact.state = state;
        contact.display = {static_cast<LONG>(x), static_cast<LONG>(y)};
        contact.unclipped = {static_cast<LONG>(unclippedX), static_cast<LONG>(y)};
        return contact;
    }

    // InitMapPointerID's answer and the id it gave (0 when none).
    static std::pair<bool, unsigned short> Map(PointerTracker& tracker, TrackerContact contact)
    {
        unsigned short id = 0;
        const bool mapped = tracker.InitMapPointerID(&id, &contact);
        return {mapped, id};
    }

    int m_boards = 0;
};

TEST_F(PointerTrackerTest, A1024WideDisplayHasZones256WideAtEachSide)
{
    PointerTracker tracker(Board({100, 0, 1124, 768}));
    EXPECT_EQ(tracker.GetTransitionZoneWidth(), 256);
    struct Case {
        long x;
        PointerTracker::TRANSITION_SIDE side;
    };
    const Case cases[] = {
        {100, PointerTracker::TS_LEFT},   {100 + 255, PointerTracker::TS_LEFT}, {100 + 256, PointerTracker::TS_NONE},
        {1124 - 256, PointerTracker::TS_NONE}, {1124 - 255, PointerTracker::TS_RIGHT}, {5000, PointerTracker::TS_RIGHT},
        {-50, PointerTracker::TS_LEFT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tracker.InTransitionZone({static_cast<LONG>(c.x), 300}), c.side) << c.x;
}

TEST_F(PointerTrackerTest, OnlyBoardsOfEqualTopThatTouchAreNeighbours)
{
    const unsigned short left = Board({0, 0, 1024, 768});
    const unsigned short right = Board({1024, 0, 2048, 768});
    const unsigned short lower = Board({2048, 1, 3072, 769});
    const unsigned short apart = Board({4000, 0, 5024, 768});
    auto leftTracker = std::make_unique<PointerTracker>(left);
    PointerTracker lowerTracker(lower);
    PointerTracker apartTracker(apart);
    auto rightTracker = std::make_unique<PointerTracker>(right);  // built later: links itself

    EXPECT_TRUE(rightTracker->IsLeftNeighbor(left));
    EXPECT_TRUE(leftTracker->IsRightNeighbor(right));
    EXPECT_FALSE(rightTracker->IsRightNeighbor(lower)) << "tops one pixel apart";
    EXPECT_FALSE(lowerTracker.IsLeftNeighbor(right));
    EXPECT_FALSE(apartTracker.IsLeftNeighbor(right));

    leftTracker.reset();
    EXPECT_FALSE(rightTracker->IsLeftNeighbor(left)) << "a tracker that goes unlinks itself";
    // A contact next to the gone neighbour starts its own pointer.
    EXPECT_EQ(Map(*rightTracker, At(PointerTracker::kDown, 1030, 300)), std::make_pair(true, right));
}

TEST_F(PointerTrackerTest, AStrokeAcrossTwoBoardsKeepsItsPointerWithoutUpOrDownAtTheSeam)
{
    const unsigned short one = Board({0, 0, 1024, 768});
    const unsigned short two = Board({1024, 0, 2048, 768});
    ASSERT_EQ(one, 1);
    PointerTracker first(one);
    PointerTracker second(two);
    const auto reported = [](unsigned short id) { return std::make_pair(true, id); };

    EXPECT_EQ(Map(first, At(PointerTracker::kDown, 500, 300)), reported(1));
    EXPECT_EQ(Map(first, At(PointerTracker::kMove, 900, 320)), reported(1));
    EXPECT_EQ(Map(first, At(PointerTracker::kMove, 1023, 330, 1030)).first, false) << "beyond the edge: the neighbour's";

    TrackerContact entering = At(PointerTracker::kDown, 1030, 340);
    unsigned short id = 0;
    EXPECT_FALSE(second.InitMapPointerID(&id, &entering)) << "no new down on board 2";
    EXPECT_EQ(second.GetPointerID(), 1);
    second.LogMouseEvent(&entering);  // the pointer goes on with a mouse move
    EXPECT_EQ(Map(first, At(PointerTracker::kUp, 1023, 330, 1030)).first, false) << "no up on board 1";
    EXPECT_FALSE(first.HasContact());

    EXPECT_EQ(Map(second, At(PointerTracker::kMove, 1300, 350)), reported(1));
    EXPECT_EQ(Map(second, At(PointerTracker::kUp, 1400, 350)), reported(1)) << "the stroke's own up";
    EXPECT_TRUE(second.MapPointerID(&id));
    EXPECT_EQ(id, 1);

    EXPECT_EQ(Map(second, At(PointerTracker::kDown, 1030, 340)), reported(two)) << "a new stroke on board 2";
}

TEST_F(PointerTrackerTest, ADownWithoutAMatchingNeighbourContactGetsItsBoardsNumber)
{
    const unsigned short one = Board({0, 0, 1024, 768});
    const unsigned short two = Board({1024, 0, 2048, 768});
    PointerTracker first(one);
    PointerTracker second(two);

    EXPECT_EQ(Map(second, At(PointerTracker::kDown, 1030, 300)), std::make_pair(true, two)) << "no neighbour contact";
    Map(second, At(PointerTracker::kUp, 1030, 300));

    Map(first, At(PointerTracker::kDown, 900, 100));
    EXPECT_EQ(Map(second, At(PointerTracker::kDown, 1030, 300)), std::make_pair(true, two)) << "199 apart in height";
    Map(second, At(PointerTracker::kUp, 1030, 300));
    Map(first, At(PointerTracker::kMove, 500, 300));
    EXPECT_EQ(Map(second, At(PointerTracker::kDown, 1030, 300)), std::make_pair(true, two))
        << "neighbour's contact outside its zone";
}

TEST_F(PointerTrackerTest, AMoveInTheZoneIsDrawnTowardTheNeighboursHeight)
{
    const unsigned short one = Board({0, 0, 1024, 768});
    const unsigned short two = Board({1024, 0, 2048, 768});
    PointerTracker first(one);
    PointerTracker second(two);
    Map(first, At(PointerTracker::kDown, 1000, 400));
    Map(second, At(PointerTracker::kDown, 1030, 450));

    struct Case {
        long x;
        long y;
        long expected;
    };
    const Case cases[] = {
        {1024, 450, 400},        // at the edge: the neighbour's height
        {1024 + 128, 460, 430},  // halfway into the zone: the mean
        {1024 + 250, 420, 420},  // deep in the zone: nearly its own
    };
    for (const Case& c : cases) {
        TrackerContact contact = At(PointerTracker::kMove, c.x, c.y);
        unsigned short id = 0;
        EXPECT_TRUE(second.InitMapPointerID(&id, &contact));
        EXPECT_EQ(contact.display.y, c.expected) << c.x;
    }
}

TEST_F(PointerTrackerTest, MouseEventsFollowTheContactAndTakeTheUnclippedPointBeyondTheEdge)
{
    PointerTracker tracker(Board({0, 0, 1024, 768}));
    TrackerContact down = At(PointerTracker::kDown, 1023, 300, 1040);
    tracker.LogMouseEvent(&down);
    EXPECT_TRUE(tracker.HasContact());
    EXPECT_EQ(down.display.x, 1040);
    EXPECT_EQ(tracker.GetLastPoint().x, 1040);

    TrackerContact inside = At(PointerTracker::kMove, 500, 300, 520);
    tracker.LogMouseEvent(&inside);
    EXPECT_EQ(inside.display.x, 500) << "not in a zone: kept";

    TrackerContact up = At(PointerTracker::kUp, 10, 300, 0);
    tracker.LogMouseEvent(&up);
    EXPECT_FALSE(tracker.HasContact());
    EXPECT_EQ(up.display.x, 0) << "beyond the left edge";
}

// Board 2's tracker is built and destroyed again and again on another thread (as its board's
// data thread rebuilds it) while strokes on board 1 cross into it: board 1 never reads a gone
// neighbour (the sanitizer would tell), and the last one unlinks itself.
TEST_F(PointerTrackerTest, ANeighbourThatComesAndGoesDuringStrokesIsNeverReadAfterItWent)
{
    const unsigned short one = Board({0, 0, 1024, 768});
    const unsigned short two = Board({1024, 0, 2048, 768});
    PointerTracker first(one);
    std::atomic<bool> done{false};
    std::thread rebuilds([&] {
        for (int i = 0; i < 2000; ++i) {
            PointerTracker second(two);
            TrackerContact down = At(PointerTracker::kDown, 1030, 300);
            unsigned short id = 0;
            second.InitMapPointerID(&id, &down);
            TrackerContact up = At(PointerTracker::kUp, 1030, 300);
            second.InitMapPointerID(&id, &up);
        }
        done = true;
    });
    do {
        Map(first, At(PointerTracker::kDown, 900, 300));
        Map(first, At(PointerTracker::kMove, 1023, 310, 1030));
        Map(first, At(PointerTracker::kUp, 1000, 310));
    } while (!done);
    rebuilds.join();

    EXPECT_FALSE(first.IsRightNeighbor(two));
    EXPECT_EQ(Map(first, At(PointerTracker::kDown, 1000, 300)), std::make_pair(true, one));
}

}  // namespace
}  // namespace boardtest
