// Tap, second tap and two-tap, driven frame by frame through a recogniser.

#include "GestureTestSupport.h"

#include "CGSFTap.h"

namespace gesturetest {
namespace {

struct Step {
    uint32_t time;
    float x;
};

struct TapCase {
    const char* name;
    int tapTime;
    std::vector<Step> steps;  // one finger; lifted 10 ms after the last step
    bool recognised;
};

class GestureTapTest : public GestureFixture {
protected:
    // One finger through the steps, then lifted; whether the tap was recognised at the lift.
    bool Touch(IGSFTap* tap, const std::vector<Step>& steps, int pointer = 1)
    {
        for (size_t i = 0; i < steps.size(); ++i)
            Frame(steps[i].time, {{pointer, steps[i].x, 100, i == 0 ? 1 : 2}});
        Lift(steps.back().time + 10, {pointer});
        return State(tap) == kEnd;
    }
};

TEST_F(GestureTapTest, OneFingerLiftedQuicklyWithoutMovingIsATap)
{
    const TapCase cases[] = {
        {"150 ms, 3 units, limit 2000", 2000, {{1000, 100}, {1075, 101.5f}, {1150, 103}}, true},
        {"150 ms, 3 units, limit 100", 100, {{1000, 100}, {1075, 101.5f}, {1150, 103}}, false},
        {"moved 10 units", 2000, {{1000, 100}, {1050, 110}}, true},
        {"moved 11 units", 2000, {{1000, 100}, {1050, 111}}, false},
        {"moved back after 11 units", 2000, {{1000, 100}, {1050, 111}, {1060, 100}}, false},
        {"never moved", 100, {{1000, 100}}, true},
    };
    IGSFTap* tap = Add<IGSFTap>(GS_TAP, "IGSFTap");
    for (const TapCase& c : cases) {
        tap->SetTapTime(c.tapTime);
        EXPECT_EQ(Touch(tap, c.steps), c.recognised) << c.name;
        EXPECT_EQ(tap->GetPointerId(), 1) << c.name;
    }
}

TEST_F(GestureTapTest, TwoFingersLandingTogetherAreNoTapNorTwoTap)
{
    IGesture* tap = Recognizer().AddBaseGesture(GS_TAP);
    IGesture* twoTap = Recognizer().AddBaseGesture(GS_TWO_TAP);
    Frame(1000, {{1, 100, 100, 1}, {2, 130, 100, 1}});
    Frame(1020, {{1, 100, 100}});
    Lift(1030, {1});
    EXPECT_NE(State(tap), kEnd);
    EXPECT_NE(State(twoTap), kEnd);
}

struct SecondTapCase {
    const char* name;
    uint32_t secondTime;
    GSPoint2 secondPoint;
    bool detected;
};

TEST_F(GestureTapTest, ASecondTapCloseInTimeAndPlaceIsNoted)
{
    const SecondTapCase cases[] = {
        {"300 ms, area 20", 1300, {104, 105}, true},
        {"300 ms, area 100", 1300, {110, 110}, false},
        {"300 ms, same height far away", 1300, {400, 100}, true},
        {"600 ms, area 20", 1600, {104, 105}, false},
    };
    for (const SecondTapCase& c : cases) {
        Recognizer().RemoveAllGestures();
        IGSFTap* tap = Add<IGSFTap>(GS_TAP, "IGSFTap");
        tap->SetWTapEnable(true, 500);
        tap->SetWTapArea(40);
        Frame(1000, {{1, 100, 100, 1}});
        Lift(1010, {1});
        EXPECT_FALSE(tap->IsWTapDetected()) << c.name;
        Frame(c.secondTime, {{2, c.secondPoint.x, c.secondPoint.y, 1}});
        Lift(c.secondTime + 10, {2});
        EXPECT_EQ(tap->IsWTapDetected(), c.detected) << c.name;
    }
}

TEST_F(GestureTapTest, SecondTapsAreNotLookedForUnlessEnabled)
{
    IGSFTap* tap = Add<IGSFTap>(GS_TAP, "IGSFTap");
    Frame(1000, {{1, 100, 100, 1}});
    Lift(1010, {1});
    Frame(1100, {{2, 100, 100, 1}});
    Lift(1110, {2});
    EXPECT_FALSE(tap->IsWTapDetected());
}

struct TwoTapCase {
    const char* name;
    uint32_t secondDown;  // ms after the first finger
    float secondDistance;
    uint32_t gap;  // ms from the last frame with both fingers to the next frame
    bool recognised;
};

TEST_F(GestureTapTest, AFingerTappingBesideAHeldFingerIsATwoTap)
{
    const TwoTapCase cases[] = {
        {"30 units away", 200, 30, 20, true},
        {"60 units away", 200, 60, 20, false},
        {"after 2500 ms rest", 2500, 30, 20, false},
        {"no frame for 600 ms after the lift", 200, 30, 600, false},
    };
    for (const TwoTapCase& c : cases) {
        Recognizer().RemoveAllGestures();
        IGSTwoTap* twoTap = Add<IGSTwoTap>(GS_TWO_TAP, "IGSTwoTap");
        twoTap->SetTapTime(500);
        twoTap->SetTouchTime(2000);
        twoTap->SetTouchDistance(50);
        IGesture* gesture = Recognizer().GetStream().Find(GS_TWO_TAP);
        const uint32_t t = 10000;
        Frame(t, {{1, 100, 100, 1}});
        Frame(t + c.secondDown - 10, {{1, 100, 100}});
        Frame(t + c.secondDown, {{1, 100, 100}, {2, 100 + c.secondDistance, 100, 1}});
        Frame(t + c.secondDown + 50, {{1, 100, 100}, {2, 100 + c.secondDistance, 100}});
        Frame(t + c.secondDown + 50 + c.gap, {{1, 100, 100}});
        EXPECT_EQ(State(gesture) == kEnd, c.recognised) << c.name;
        EXPECT_EQ(twoTap->GetPointerId(), 1) << c.name;
        Lift(t + 5000, {1});
    }
}

}  // namespace
}  // namespace gesturetest
