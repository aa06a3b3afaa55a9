// Drag, zoom-or-scale and rotate, driven frame by frame through a recogniser.

#include "GestureTestSupport.h"

#include <cmath>

#include "CGSFDrag.h"

namespace gesturetest {
namespace {

class GestureDragTest : public GestureFixture {
protected:
    GSPoint2 Data(IGesture* gesture) { return gesture->GetProperties()->GetData(); }
};

TEST_F(GestureDragTest, DragBlendsEachFramesOffsetIntoTheDragPoint)
{
    IGSFDrag* drag = Add<IGSFDrag>(GS_DRAG, "IGSFDrag");
    IGesture* gesture = Recognizer().GetStream().Find(GS_DRAG);
    gesture->GetProperties()->SetBlendCoef(0.5f);
    Frame(0, {{1, 100, 100, 1}});
    EXPECT_EQ(State(gesture), kBegin);
    EXPECT_EQ(drag->GetPointerId(), 1);
    Frame(10, {{1, 110, 100}});
    EXPECT_EQ(State(gesture), kMove);
    EXPECT_FLOAT_EQ(Data(gesture).x, 5);
    Frame(20, {{1, 120, 100}});
    EXPECT_FLOAT_EQ(Data(gesture).x, 7.5f);
    EXPECT_FLOAT_EQ(drag->GetDragPoint().x, 112.5f);
    EXPECT_FLOAT_EQ(drag->GetInitialPoint().x, 100);
    Lift(30, {1});
    EXPECT_EQ(State(gesture), kEnd);
}

TEST_F(GestureDragTest, AnAddedFingerRestartsTheDragWithoutAJump)
{
    IGSFDrag* drag = Add<IGSFDrag>(GS_DRAG, "IGSFDrag");
    IGesture* gesture = Recognizer().GetStream().Find(GS_DRAG);
    Frame(0, {{1, 100, 100, 1}, {2, 200, 100, 1}});
    Frame(10, {{1, 104, 100}, {2, 204, 100}});
    EXPECT_FLOAT_EQ(Data(gesture).x, 4);
    Frame(20, {{1, 104, 100}, {2, 204, 100}, {3, 300, 400, 1}});
    EXPECT_EQ(State(gesture), kMove);
    EXPECT_EQ(drag->GetNumContactForInitialPt(), 2);
    Frame(30, {{1, 104, 100}, {2, 204, 100}, {3, 300, 400}});
    EXPECT_EQ(drag->GetNumContactForInitialPt(), 3);
    EXPECT_FLOAT_EQ(drag->GetInitialPoint().y, 200);
    EXPECT_FLOAT_EQ(drag->GetDragPoint().x, drag->GetInitialPoint().x);
    Frame(40, {{1, 107, 100}, {2, 207, 100}, {3, 303, 400}});
    EXPECT_FLOAT_EQ(Data(gesture).x, 3);
    EXPECT_FLOAT_EQ(drag->GetPoint2().x, 207);
}

TEST_F(GestureDragTest, WithPostProcessingAShortLastOffsetLeavesNoDirection)
{
    IGesture* gesture = Recognizer().AddBaseGesture(GS_DRAG);
    gesture->GetProperties()->SetPostProcessEnable(true);
    Frame(0, {{1, 100, 100, 1}});
    Frame(10, {{1, 103.9f, 100}});
    Lift(20, {1});
    EXPECT_FLOAT_EQ(Data(gesture).x, 0);
    EXPECT_FLOAT_EQ(gesture->GetProperties()->GetPostProcessVelocityDir().x, 0);
}

struct ZoomCase {
    const char* name;
    float before[4];  // x1, x2 of the first frame, then of the second
    float ratio;
    int state;
};

TEST_F(GestureDragTest, ZoomIsTheRelativeChangeOfTheSpread)
{
    const ZoomCase cases[] = {
        {"radius 50 to 55", {100, 200, 91, 201}, 0.1f, kMove},
        {"radius 10 to 40", {100, 120, 70, 150}, 0, kMove},
        {"from one point", {100, 100, 91, 111}, 0, kMove},
        {"finger 1 moved 8", {100, 200, 92, 202}, 0, kIdle},
    };
    for (const ZoomCase& c : cases) {
        Recognizer().RemoveAllGestures();
        IGesture* zoom = Recognizer().AddBaseGesture(GS_ZOOM_OR_SCALE);
        Frame(0, {{1, c.before[0], 100, 1}, {2, c.before[1], 100, 1}});
        Frame(10, {{1, c.before[2], 100}, {2, c.before[3], 100}});
        EXPECT_EQ(State(zoom), c.state) << c.name;
        EXPECT_FLOAT_EQ(Data(zoom).x, c.ratio) << c.name;
        EXPECT_FLOAT_EQ(Data(zoom).y, c.ratio) << c.name;
        Lift(20, {1, 2});
    }
}

TEST_F(GestureDragTest, ZoomWithOneFingerAfterRecognitionReportsAStillFrame)
{
    IGesture* zoom = Recognizer().AddBaseGesture(GS_ZOOM_OR_SCALE);
    zoom->GetProperties()->SetPostProcessEnable(true);
    // Slow frames: the release gives no inertia that could change the data.
    Frame(0, {{1, 100, 100, 1}, {2, 200, 100, 1}});
    Frame(1000, {{1, 91, 100}, {2, 201, 100}});
    Frame(2000, {{2, 201, 100}});
    EXPECT_EQ(State(zoom), kMove);
    EXPECT_FLOAT_EQ(Data(zoom).x, 0);
    Lift(3000, {2});
    // Filter average: (0.1 + 0 + 0 + 0) / 4.
    EXPECT_FLOAT_EQ(Data(zoom).x, 0.025f);
}

struct RotateCase {
    const char* name;
    float angle;
    float expected;
};

TEST_F(GestureDragTest, RotateIsTheTurnOfTheAxisBetweenTheSameEnds)
{
    const RotateCase cases[] = {{"0.1 rad", 0.1f, 0.1f}, {"-0.2 rad", -0.2f, -0.2f}, {"2.0 rad jump", 2.0f, 0}};
    for (const RotateCase& c : cases) {
        Recognizer().RemoveAllGestures();
        IGesture* rotate = Recognizer().AddBaseGesture(GS_ROTATE);
        Frame(0, {{1, 350, 300, 1}, {2, 250, 300, 1}});
        const float r = 50;
        Frame(10, {{1, 300 + r * std::cos(c.angle), 300 + r * std::sin(c.angle)},
                   {2, 300 - r * std::cos(c.angle), 300 - r * std::sin(c.angle)}});
        EXPECT_EQ(State(rotate), kMove) << c.name;
        EXPECT_NEAR(Data(rotate).x, c.expected, 1e-5) << c.name;
        Lift(20, {1, 2});
    }
}

struct PivotCase {
    const char* name;
    float x;
    int state;
    float angle;
};

TEST_F(GestureDragTest, OneFingerTurnsTheObjectAboutItsPivotWhenFarEnough)
{
    const PivotCase cases[] = {
        {"near the pivot", 60, kIdle, 0},
        {"far from the pivot", 100, kMove, std::atan2(10.0f, 50.0f)},
    };
    object.cornerA = GSPoint2(0, 0);
    object.cornerB = GSPoint2(100, 100);
    object.pivot = GSPoint2(50, 50);
    for (const PivotCase& c : cases) {
        Recognizer().RemoveAllGestures();
        IGSFRotate* rotate = Add<IGSFRotate>(GS_ROTATE, "IGSFRotate");
        rotate->SetRnTEnable(true);
        IGesture* gesture = Recognizer().GetStream().Find(GS_ROTATE);
        Frame(0, {{1, c.x, 50, 1}});
        Frame(10, {{1, c.x, 60}});
        EXPECT_EQ(State(gesture), c.state) << c.name;
        EXPECT_NEAR(Data(gesture).x, c.angle, 1e-5) << c.name;
        EXPECT_EQ(rotate->IsRnTDetected(), c.state == kMove) << c.name;
        Lift(20, {1});
    }
}

TEST_F(GestureDragTest, PivotRotationIsOffInSingleGestureMode)
{
    object.cornerB = GSPoint2(100, 100);
    object.pivot = GSPoint2(50, 50);
    Recognizer().SetSingleGestureMode(true);
    IGSFRotate* rotate = Add<IGSFRotate>(GS_ROTATE, "IGSFRotate");
    rotate->SetRnTEnable(true);
    Frame(0, {{1, 100, 50, 1}});
    Frame(10, {{1, 100, 60}});
    EXPECT_FALSE(rotate->IsRnTDetected());
}

}  // namespace
}  // namespace gesturetest
