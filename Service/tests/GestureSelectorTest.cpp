// The single-gesture selector through a recogniser in single gesture mode, and its evidence.

#include "GestureTestSupport.h"

#include <cmath>

#include "CGSFDrag.h"

namespace gesturetest {
namespace {

class GestureSelectorTest : public GestureFixture {
protected:
    GestureSelectorTest()
    {
        Recognizer().SetSingleGestureMode(true);
        for (BaseGestureType type : {GS_DRAG, GS_ZOOM_OR_SCALE, GS_ROTATE})
            Recognizer().AddBaseGesture(type);
    }
    int Selected()
    {
        IGesture* selected = Recognizer().GetSelectedGesture();
        return selected ? selected->GetProperties()->GetID() : -1;
    }
    // Two fingers, each moved by its own step per frame; the frame in which a gesture was selected.
    int Run(GSPoint2 a, GSPoint2 stepA, GSPoint2 b, GSPoint2 stepB, int frames)
    {
        Frame(0, {{1, a.x, a.y, 1}, {2, b.x, b.y, 1}});
        for (int i = 1; i <= frames; ++i) {
            Frame(10 * i, {{1, a.x + stepA.x * i, a.y + stepA.y * i}, {2, b.x + stepB.x * i, b.y + stepB.y * i}});
            if (Selected() != -1)
                return i;
        }
        return -1;
    }
};

TEST_F(GestureSelectorTest, ParallelFingersSelectTheDragOnceTheirMoveExceedsTen)
{
    // 6 units per frame: 6, then 12.
    EXPECT_EQ(Run({100, 100}, {6, 0}, {200, 100}, {6, 0}, 5), 2);
    EXPECT_EQ(Selected(), GS_DRAG);
}

TEST_F(GestureSelectorTest, SpreadingFingersSelectTheZoomNotTheDrag)
{
    // The radius grows 5 per frame; the zoom feeds evidence once finger 1 has moved more than 8.
    EXPECT_EQ(Run({100, 100}, {-5, 0}, {200, 100}, {5, 0}, 8), 4);
    EXPECT_EQ(Selected(), GS_ZOOM_OR_SCALE);
}

TEST_F(GestureSelectorTest, UnequalPathsNeverSelectTheDrag)
{
    Recognizer().RemoveGesture(GS_ZOOM_OR_SCALE);
    Recognizer().RemoveGesture(GS_ROTATE);
    EXPECT_EQ(Run({100, 100}, {20, 0}, {200, 100}, {5, 0}, 4), -1);
}

TEST_F(GestureSelectorTest, ATurnOf0Point3RadiansAtRadius50SelectsTheRotateAtOnce)
{
    const float r = 50;
    const GSPoint2 c(300, 300);
    Frame(0, {{1, c.x + r, c.y, 1}, {2, c.x - r, c.y, 1}});
    const float a = 0.3f;
    Frame(10, {{1, c.x + r * std::cos(a), c.y + r * std::sin(a)}, {2, c.x - r * std::cos(a), c.y - r * std::sin(a)}});
    EXPECT_EQ(Selected(), GS_ROTATE);
    EXPECT_NEAR(Recognizer().GetSelector().GetThreshold(GS_ROTATE)->x, 14.9f, 0.2f);
}

TEST_F(GestureSelectorTest, ThresholdsAreSharedAndSettable)
{
    Recognizer().SetThresholdRange(GS_DRAG, 30, 0.17f);
    EXPECT_EQ(Run({100, 100}, {6, 0}, {200, 100}, {6, 0}, 8), 6);
    EXPECT_FLOAT_EQ(IGlobalThresholdMap::Get()->GetGestureThreshold(GS_DRAG).threshold, 30);
    EXPECT_FLOAT_EQ(IGlobalThresholdMap::Get()->GetGestureThreshold(99).threshold, 0);
}

TEST(GestureSelectorEvidence, MovesOfATenthOrLessDoNotCountForDragAndShake)
{
    std::unique_ptr<IGestureController> controller(IGestureController::Create());
    struct Case {
        int id;
        float move;
        float evidence;
    };
    const Case cases[] = {{GS_DRAG, 0.1f, 0}, {GS_DRAG, 0.2f, 0.2f}, {GS_SHAKE, 0.1f, 0}, {GS_SHAKE, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        CSingleGestureSelector selector;
        CGestureOutputStream stream;
        std::unique_ptr<IGesture> gesture(IGestureRecognizer::CreateBaseGesture(c.id));
        gesture->GetProperties()->SetID(c.id);
        stream.Add(gesture.get(), false);
        selector.InitializeThresholdMap(stream);
        CGSContactState frame;
        std::deque<IGSContactState*> history;
        CStateInfo info(nullptr, &frame, &frame, history, 0, false, &stream);
        selector.OnGestureMove(*gesture->GetProperties(), GSPoint2(c.move, 0), info);
        EXPECT_FLOAT_EQ(selector.GetThreshold(c.id)->x, c.evidence) << c.id << " " << c.move;
    }
}

}  // namespace
}  // namespace gesturetest
