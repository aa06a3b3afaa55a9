#include <gtest/gtest.h>

#include <thread>

#include "CBellagonMultiTouch.h"
#include "ScriptedBellagonTracker.h"

namespace {

using bellagontest::ScriptedBellagonTracker;
using bellagontest::ScriptedFrame;
using bellagontest::TouchAt;

typedef std::vector<std::vector<std::pair<double, double>>> Frame;

const Frame kTwoCameras{{{10.0, 12.0}}, {{30.0, 31.0}}};

TEST(BellagonTouchTest, DefaultTouchIsEmptyAndEngineTouchCarriesItsValues)
{
    const CTouch none;
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.HasPosition());
    const CTouch touch = TouchAt(100.0, 200.0, 4.0, 6.0);
    EXPECT_FALSE(touch.empty());
    EXPECT_EQ((std::vector<double>{100.0, 200.0}), touch.position());
    EXPECT_EQ((std::vector<double>{4.0, 6.0}), touch.width());
    EXPECT_EQ((std::vector<double>{1.5, -2.5}), touch.velocity());
    EXPECT_EQ(2u, touch.vertices().size());
    CTouch copy;
    copy = touch;
    EXPECT_EQ(touch.position(), copy.position());
    EXPECT_FALSE(copy.empty());
}

TEST(BellagonMultiTouchTest, StepsOnlyOnceInitialisedAndOnlyForItsCameraCount)
{
    ScriptedBellagonTracker script;
    CBellagonMultiTouch engine(2);
    std::vector<std::queue<CTouch>> touches;
    EXPECT_FALSE(engine.IsInitialized());
    EXPECT_EQ(-1, engine.NextFrame(touches, kTwoCameras, false));
    EXPECT_EQ(-1, engine.ReInitialize());

    ASSERT_EQ(0, engine.Initialize());
    EXPECT_TRUE(engine.IsInitialized());
    EXPECT_EQ(-1, engine.NextFrame(touches, Frame{{{1.0, 2.0}}}, false));
    EXPECT_TRUE(script.Steps().empty());

    script.Add(ScriptedFrame{TouchAt(5.0, 6.0), std::nullopt, false, 3});
    EXPECT_EQ(3, engine.NextFrame(touches, kTwoCameras, true));
    ASSERT_EQ(2u, touches.size());
    ASSERT_EQ(1u, touches[0].size());
    EXPECT_EQ(5.0, touches[0].front().position()[0]);
    EXPECT_TRUE(touches[1].empty());
    ASSERT_EQ(1u, script.Steps().size());
    EXPECT_EQ(kTwoCameras[0], script.Steps()[0].camera0);
    EXPECT_EQ(kTwoCameras[1], script.Steps()[0].camera1);
    EXPECT_TRUE(script.Steps()[0].penTipDown);
}

TEST(BellagonMultiTouchTest, ThrowingStepOrBuildIsReportedNotPropagated)
{
    ScriptedBellagonTracker script;
    CBellagonMultiTouch engine(2);
    ASSERT_EQ(0, engine.Initialize());
    script.Add(ScriptedFrame{std::nullopt, std::nullopt, true});
    std::vector<std::queue<CTouch>> touches;
    EXPECT_EQ(-2, engine.NextFrame(touches, kTwoCameras, false));

    script.FailBuilds(true);
    EXPECT_EQ(-2, engine.ReInitialize());
    EXPECT_TRUE(engine.IsInitialized());
    EXPECT_EQ(-1, engine.NextFrame(touches, kTwoCameras, false));
}

TEST(BellagonMultiTouchTest, RegistrationMustMatchTheDisplayPoints)
{
    ScriptedBellagonTracker script;
    CBellagonMultiTouch engine(2);
    ASSERT_EQ(0, engine.Initialize());
    std::vector<_MTPOINT> points(3);
    _MTRECT rectangle;
    engine.SetDisplayRegistrationVector(points, rectangle);
    EXPECT_EQ(-1, engine.ReInitialize());
    std::vector<std::queue<CTouch>> touches;
    EXPECT_EQ(-1, engine.NextFrame(touches, kTwoCameras, false));

    std::vector<std::vector<std::pair<double, double>>> lists{std::vector<std::pair<double, double>>(3)};
    engine.SetCameraRegistrationVector(0, lists);
    EXPECT_EQ(-1, engine.ReInitialize());
    engine.SetCameraRegistrationVector(1, lists);
    EXPECT_EQ(0, engine.ReInitialize());
}

TEST(BellagonMultiTouchTest, SettersStoreTheirCameraAndRebuildTheTracker)
{
    ScriptedBellagonTracker script;
    CBellagonMultiTouch engine(2);
    std::vector<double> focal{700.0};
    engine.SetCameraFocalLength(0, focal);
    EXPECT_EQ(0, script.Builds()) << "no tracker is built before the first Initialize";
    ASSERT_EQ(0, engine.Initialize());
    const int builds = script.Builds();

    std::vector<double> point{320.0, 12.0};
    engine.SetCameraPrinciplePoint(1, point);
    std::vector<std::vector<double>> matrix{{1, 2, 3}, {4, 5, 6}};
    engine.SetCameraProjectionMatrices(0, matrix);
    engine.SetCameraProjectionMatrices(2, matrix);  // no such camera
    engine.SetBoardSize(200.0f, 100.0f);
    double aspect = 1.5;
    engine.SetDisplayAspectRatio(aspect);
    EXPECT_EQ(builds + 4, script.Builds());

    const BellagonTrackerSetup& setup = script.LastSetup();
    EXPECT_EQ(focal, setup.focalLength[0]);
    EXPECT_EQ(point, setup.principalPoint[1]);
    EXPECT_TRUE(setup.principalPoint[0].empty());
    EXPECT_EQ(matrix, setup.projection[0]);
    EXPECT_EQ(2u, setup.projection.size());
    EXPECT_EQ(200.0f, setup.boardWidth);
    EXPECT_EQ(1.5, setup.displayAspectRatio);
}

TEST(BellagonMultiTouchTest, SetUpFromAnotherThreadWhileFramesRun)
{
    ScriptedBellagonTracker script;
    CBellagonMultiTouch engine(2);
    ASSERT_EQ(0, engine.Initialize());
    std::thread setUp([&engine] {
        for (int i = 0; i < 200; ++i) {
            std::vector<double> focal{double(i)};
            engine.SetCameraFocalLength(i % 2, focal);
        }
    });
    std::vector<std::queue<CTouch>> touches;
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(0, engine.NextFrame(touches, kTwoCameras, false));
    setUp.join();
}

}  // namespace
