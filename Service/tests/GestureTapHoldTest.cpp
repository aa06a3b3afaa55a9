// Tap-and-hold: settling, tracking, recognition after the hold time, and cancellation.

#include "GestureTestSupport.h"

#include "CGSFTapHold.h"

namespace gesturetest {
namespace {

struct HoldStep {
    uint32_t time;
    float x;
    int state;  // expected recognised state after the frame
};

struct HoldCase {
    const char* name;
    int holdTime;
    std::vector<HoldStep> steps;  // one contact, down at time 0 at x 100
    int stateAtLift;
};

class GestureTapHoldTest : public GestureFixture {
protected:
    GestureTapHoldTest()
    {
        hold = Add<IGSFTapHold>(GS_TAP_HOLD, "IGSFTapHold");
        gesture = Recognizer().GetStream().Find(GS_TAP_HOLD);
    }
    IGSFTapHold* hold = nullptr;
    IGesture* gesture = nullptr;
};

TEST_F(GestureTapHoldTest, AContactHeldStillIsRecognisedAfterTheHoldTime)
{
    const HoldCase cases[] = {
        {"held 1600 ms",
         1500,
         {{50, 100, kIdle}, {150, 100, kIdle}, {1500, 100, kIdle}, {1550, 100, kBegin}, {1600, 100, kMove}},
         kEnd},
        {"moved 9 units at 800 ms", 1500, {{150, 100, kIdle}, {800, 109, kIdle}, {1600, 109, kIdle}}, kIdle},
        {"moved 8 units", 1500, {{150, 100, kIdle}, {800, 108, kIdle}, {1600, 108, kBegin}}, kEnd},
        {"moved 9 units after recognition",
         1500,
         {{150, 100, kIdle}, {1600, 100, kBegin}, {1700, 109, kMove}, {1800, 109, kMove}},
         kEnd},
        {"lifted at 60 ms", 1500, {{60, 100, kIdle}}, kIdle},
        {"held 1900 ms of 2000", 2000, {{150, 100, kIdle}, {1900, 100, kIdle}}, kIdle},
    };
    for (const HoldCase& c : cases) {
        hold->SetHoldTime(c.holdTime);
        Frame(10000, {{1, 100, 200, 1}});
        for (const HoldStep& s : c.steps) {
            Frame(10000 + s.time, {{1, s.x, 200}});
            EXPECT_EQ(State(gesture), s.state) << c.name << " at " << s.time;
        }
        EXPECT_EQ(hold->GetPointerId(), 1);
        Lift(10000 + c.steps.back().time + 10, {1});
        EXPECT_EQ(State(gesture), c.stateAtLift) << c.name;
    }
}

TEST_F(GestureTapHoldTest, ReportsTheHeldPositionAndSpread)
{
    Frame(0, {{1, 100, 200, 1}});
    Frame(150, {{1, 100, 200}});
    Frame(1600, {{1, 103, 204}});
    EXPECT_EQ(State(gesture), kBegin);
    EXPECT_FLOAT_EQ(hold->GetPos().x, 103);
    EXPECT_FLOAT_EQ(hold->GetPos().y, 204);
    EXPECT_FLOAT_EQ(hold->GetRadius(), 0);
    EXPECT_EQ(hold->GetActiveContacts(), 1);
}

TEST_F(GestureTapHoldTest, ASecondContactBeforeRecognitionCancels)
{
    Frame(0, {{1, 100, 200, 1}});
    Frame(150, {{1, 100, 200}});
    Frame(400, {{1, 100, 200}, {2, 300, 200, 1}});
    Frame(500, {{1, 100, 200}});
    Frame(1600, {{1, 100, 200}});
    EXPECT_EQ(State(gesture), kIdle);
}

TEST_F(GestureTapHoldTest, TwoContactsCanBeHeldWhenTheRangeAllows)
{
    IGestureProperties::ContactRange range;
    range.minimum = 1;
    range.maximum = 2;
    gesture->GetProperties()->SetContactsRange(range);
    Frame(0, {{1, 100, 200, 1}, {2, 140, 200, 1}});
    Frame(150, {{1, 100, 200}, {2, 140, 200}});
    Frame(1600, {{1, 100, 200}, {2, 140, 200}});
    EXPECT_EQ(State(gesture), kBegin);
    EXPECT_FLOAT_EQ(hold->GetPos().x, 120);
    EXPECT_FLOAT_EQ(hold->GetRadius(), 20);
    EXPECT_EQ(hold->GetActiveContacts(), 2);
}

}  // namespace
}  // namespace gesturetest
