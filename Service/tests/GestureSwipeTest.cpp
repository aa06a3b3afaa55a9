// The swipe: decided at release from the share of in-range frames, speed, distance and slope.

#include "GestureTestSupport.h"

#include <chrono>
#include <thread>

#include "CGSFSwipe.h"

namespace gesturetest {
namespace {

// A time limit that the frames fed in one go stay within however loaded the machine.
constexpr int kTimeLimitMs = 500;

struct SwipeCase {
    const char* name;
    float dx;
    float dy;
    float maxSlope;  // 0: left at its default
    int state;
};

class GestureSwipeTest : public GestureFixture {
protected:
    GestureSwipeTest()
    {
        swipe = Add<IGSFSwipe>(GS_SWIPE, "IGSFSwipe");
        gesture = Recognizer().GetStream().Find(GS_SWIPE);
    }
    // One contact moved by (dx, dy) over 10 frames of 15 ms, then released; `twoContactFrames` of
    // the frames carry a second, still contact.
    void Stroke(float dx, float dy, int twoContactFrames = 0)
    {
        Frame(1000, {{1, 500, 500, 1}});
        for (int i = 1; i <= 10; ++i) {
            std::vector<Touch> touches = {{1, 500 + dx * i / 10, 500 + dy * i / 10}};
            if (i <= twoContactFrames)
                touches.push_back({2, 900, 900, i == 1 ? 1 : 2});
            Frame(1000 + 15 * i, touches);
        }
        Lift(1200, {1, 2});
    }

    IGSFSwipe* swipe = nullptr;
    IGesture* gesture = nullptr;
};

TEST_F(GestureSwipeTest, AFastHorizontalStrokeIsASwipeInItsDirection)
{
    const SwipeCase cases[] = {
        {"right", 200, 0, 0, 2},
        {"left", -200, 0, 0, 1},
        {"up", 0, -200, 0, 0},
        {"45 degrees", 150, 150, 0, 0},
        {"slope 0.5, dy 1.5 dx", 100, 150, 0.5f, 2},
        {"slope 0.5, dy 2 dx", 100, 200, 0.5f, 0},
        {"slope 0 is 1.0", 150, 100, 0.0f, 2},
        {"exactly 80", 80, 0, 0, 0},
        {"81", 81, 0, 0, 2},
        {"no movement", 0, 0, 0, 0},
    };
    for (const SwipeCase& c : cases) {
        swipe->SetMaxSlope(c.maxSlope);
        Stroke(c.dx, c.dy);
        EXPECT_EQ(swipe->GetState(), c.state) << c.name;
        EXPECT_EQ(State(gesture) == IGestureRecognizer::GSID_END, c.state != 0) << c.name;
    }
    EXPECT_EQ(swipe->GetPointerId(), 1);
    EXPECT_FLOAT_EQ(swipe->GetStartPoint().x, 500);
}

TEST_F(GestureSwipeTest, MostFramesMustHoldOneContact)
{
    Stroke(200, 0, 10);
    EXPECT_EQ(swipe->GetState(), 0);
    Stroke(200, 0, 2);  // 8 of 10 frames in range: 0.8 > 0.7
    EXPECT_EQ(swipe->GetState(), 2);
    Stroke(200, 0, 3);  // 0.7 is not above 0.7
    EXPECT_EQ(swipe->GetState(), 0);
}

TEST_F(GestureSwipeTest, ASlowStrokeIsNoSwipe)
{
    swipe->SetVelocityLimit(1.5f);  // 20 units per 15 ms is 1.33
    Stroke(200, 0);
    EXPECT_EQ(swipe->GetState(), 0);
}

TEST_F(GestureSwipeTest, MovesAfterTheTimeLimitMakeItNoSwipe)
{
    swipe->SetTimeLimit(kTimeLimitMs / 1000.0f);
    Frame(1000, {{1, 500, 500, 1}});
    Frame(1015, {{1, 520, 500}});
    // The limit runs on the gesture's own timer: only real time passes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(kTimeLimitMs + 100));
    Frame(1030, {{1, 700, 500}});
    Lift(1045, {1});
    EXPECT_EQ(swipe->GetState(), 0);
}

TEST_F(GestureSwipeTest, AReleaseAfterTheLimitCountsWhenNoMoveCameAfterIt)
{
    swipe->SetTimeLimit(kTimeLimitMs / 1000.0f);
    Frame(1000, {{1, 500, 500, 1}});
    for (int i = 1; i <= 5; ++i)
        Frame(1000 + 15 * i, {{1, 500.0f + 40 * i, 500}});
    std::this_thread::sleep_for(std::chrono::milliseconds(kTimeLimitMs + 100));
    Lift(1100, {1});
    EXPECT_EQ(swipe->GetState(), 2);
}

}  // namespace
}  // namespace gesturetest
