// Marquee select: per-contact points with their own states.

#include "GestureTestSupport.h"

#include "CGSFMarqueeSelect.h"

namespace gesturetest {
namespace {

using MarqueePoints = std::list<IGSMarqueeSelect::PointWithID>;

class GestureMarqueeTest : public GestureFixture {
protected:
    GestureMarqueeTest()
    {
        marquee = Add<IGSMarqueeSelect>(GS_MARQUEE_SELECT, "IGSMarqueeSelect");
        gesture = Recognizer().GetStream().Find(GS_MARQUEE_SELECT);
    }
    MarqueePoints Begun()
    {
        MarqueePoints out;
        marquee->GetOnBeginPoints(out);
        return out;
    }
    MarqueePoints Moving()
    {
        MarqueePoints out;
        marquee->GetOnMovePoints(out);
        return out;
    }
    MarqueePoints Ended()
    {
        MarqueePoints out;
        marquee->GetOnEndPoints(out);
        return out;
    }

    IGSMarqueeSelect* marquee = nullptr;
    IGesture* gesture = nullptr;
};

TEST_F(GestureMarqueeTest, AContactInsideItsLockCircleNeverBegins)
{
    Frame(0, {{1, 100, 100, 1}});
    Frame(200, {{1, 110, 100}});
    EXPECT_EQ(State(gesture), kIdle);
    EXPECT_TRUE(Begun().empty());
    Lift(300, {1});
    EXPECT_EQ(State(gesture), kIdle);
    EXPECT_TRUE(Ended().empty());
}

struct FirstPointCase {
    const char* name;
    int flags;
    int beginsAtFrame;  // frames at 40, 80, 120, 160 ms, 20 units away and moving on
};

TEST_F(GestureMarqueeTest, TheFirstPointBeginsAfter100MsUnlessFlagged)
{
    const FirstPointCase cases[] = {{"plain", 0, 3}, {"flag bit 0", 1, 1}};
    for (const FirstPointCase& c : cases) {
        Frame(0, {{1, 100, 100, 1, c.flags}});
        for (int i = 1; i <= 4; ++i) {
            Frame(40 * i, {{1, 100.0f + 20 * i, 100, 2, c.flags}});
            if (i < c.beginsAtFrame) {
                EXPECT_EQ(State(gesture), kIdle) << c.name << i;
            } else if (i == c.beginsAtFrame) {
                EXPECT_EQ(State(gesture), kBegin) << c.name;
                const MarqueePoints begun = Begun();
                ASSERT_EQ(begun.size(), 1u) << c.name;
                EXPECT_FLOAT_EQ(begun.front().point.x, 100) << c.name;  // the touch-down point
            } else {
                EXPECT_EQ(State(gesture), kMove) << c.name;
                ASSERT_EQ(Moving().size(), 1u) << c.name;
                EXPECT_FLOAT_EQ(Moving().front().point.x, 100.0f + 20 * i) << c.name;
            }
        }
        Lift(500, {1});
        EXPECT_EQ(State(gesture), kEnd) << c.name;
        ASSERT_EQ(Ended().size(), 1u);
        EXPECT_EQ(Ended().front().id, 1);
    }
}

TEST_F(GestureMarqueeTest, TwoContactsWaitUntilOneIsAlone)
{
    Frame(0, {{1, 100, 100, 1}, {2, 300, 100, 1}});
    Frame(150, {{1, 130, 100}, {2, 330, 100}});
    EXPECT_EQ(State(gesture), kIdle);
    Frame(160, {{2, 335, 100}});
    EXPECT_EQ(State(gesture), kBegin);
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun().front().id, 2);
}

TEST_F(GestureMarqueeTest, OnceOnePointBeganOthersBeginWhenTheyLeaveTheirCircle)
{
    Frame(0, {{1, 100, 100, 1}});
    Frame(150, {{1, 120, 100}});
    ASSERT_EQ(State(gesture), kBegin);
    Frame(160, {{1, 125, 100}, {2, 300, 100, 1}});
    Frame(180, {{1, 125, 100}, {2, 311, 100}});
    EXPECT_EQ(State(gesture), kBegin);
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun().front().id, 2);
    EXPECT_EQ(Moving().size(), 1u);
}

TEST_F(GestureMarqueeTest, LostMovingPointsEndOnlyWhenFewerContactsThanMovingPointsRemain)
{
    Frame(0, {{1, 100, 100, 1}});
    Frame(150, {{1, 120, 100}});                                       // 1 begins
    Frame(160, {{1, 125, 100}, {2, 300, 100, 1}});                     // 1 moves
    Frame(170, {{1, 130, 100}, {2, 320, 100}});                        // 2 begins
    Frame(180, {{1, 135, 100}, {2, 325, 100}, {3, 500, 500, 1}});      // both move; 3 in its circle
    ASSERT_EQ(Moving().size(), 2u);
    Frame(190, {{2, 330, 100}, {3, 500, 500}});                        // 1 lifts: 2 contacts, 2 moving
    EXPECT_EQ(Moving().size(), 2u);
    EXPECT_TRUE(Ended().empty());
    Frame(200, {{3, 500, 500}});                                       // 2 lifts too
    EXPECT_EQ(State(gesture), kEnd);
    const MarqueePoints ended = Ended();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended.front().id, 1);
    EXPECT_FLOAT_EQ(ended.back().point.x, 330);
    marquee->RemovePointFromOnEndMap(1);
    ASSERT_EQ(Ended().size(), 1u);
    EXPECT_EQ(Ended().front().id, 2);
}

TEST_F(GestureMarqueeTest, PointListsAreAppendedTo)
{
    Frame(0, {{1, 100, 100, 1}});
    Frame(150, {{1, 120, 100}});
    Frame(160, {{1, 125, 100}});
    MarqueePoints out(2);
    marquee->GetOnMovePoints(out);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(out.back().id, 1);
}

}  // namespace
}  // namespace gesturetest
