// The camera gesture front end with its recogniser: frames of camera observations become events
// at the next stage, in the output range, on the caller's thread, while the frame is processed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "../libBellagonMultiTouch/tests/SyntheticScene.h"
#include "CameraGestureFramesTestSupport.h"
#include "GestureRoutingTestSupport.h"
#include "GestureTouchTypes.h"
#include "IDeviceClock.h"
#include "ManualClock.h"

namespace {

using namespace cameragesturetest;
using gesturerouting::FakeBoard;
using gesturerouting::RecordingStage;

// Records whether each event came from inside a frame and on which thread; may call back into
// the front end from an event.
class FrameWatchingStage : public RecordingStage {
public:
    int GestureBegin(_GESTURE_EVENT& e) override
    {
        Watch();
        return RecordingStage::GestureBegin(e);
    }
    int GestureMove(_GESTURE_EVENT& e) override
    {
        Watch();
        return RecordingStage::GestureMove(e);
    }
    int GestureEnd(_GESTURE_EVENT& e) override
    {
        Watch();
        return RecordingStage::GestureEnd(e);
    }

    bool insideFrame = false;
    int outsideFrame = 0;
    std::vector<std::thread::id> threads;
    CBellagonGesture* callBack = nullptr;

private:
    void Watch()
    {
        if (!insideFrame)
            ++outsideFrame;
        threads.push_back(std::this_thread::get_id());
        if (callBack)
            callBack->SetAspectRatio(1.73);  // the front end's lock is held here
    }
};

class CameraGestureFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.Set(50000);
        front.Initialize(&next, &board, 4096, 4096, 111.0f, 64.0f, 1.73f);
        WithoutLens(front);
    }

    void Feed(const Observations& frame, uint64_t gapMs = 20)
    {
        clock.Advance(gapMs);
        next.insideFrame = true;
        front.ProcessFrameCheckForGestures(frame);
        next.insideFrame = false;
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    FakeBoard board;
    FrameWatchingStage next;
    CBellagonGesture front;
};

TEST_F(CameraGestureFramesTest, AFingerBecomesAPointAtItsOutputPositionFromInsideTheFrame)
{
    const DisplayPoint finger{2048, 1024};
    Feed(See({finger}));
    EXPECT_TRUE(next.events.empty()) << "the first frame of a touch emits nothing";
    Feed(See({finger}));
    Feed(See({finger}));
    Feed({{}, {}});
    ASSERT_EQ(next.Kinds(), (std::vector<std::string>{"begin 1", "move 1", "end 1"}));
    // Board units (display scale x aspect x board height) to the output range over 111 by 64.
    const double boardX = finger.x / 4095.0 * 1.73 * 64.0;
    const double boardY = finger.y / 4095.0 * 64.0;
    EXPECT_NEAR(next.events[0].x, 4096.0 * boardX / 111.0, 0.5);
    EXPECT_NEAR(next.events[0].y, 4096.0 * boardY / 64.0, 0.5);
    EXPECT_EQ(next.outsideFrame, 0);
    for (const auto& id : next.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(CameraGestureFramesTest, AxisSettingsApplyToFrameEvents)
{
    board.swapAxes = true;
    const DisplayPoint finger{2048, 1024};
    Feed(See({finger}));
    Feed(See({finger}));
    ASSERT_EQ(next.Kinds(), (std::vector<std::string>{"begin 1"}));
    EXPECT_NEAR(next.events[0].x, 4096.0 * (finger.y / 4095.0 * 64.0) / 64.0, 0.5);
}

TEST_F(CameraGestureFramesTest, ASecondInitializeDropsTheGestureWithoutAnEnd)
{
    const DisplayPoint finger{1500, 2000};
    Feed(See({finger}));
    Feed(See({finger}));
    ASSERT_EQ(next.Kinds(), (std::vector<std::string>{"begin 1"}));
    front.Initialize(&next, &board, 4096, 4096, 111.0f, 64.0f, 1.73f);
    Feed({{}, {}});
    Feed({{}, {}});
    EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin 1"}));
    EXPECT_EQ(next.thresholds, (std::vector<float>{0.6f, 0.6f}));
}

TEST_F(CameraGestureFramesTest, TheNextStageMayCallBackIntoTheFrontEndFromAnEvent)
{
    next.callBack = &front;
    const DisplayPoint finger{2500, 2500};
    Feed(See({finger}));
    Feed(See({finger}));
    Feed({{}, {}});
    EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin 1", "end 1"}));
}

TEST_F(CameraGestureFramesTest, APinchBecomesScaleEventsAboutItsCentre)
{
    for (const auto& frame : Pinch({2048, 2048}, 200, 700, 30))
        Feed(frame);
    Feed({{}, {}});
    std::vector<float> scales;
    for (const auto& seen : next.events)
        if (seen.type == GEST_TWOFINGERSCALE && seen.what == "move")
            scales.push_back(seen.scale);
    ASSERT_FALSE(scales.empty()) << ::testing::PrintToString(next.Kinds());
    EXPECT_EQ(next.Kinds().front(), "begin 2");
    EXPECT_EQ(next.Kinds().back(), "end 2");
    for (float scale : scales)
        EXPECT_GE(scale, 1.0f) << "fingers apart: growing";
    // The centre stays where the fingers are centred, in the output range.
    const double centreX = 4096.0 * (2048 / 4095.0 * 1.73 * 64.0) / 111.0;
    EXPECT_NEAR(next.events.front().x, centreX, 60.0);
    EXPECT_NEAR(next.events.front().y, 2048.0, 60.0);
    EXPECT_EQ(next.outsideFrame, 0);
}

// The turns of the rotate Moves of a finger going round one that stays, `stepDeg` a frame
// (counter-clockwise as the user sees it, y pointing down, is positive).
std::vector<float> TurnAngles(CBellagonGesture& front, FrameWatchingStage& next, CManualClock& clock, double stepDeg)
{
    // Board units to the display scale: x / (aspect x board height), y / board height.
    const DisplayPoint pivot{2048, 2048};
    const double radius = 10.0;
    auto around = [&](double deg) {
        const double a = deg * M_PI / 180.0;
        return DisplayPoint{pivot.x + radius * std::cos(a) * 4095.0 / (1.73 * 64.0),
                            pivot.y - radius * std::sin(a) * 4095.0 / 64.0};
    };
    auto feed = [&](const Observations& frame) {
        clock.Advance(20);
        front.ProcessFrameCheckForGestures(frame);
    };
    for (int i = 0; i < 3; ++i)
        feed(See({pivot}));
    for (int i = 0; i <= 20; ++i)
        feed(See({pivot, around(20.0 + stepDeg * i)}));
    feed({{}, {}});
    std::vector<float> angles;
    for (const auto& seen : next.events)
        if (seen.type == GEST_TWOFINGERROTATE && seen.what == "move")
            angles.push_back(seen.angle);
    return angles;
}

TEST_F(CameraGestureFramesTest, ATurnChangesSignOnAMirroredBoard)
{
    for (double step : {3.0, -3.0}) {
        SCOPED_TRACE(step);
        next.events.clear();
        board.mirrorX = false;
        front.Initialize(&next, &board, 4096, 4096, 111.0f, 64.0f, 1.73f);
        WithoutLens(front);
        const std::vector<float> plain = TurnAngles(front, next, clock, step);
        ASSERT_GE(plain.size(), 5u) << ::testing::PrintToString(next.Kinds());

        next.events.clear();
        board.mirrorX = true;
        front.Initialize(&next, &board, 4096, 4096, 111.0f, 64.0f, 1.73f);
        WithoutLens(front);
        const std::vector<float> mirrored = TurnAngles(front, next, clock, step);
        ASSERT_EQ(mirrored.size(), plain.size()) << ::testing::PrintToString(next.Kinds());
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_NEAR(plain[i], step, 0.5) << i;
            EXPECT_EQ(mirrored[i], -plain[i]) << i;
        }
    }
}

TEST_F(CameraGestureFramesTest, GarbageObservationsGiveNoNonFiniteEvent)
{
    const double nan = std::nan("");
    const Observations garbage[] = {
        {{{nan, 400}}, {{300, nan}}},
        {{{1e300, 1e301}}, {{-1e300, 1e300}}},
        {{{400, 400}}, {{400, 400}}},
        See({{100, 100}, {900, 900}, {2000, 2000}, {3000, 3000}, {3900, 3900}}),
        {std::vector<std::pair<double, double>>(40, {300, 302}), std::vector<std::pair<double, double>>(40, {200, 201})},
        {{{300, 302}}},
        {},
    };
    for (int round = 0; round < 3; ++round)
        for (const auto& frame : garbage)
            Feed(frame);
    for (const auto& seen : next.events) {
        EXPECT_TRUE(std::isfinite(seen.x) && std::isfinite(seen.y)) << seen.what;
        EXPECT_TRUE(std::isfinite(seen.angle) && std::isfinite(seen.scale)) << seen.what;
    }
}

// The scene generator's cameras handed to the front end as the device reports them: fingers in
// board units of a 111 by 64 board become the observations of both cameras.
class CameraGestureSceneTest : public ::testing::Test {
protected:
    static constexpr double kWidth = 111.0;
    static constexpr double kHeight = 64.0;

    explicit CameraGestureSceneTest(double fingerWidth = 10.0) : cameras(fingerWidth) {}

    void SetUp() override
    {
        clock.Set(70000);
        front.Initialize(&next, &board, 4096, 4096, float(kWidth), float(kHeight), float(kWidth / kHeight));
        for (int k = 0; k < 2; ++k) {
            const double f = cameras.Focal(k)[0];
            const numerics::VecDoub& c = cameras.Principal(k);
            const numerics::VecDoub& u = cameras.Undistortion(k);
            const numerics::MatDoub& p = cameras.Projection(k);
            ASSERT_TRUE(front.SetCamFocalLength(k, {f, f}));
            ASSERT_TRUE(front.SetCamPrincipalPoint(k, {c[0], c[1]}));
            ASSERT_TRUE(front.SetCamUndistCoeff(k, {u[0], u[1], u[2]}));
            ASSERT_TRUE(front.SetCamExtrinsicParameters(
                k, {{p[0][0], p[0][1], p[0][2]}, {p[1][0], p[1][1], p[1][2]}}));
        }
    }

    void Feed(const std::vector<_POINTD>& fingers)
    {
        scenetest::Fingers grid;
        for (const _POINTD& f : fingers)
            grid.push_back(mt::cartesian(f.x / kWidth * 4095.0, f.y / kHeight * 4095.0));
        clock.Advance(20);
        front.ProcessFrameCheckForGestures(cameras.See(grid));
    }

    // Moves of that type, in order.
    std::vector<gesturerouting::SeenEvent> Moves(int type) const
    {
        std::vector<gesturerouting::SeenEvent> found;
        for (const auto& seen : next.events)
            if (seen.type == type && seen.what == "move")
                found.push_back(seen);
        return found;
    }

    // Each Move further in `direction` (+1 right, -1 left) than the one before, in the output range,
// and its movement that way.
    static void ExpectSweep(const std::vector<gesturerouting::SeenEvent>& moves, int direction)
    {
        ASSERT_GE(moves.size(), 5u);
        for (size_t i = 0; i < moves.size(); ++i) {
            EXPECT_GT(direction * moves[i].deltaX, 0.0f) << "move " << i << ": its movement";
            if (i > 0)
                EXPECT_GT(direction * (moves[i].x - moves[i - 1].x), 0.0f) << "move " << i;
        }
        EXPECT_GT(direction * (moves.back().x - moves.front().x), 100.0f);
    }

    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    scenetest::SceneCameras cameras;
    FakeBoard board;
    RecordingStage next;
    CBellagonGesture front;
};

// A flat hand: one blob of 80 by 80 board tenths.
class CameraGestureBlobSceneTest : public CameraGestureSceneTest {
protected:
    CameraGestureBlobSceneTest() : CameraGestureSceneTest(80.0) {}
};

TEST_F(CameraGestureBlobSceneTest, ABlobSweepSwipesInItsDirection)
{
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        next.events.clear();
        _POINTD hand{55.0 - direction * 15.0, 32.0};
        for (int i = 0; i < 30; ++i) {
            if (i >= 3)
                hand.x += direction * 1.0;
            Feed({hand});
        }
        Feed({});
        Feed({});
        ASSERT_FALSE(next.events.empty());
        EXPECT_EQ(next.Kinds().front(), "begin " + std::to_string(int(GEST_BLOBSWIPE)))
            << ::testing::PrintToString(next.Kinds());
        ExpectSweep(Moves(GEST_BLOBSWIPE), direction);
    }
}

TEST_F(CameraGestureSceneTest, AFourFingerSweepSwipesInItsDirection)
{
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        next.events.clear();
        const double start = 55.0 - direction * 15.0;
        std::vector<_POINTD> hand = {{start - 9, 30}, {start - 3, 26}, {start + 3, 26}, {start + 9, 30}};
        for (int i = 0; i < 35; ++i) {
            if (i >= 3)
                for (_POINTD& f : hand)
                    f.x += direction * 0.8;
            Feed(hand);
        }
        Feed({});
        Feed({});
        ASSERT_FALSE(next.events.empty());
        EXPECT_EQ(next.Kinds().front(), "begin " + std::to_string(int(GEST_MULTIFINGERSWIPE)))
            << ::testing::PrintToString(next.Kinds());
        ExpectSweep(Moves(GEST_MULTIFINGERSWIPE), direction);
    }
}

}  // namespace
