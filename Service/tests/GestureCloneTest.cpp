// The clone: hold, second contact, spread.

#include "GestureTestSupport.h"

#include "CGSFClone.h"

namespace gesturetest {
namespace {

class GestureCloneTest : public GestureFixture {
protected:
    GestureCloneTest()
    {
        clone = Add<IGSFClone>(GS_CLONE, "IGSFClone");
        gesture = static_cast<IGesture*>(clone);
    }
    // Contact 1 held at (200, 100) from time 0 until it is held (600 ms).
    void Hold()
    {
        Frame(0, {{1, 200, 100, 1}});
        Frame(300, {{1, 200, 100}});
        Frame(600, {{1, 201, 100}});
    }
    // Both contacts on a horizontal line with the given half distance (the frame radius).
    void Spread(uint32_t time, float radius, bool down = false)
    {
        Frame(time, {{1, 200 - radius, 100}, {2, 200 + radius, 100, down ? 1 : 2}});
    }
    float Data() { return gesture->GetProperties()->GetData().x; }

    IGSFClone* clone = nullptr;
    IGesture* gesture = nullptr;
};

TEST_F(GestureCloneTest, AHoldThenASpreadingSecondContactIsAClone)
{
    Hold();
    Spread(700, 100, true);
    EXPECT_EQ(State(gesture), kIdle);
    EXPECT_FALSE(clone->IsCloneDetected());
    Spread(710, 110);
    EXPECT_EQ(State(gesture), kMove);
    EXPECT_FLOAT_EQ(Data(), 0.1f);
    EXPECT_TRUE(clone->IsCloneDetected());
    EXPECT_FLOAT_EQ(clone->GetPoint2().x, 310);
    Spread(720, 400);  // more than three times: no value
    EXPECT_FLOAT_EQ(Data(), 0);
    Lift(730, {1, 2});
    EXPECT_EQ(State(gesture), kEnd);
}

TEST_F(GestureCloneTest, ASecondContactBeforeTheHoldDelaysIt)
{
    Frame(0, {{1, 200, 100, 1}});
    Frame(300, {{1, 200, 100}, {2, 300, 100, 1}});
    Frame(700, {{1, 200, 100}, {2, 300, 100}});
    Spread(710, 100);
    EXPECT_FALSE(clone->IsCloneDetected());
    Frame(720, {{1, 200, 100}});  // held now
    Spread(730, 100, true);
    Spread(740, 110);
    EXPECT_TRUE(clone->IsCloneDetected());
}

TEST_F(GestureCloneTest, AFirstContactThatMovedNineUnitsIsNeverHeld)
{
    Frame(0, {{1, 200, 100, 1}});
    Frame(100, {{1, 209, 100}});
    Frame(600, {{1, 200, 100}});
    Spread(700, 100, true);
    Spread(710, 110);
    EXPECT_EQ(State(gesture), kIdle);
    EXPECT_FALSE(clone->IsCloneDetected());
}

TEST_F(GestureCloneTest, WithPostProcessingTheEndValueIsTheAverageOfTheLastFour)
{
    struct Case {
        std::vector<float> radii;  // after the registration at radius 100
        float data;
    };
    const Case cases[] = {{{110, 121, 121, 123.42f}, 0.055f}, {{101.6f, 101.6f, 101.6f, 101.6f}, 0}};
    for (const Case& c : cases) {
        gesture->GetProperties()->SetPostProcessEnable(true);
        Hold();
        Spread(700, 100, true);
        uint32_t t = 5000;
        for (float r : c.radii)
            Spread(t += 1000, r);  // slow frames: no inertia after the release
        Lift(t + 1000, {1, 2});
        EXPECT_NEAR(Data(), c.data, 1e-4);
    }
}

TEST_F(GestureCloneTest, AGestureNotStartedByOneContactForgetsTheEarlierContact)
{
    Hold();
    Lift(650, {1});
    EXPECT_EQ(clone->GetPointerId(), 1);
    Frame(1000, {{1, 200, 100, 1}, {2, 300, 100, 1}});
    EXPECT_EQ(clone->GetPointerId(), -1);
    Frame(2000, {{1, 200, 100}});
    Spread(2100, 100, true);
    Spread(2110, 110);
    EXPECT_FALSE(clone->IsCloneDetected());
}

}  // namespace
}  // namespace gesturetest
