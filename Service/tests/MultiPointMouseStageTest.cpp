// The gesture chain's mouse stage: pointer gestures and two-finger taps become X mouse events
// through a mouse handler with a recording injector.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <string>

#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CZentaGesture.h"
#include "IDeviceClock.h"
#include "ManualClock.h"
#include "MultiPointTestSupport.h"
#include "QtTestApplication.h"
#include "RecordingMouse.h"

namespace {

using multipointtest::EventAt;
using pointertest::Events;
using pointertest::RecordingMouse;

class MouseStageTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { multipointtest::InitMouseRecord("mouse-stage"); }
    static void TearDownTestSuite() { multipointtest::ReleaseMouseRecord(); }

protected:
    MouseStageTest()
    {
        clock.Set(10000);
        mouse->SetIMouse(&injector);
        Settings().SetIsDragEnabled(true);
        Settings().SetMouseMoveDelay(0);
    }
    static CServiceSettings& Settings() { return theApp_G.m_serviceSettings; }

    QtTestApplication application;
    CManualClock clock;
    DeviceClockSeam::CScopedOverride useClock{clock};
    RecordingMouse injector;
    boost::shared_ptr<CMouseHandler> mouse = boost::make_shared<CMouseHandler>();
    CZentaGesture stage{mouse, static_cast<CMultiPointContactHandler*>(nullptr), 3};
};

TEST_F(MouseStageTest, PointerGesturesPressMoveAndReleaseTheLeftButton)
{
    _GESTURE_EVENT e = EventAt(100.9f, 200.2f, 259);
    EXPECT_EQ(0, stage.GestureBegin(e));
    e = EventAt(150, 260, 259);
    EXPECT_EQ(0, stage.GestureMove(e));
    EXPECT_EQ(0, stage.GestureEnd(e));
    EXPECT_EQ(Events({"down L 100,200", "move 150,260", "up L"}), injector.Take());
}

TEST_F(MouseStageTest, ATwoFingerTapIsARightClickAtItsPosition)
{
    _GESTURE_EVENT e = EventAt(40, 50, 1, GEST_TWOFINGERTAP);
    EXPECT_EQ(0, stage.GestureBegin(e));
    EXPECT_EQ(0, stage.GestureEnd(e));
    EXPECT_EQ(Events({"down R 40,50", "up R"}), injector.Take());
    // The mode is spent: the next pointer gesture presses the left button.
    e = EventAt(40, 50, 1);
    stage.GestureBegin(e);
    stage.GestureEnd(e);
    EXPECT_EQ(Events({"down L 40,50", "up L"}), injector.Take());
}

TEST_F(MouseStageTest, OtherGestureTypesLeaveTheMouseAlone)
{
    for (_GESTURE_TYPE type : {GEST_NONE, GEST_TWOFINGERSCALE, GEST_TWOFINGERROTATE, GEST_TWOFINGERPAN, GEST_BLOBSWIPE}) {
        _GESTURE_EVENT e = EventAt(10, 10, 1, type);
        EXPECT_EQ(1, stage.GestureBegin(e)) << type;
        EXPECT_EQ(1, stage.GestureMove(e)) << type;
        EXPECT_EQ(1, stage.GestureEnd(e)) << type;
    }
    _GESTURE_EVENT_EX ex;
    EXPECT_EQ(0, stage.GestureBeginEx(ex));
    EXPECT_TRUE(injector.Take().empty());
}

TEST_F(MouseStageTest, ABoardNumberWithoutABoardObjectDrawsWithToolMode0)
{
    mouse->SetToolMode(TM_PEN);
    mouse->SetPointerID(77);
    _GESTURE_EVENT e = EventAt(5, 5, 1);
    stage.GestureBegin(e);
    EXPECT_EQ(TM_UNKNOWN, mouse->GetToolMode());
    EXPECT_EQ(0, mouse->GetPointerID()) << "no single-pointer contact handler";
    stage.GestureEnd(e);
}

TEST_F(MouseStageTest, WithoutAMouseHandlerPointerGesturesAreLeftAlone)
{
    CZentaGesture bare{boost::shared_ptr<CMouseHandler>(), static_cast<CMultiPointContactHandler*>(nullptr), 3};
    _GESTURE_EVENT e = EventAt(5, 5, 1);
    EXPECT_EQ(1, bare.GestureBegin(e));
    EXPECT_EQ(1, bare.GestureMove(e));
    EXPECT_EQ(1, bare.GestureEnd(e));
    EXPECT_TRUE(injector.Take().empty());
}

}  // namespace
