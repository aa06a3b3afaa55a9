// The camera boards' gesture front end: camera parameters kept once it is set up, events moved
// from camera-board units to board coordinates with the board's axis correction, and frames that
// yield no gesture yet.

#include <gtest/gtest.h>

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

class GestureCameraFrontEndTest : public ::testing::Test {
protected:
    // Every setter with the same camera and values; how many stored.
    int SetAll(CBellagonGesture& stage)
    {
        return int(stage.SetCamFocalLength(1, {700.0, 701.0})) + int(stage.SetCamPrincipalPoint(1, {320.0, 240.0})) +
               int(stage.SetCamUndistCoeff(1, {0.1, -0.2, 0.0})) +
               int(stage.SetCamExtrinsicParameters(1, {{1, 0, 0, 5}, {0, 1, 0, 6}, {0, 0, 1, 7}})) +
               int(stage.SetAspectRatio(1.6));
    }

    FakeBoard board;
    RecordingStage next;
    CBellagonGesture stage;
};

TEST_F(GestureCameraFrontEndTest, CameraParametersAreKeptOnlyOnceTheStageIsSetUp)
{
    EXPECT_EQ(SetAll(stage), 0);
    EXPECT_TRUE(stage.GetCameraParameters(1).focalLength.empty());
    EXPECT_EQ(stage.GetAspectRatio(), 1.0);

    stage.Initialize(&next, &board, 4095, 4095, 55.7f, 41.9f, 1.33f);
    EXPECT_EQ(SetAll(stage), 5);
    const CBellagonGesture::CameraParameters camera = stage.GetCameraParameters(1);
    EXPECT_EQ(camera.focalLength, (std::vector<double>{700.0, 701.0}));
    EXPECT_EQ(camera.principalPoint, (std::vector<double>{320.0, 240.0}));
    EXPECT_EQ(camera.undistortion, (std::vector<double>{0.1, -0.2, 0.0}));
    ASSERT_EQ(camera.extrinsic.size(), 3u);
    EXPECT_EQ(camera.extrinsic[2], (std::vector<double>{0, 0, 1, 7}));
    EXPECT_EQ(stage.GetAspectRatio(), 1.6);
    EXPECT_TRUE(stage.GetCameraParameters(2).focalLength.empty());
}

TEST_F(GestureCameraFrontEndTest, EventsMoveFromCameraUnitsToBoardCoordinatesWithTheAxisCorrection)
{
    const struct {
        int cameraWidth, cameraHeight;
        bool swapAxes;
        float sourceX, sourceY;
        float boardX, boardY;
    } cases[] = {
        {2000, 1000, false, 1000, 250, 2047.5f, 1023.75f},
        {2000, 1000, true, 1000, 250, 1023.75f, 2047.5f},
        {4095, 4095, false, 17, 4000, 17, 4000},
        // A camera size of 0 cannot scale: that side keeps the board's range.
        {0, 0, false, 300, 400, 300, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cameraWidth) + " " + std::to_string(c.swapAxes));
        CBellagonGesture made;
        made.Initialize(&next, &board, c.cameraWidth, c.cameraHeight, 55.7f, 41.9f, 1.33f);
        board.swapAxes = c.swapAxes;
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

TEST_F(GestureCameraFrontEndTest, FramesAndExtendedEventsReachNoLaterStage)
{
    stage.Initialize(&next, &board, 4095, 4095, 55.7f, 41.9f, 1.33f);
    const CameraObservations frame = {{{100.0, 200.0}}, {{150.0, 250.0}}};
    EXPECT_EQ(stage.ProcessFrameCheckForGestures(frame), 0);
    _GESTURE_EVENT_EX extended;
    EXPECT_EQ(stage.GestureBeginEx(extended), 0);
    EXPECT_EQ(stage.GestureMoveEx(extended), 0);
    EXPECT_EQ(stage.GestureEndEx(extended), 0);
    EXPECT_TRUE(next.events.empty());

    // Without a next stage an event stays as it was.
    CBellagonGesture alone;
    _GESTURE_EVENT event = SourceEvent(10, 20);
    EXPECT_EQ(alone.GestureBegin(event), 1);
    EXPECT_EQ(event.ptContact.X(), 0);
}

}  // namespace
}  // namespace gesturerouting
