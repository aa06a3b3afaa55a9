// The camera boards' gesture front end: camera parameters handed to its touch-data builder once it
// is set up, events moved from board units to the output range with the board's axis settings,
// and frames before and after set-up.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CBellagonGesture.h"
#include "GestureRoutingTestSupport.h"

namespace gesturerouting {
namespace {

_GESTURE_EVENT SourceEvent(float x, float y)
{
    _GESTURE_EVENT event;
    event.ptSource = ContactPointAtXY(x, y);
    event.ptContact = ContactPointAtXY(0, 0, 0x205);
    event.eType = GEST_TWOFINGERSCALE;
    return event;
}

std::vector<double> Values(const numerics::VecDoub& v)
{
    return std::vector<double>(v.data(), v.data() + v.size());
}

class GestureCameraFrontEndTest : public ::testing::Test {
protected:
    // Every setter with the same camera and values; how many stored.
    int SetAll(CBellagonGesture& stage)
    {
        return int(stage.SetCamFocalLength(1, {700.0, 701.0})) + int(stage.SetCamPrincipalPoint(1, {320.0, 240.0})) +
               int(stage.SetCamUndistCoeff(1, {0.1, -0.2, 0.0})) +
               int(stage.SetCamExtrinsicParameters(1, {{1, 0, 0, 5}, {0, 1, 0, 6}, {0, 0, 1, 7}})) +
               int(stage.SetCamIntrinsicParameters(1, {1.0}, {2.0}, {3.0})) + int(stage.SetBoardParameters(10, 20));
    }

    // Converts one event through a stage set up with these sizes.
    SeenEvent Convert(CBellagonGesture& stage, float x, float y)
    {
        next.events.clear();
        _GESTURE_EVENT event = SourceEvent(x, y);
        stage.GestureBegin(event);
        return next.events.at(0);
    }

    FakeBoard board;
    RecordingStage next;
    CBellagonGesture stage;
};

TEST_F(GestureCameraFrontEndTest, CameraParametersAreKeptOnlyOnceTheStageIsSetUp)
{
    EXPECT_EQ(SetAll(stage), 0);
    EXPECT_TRUE(stage.SetAspectRatio(1.6)) << "always true, nothing done";
    EXPECT_TRUE(stage.GetCameraParameters(1).focalLength.empty());
    EXPECT_EQ(stage.GetAspectRatio(), 1.0);

    stage.Initialize(&next, &board, 4095, 4095, 55.7f, 41.9f, 1.33f);
    EXPECT_EQ(SetAll(stage), 6);
    ASSERT_TRUE(stage.SetCamIntrinsicParameters(1, {700.0, 701.0}, {320.0, 240.0}, {0.1, -0.2, 0.0}));
    EXPECT_TRUE(stage.SetAspectRatio(1.6));
    const CBellagonGesture::CameraParameters camera = stage.GetCameraParameters(1);
    EXPECT_EQ(camera.focalLength, (std::vector<double>{700.0, 701.0}));
    EXPECT_EQ(camera.principalPoint, (std::vector<double>{320.0, 240.0}));
    EXPECT_EQ(camera.undistortion, (std::vector<double>{0.1, -0.2, 0.0}));
    ASSERT_EQ(camera.extrinsic.size(), 3u);
    EXPECT_EQ(camera.extrinsic[2], (std::vector<double>{0, 0, 1, 7}));
    EXPECT_EQ(stage.GetAspectRatio(), 1.6);
    EXPECT_TRUE(stage.GetCameraParameters(2).focalLength.empty());
}

TEST_F(GestureCameraFrontEndTest, InitializeSetsTheDefaultCameraModelAndTheNextStagesThreshold)
{
    stage.Initialize(&next, &board, 4096, 4096, 111.0f, 64.0f, 1.73f);
    EXPECT_EQ(next.thresholds, (std::vector<float>{0.6f}));
    const TouchInfo info = stage.GetTouchInfoCopy();
    EXPECT_EQ(Values(info.FocalLength(0)), (std::vector<double>{432.844, 432.844}));
    EXPECT_EQ(Values(info.PrincipalPoint(1)), (std::vector<double>{369.031, 245.336}));
    EXPECT_EQ(Values(info.UndistCoeff(1)), (std::vector<double>{0.347623, 0.187303, 0.0686125}));
    ASSERT_EQ(info.ProjectionMatrix(1).nrows(), 2);
    ASSERT_EQ(info.ProjectionMatrix(1).ncols(), 3);
    EXPECT_EQ(info.ProjectionMatrix(1)[0][2], 287.247053);
    EXPECT_EQ(info.ProjectionMatrix(0)[1][1], -0.000089);
    EXPECT_EQ(info.BoardWidth(), 111.0);
    EXPECT_EQ(info.BoardHeight(), 64.0);
    EXPECT_FLOAT_EQ(float(info.AspectRatio()), 1.73f);
    EXPECT_EQ(info.ScaleX(), 4095);
    EXPECT_EQ(info.ScaleY(), 4095);
}

TEST_F(GestureCameraFrontEndTest, SettersAfterInitializeReachTheBuilder)
{
    stage.Initialize(&next, &board, 4096, 4096, 111.0f, 64.0f, 1.73f);
    ASSERT_TRUE(stage.SetCamFocalLength(1, {500.0, 501.0}));
    TouchInfo info = stage.GetTouchInfoCopy();
    EXPECT_EQ(Values(info.FocalLength(1)), (std::vector<double>{500.0, 501.0}));
    EXPECT_EQ(Values(info.PrincipalPoint(1)), (std::vector<double>{369.031, 245.336})) << "default kept";
    EXPECT_EQ(Values(info.UndistCoeff(1)), (std::vector<double>{0.347623, 0.187303, 0.0686125})) << "default kept";
    EXPECT_EQ(Values(info.FocalLength(0)), (std::vector<double>{432.844, 432.844})) << "other camera untouched";

    ASSERT_TRUE(stage.SetCamExtrinsicParameters(0, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
    ASSERT_TRUE(stage.SetCamExtrinsicParameters(1, {{1, 2, 3}, {4}}));
    ASSERT_TRUE(stage.SetBoardParameters(200.0, 100.0));
    ASSERT_TRUE(stage.SetAspectRatio(1.25));
    info = stage.GetTouchInfoCopy();
    EXPECT_EQ(info.ProjectionMatrix(0).nrows(), 3);
    EXPECT_EQ(info.ProjectionMatrix(0).ncols(), 4);
    EXPECT_EQ(info.ProjectionMatrix(0)[2][3], 12.0);
    EXPECT_EQ(info.ProjectionMatrix(1)[1][0], 4.0);
    EXPECT_EQ(info.ProjectionMatrix(1)[1][2], 0.0) << "a short row fills with zeros";
    EXPECT_EQ(info.BoardWidth(), 200.0);
    EXPECT_EQ(info.AspectRatio(), 1.25);

    // Rejected: nothing changes.
    const struct {
        const char* name;
        bool stored;
    } rejected[] = {
        {"camera 2 focal length", stage.SetCamFocalLength(2, {1.0})},
        {"camera -1 principal point", stage.SetCamPrincipalPoint(-1, {1.0})},
        {"camera 2 undistortion", stage.SetCamUndistCoeff(2, {1.0})},
        {"camera 2 intrinsics", stage.SetCamIntrinsicParameters(2, {1.0}, {1.0}, {1.0})},
        {"camera 2 matrix", stage.SetCamExtrinsicParameters(2, {{1.0}})},
        {"matrix without rows", stage.SetCamExtrinsicParameters(0, {})},
    };
    for (const auto& r : rejected)
        EXPECT_FALSE(r.stored) << r.name;
    EXPECT_EQ(stage.GetTouchInfoCopy().ProjectionMatrix(0).nrows(), 3);
    // The builder's board size leaves the event conversion alone.
    EXPECT_FLOAT_EQ(Convert(stage, 27.75f, 32.0f).x, 1024.0f);
}

TEST_F(GestureCameraFrontEndTest, EventsMoveFromBoardUnitsToTheOutputRangeWithTheAxisSettings)
{
    const struct {
        const char* name;
        int outputWidth, outputHeight;
        float physicalWidth, physicalHeight;
        bool swapAxes, mirrorX;
        float sourceX, sourceY;
        float boardX, boardY;
    } cases[] = {
        {"the handler's sizes", 4096, 4096, 111.0f, 64.0f, false, false, 27.75f, 32.0f, 1024, 2048},
        {"swapped axes", 4096, 4096, 111.0f, 64.0f, true, false, 27.75f, 32.0f, 2048, 1024},
        {"horizontal mirror", 4096, 4096, 111.0f, 64.0f, false, true, 27.75f, 32.0f, 3071, 2048},
        {"half sizes", 4095, 4095, 2000, 1000, false, false, 1000, 250, 2047.5f, 1023.75f},
        {"half sizes swapped", 4095, 4095, 2000, 1000, true, false, 1000, 250, 1023.75f, 2047.5f},
        {"the output range itself", 4095, 4095, 4095, 4095, false, false, 17, 4000, 17, 4000},
        // A physical size of 0 or less cannot divide: that side takes 111 or 64.
        {"no physical size", 4096, 4096, 0, 0, false, false, 27.75f, 32.0f, 1024, 2048},
        {"negative physical size", 4096, 4096, -5, 64, false, false, 27.75f, 32.0f, 1024, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBellagonGesture made;
        made.Initialize(&next, &board, c.outputWidth, c.outputHeight, c.physicalWidth, c.physicalHeight, 1.33f);
        board.swapAxes = c.swapAxes;
        board.mirrorX = c.mirrorX;
        next.events.clear();
        _GESTURE_EVENT begin = SourceEvent(c.sourceX, c.sourceY);
        _GESTURE_EVENT move = SourceEvent(c.sourceX, c.sourceY);
        _GESTURE_EVENT end = SourceEvent(c.sourceX, c.sourceY);
        EXPECT_EQ(made.GestureBegin(begin), 7);
        EXPECT_EQ(made.GestureMove(move), 7);
        EXPECT_EQ(made.GestureEnd(end), 7);
        EXPECT_EQ(next.Kinds(), (std::vector<std::string>{"begin 2", "move 2", "end 2"}));
        for (const auto& seen : next.events) {
            EXPECT_FLOAT_EQ(seen.x, c.boardX);
            EXPECT_FLOAT_EQ(seen.y, c.boardY);
            EXPECT_EQ(seen.id, 0x205);
        }
    }
}

TEST_F(GestureCameraFrontEndTest, ATurnChangesSignWithEachSwapOrMirrorOfTheAxes)
{
    const struct {
        bool swapAxes, mirrorX, mirrorY;
        float angle;  // at the next stage, of a turn of 4.5 degrees
    } cases[] = {
        {false, false, false, 4.5f}, {true, false, false, -4.5f}, {false, true, false, -4.5f},
        {false, false, true, -4.5f}, {true, true, false, 4.5f},   {true, false, true, 4.5f},
        {false, true, true, 4.5f},   {true, true, true, -4.5f},
    };
    stage.Initialize(&next, &board, 4096, 4096, 111.0f, 64.0f, 1.73f);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "swap " << c.swapAxes << " mirror x " << c.mirrorX << " mirror y "
                                          << c.mirrorY);
        board.swapAxes = c.swapAxes;
        board.mirrorX = c.mirrorX;
        board.mirrorY = c.mirrorY;
        next.events.clear();
        _GESTURE_EVENT begin = SourceEvent(27.75f, 32.0f);
        _GESTURE_EVENT move = SourceEvent(27.75f, 32.0f);
        _GESTURE_EVENT end = SourceEvent(27.75f, 32.0f);
        begin.eType = move.eType = end.eType = GEST_TWOFINGERROTATE;
        begin.fAngle = 0.0f;
        move.fAngle = 4.5f;
        end.fAngle = 4.5f;
        stage.GestureBegin(begin);
        stage.GestureMove(move);
        stage.GestureEnd(end);
        ASSERT_EQ(next.events.size(), 3u);
        EXPECT_EQ(next.events[0].angle, 0.0f);
        EXPECT_FALSE(std::signbit(next.events[0].angle)) << "no turn stays a plain 0";
        EXPECT_EQ(next.events[1].angle, c.angle);
        EXPECT_EQ(next.events[2].angle, c.angle);
        // At the edge of the output range too.
        next.events.clear();
        _GESTURE_EVENT corner = SourceEvent(111.0f, 64.0f);
        corner.fAngle = 4.5f;
        stage.GestureMove(corner);
        EXPECT_EQ(next.events.at(0).angle, c.angle);
    }
}

TEST_F(GestureCameraFrontEndTest, FramesAndExtendedEventsReachNoLaterStage)
{
    const TouchInfo::Observations frame = {{{100.0, 200.0}}, {{150.0, 250.0}}};
    EXPECT_TRUE(stage.ProcessFrameCheckForGestures(frame)) << "a frame before set-up";
    EXPECT_TRUE(next.events.empty());

    stage.Initialize(&next, &board, 4095, 4095, 55.7f, 41.9f, 1.33f);
    const TouchInfo::Observations kept = frame;
    stage.ProcessFrameCheckForGestures(frame);
    EXPECT_EQ(frame, kept) << "the caller's observations stay as they are";
    _GESTURE_EVENT_EX extended;
    EXPECT_EQ(stage.GestureBeginEx(extended), 0);
    EXPECT_EQ(stage.GestureMoveEx(extended), 0);
    EXPECT_EQ(stage.GestureEndEx(extended), 0);
    EXPECT_TRUE(next.events.empty());

    // Without a next stage an event stays as it was, and thresholds go nowhere.
    CBellagonGesture alone;
    _GESTURE_EVENT event = SourceEvent(10, 20);
    EXPECT_EQ(alone.GestureBegin(event), 1);
    EXPECT_EQ(event.ptContact.X(), 0);
    alone.SetThresholds(0.5f);
}

// A next stage that calls back into the front end while the front end holds its lock.
class ReenteringStage : public RecordingStage {
public:
    void SetThresholds(float t) override
    {
        RecordingStage::SetThresholds(t);
        if (front) {
            front->SetAspectRatio(1.5);
            front->GetAspectRatio();
            reentered = true;
        }
    }
    CBellagonGesture* front = nullptr;
    bool reentered = false;
};

TEST_F(GestureCameraFrontEndTest, TheNextStageMayCallBackWhileTheFrontEndIsBusy)
{
    ReenteringStage reentering;
    reentering.front = &stage;
    stage.Initialize(&reentering, &board, 4096, 4096, 111.0f, 64.0f, 1.73f);
    EXPECT_TRUE(reentering.reentered);
    EXPECT_EQ(reentering.thresholds, (std::vector<float>{0.6f}));
}

}  // namespace
}  // namespace gesturerouting
