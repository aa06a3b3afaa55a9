// The camera engine's geometry from the board's settings, and its start with multi-pointer mode.

#include <limits>

#include "BellagonTestSupport.h"

namespace {

using namespace bellagontest;

class BellagonEngineSetUpTest : public sp2test::Sp2ClockTest {
protected:
    ~BellagonEngineSetUpTest() override { boardtest::ResetBoards(); }

    CServiceSettings& Settings() { return boardtest::Settings(); }

    legacytest::LogLines log;
    int m_board = boardtest::AddBoard(L"/dev/bellagon-setup");
    CameraAnalyzer analyzer{m_board};
    ScriptedBellagonTracker script;
};

TEST_F(BellagonEngineSetUpTest, MultiPointerModeStartsTheEngineOnceFromTheSettings)
{
    Settings().SetBoardPhysicalSize(m_board, 150.0f, 90.0f);
    Settings().SetBoardBellagonAspectRatio(m_board, 1.25f);
    // A 2 × 3 grid stored column by column.
    CAtlArray<_FPOINT> grid;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            grid.Add(_FPOINT{100.7f * (j + 1), -10.9f * (i + 1)});
    Settings().SetBoardBellagonCalibrationPoints(m_board, 2, 3, grid);
    CAtlArray<CAtlArray<_SENSOR_COLUMNS>> cameras;
    cameras.SetCount(2);
    for (int k = 0; k < 6; ++k) {
        cameras[0].Add(_SENSOR_COLUMNS{float(k), float(k) + 0.5f});
        cameras[1].Add(_SENSOR_COLUMNS{float(k) + 10.0f, float(k) + 20.0f});
    }
    Settings().SetBoardBellagonCameraRegistrationVector(m_board, 2, 3, cameras);

    analyzer.Identify(sp2tools::kType144);
    analyzer.SendDeviceControlMultiPointer(true);
    EXPECT_FALSE(analyzer.GetBellagonMultiTouch().IsInitialized()) << "multi-pointer mode is off";

    Settings().SetMultiPointerModeSetting(static_cast<unsigned short>(m_board), true);
    analyzer.SendDeviceControlMultiPointer(true);
    ASSERT_TRUE(analyzer.GetBellagonMultiTouch().IsInitialized());
    EXPECT_EQ(1, sp2tools::LinesEndingWith(log, "Initialize multitouch."));
    const BellagonTrackerSetup& setup = script.LastSetup();
    EXPECT_EQ(150.0f, setup.boardWidth);
    EXPECT_EQ(90.0f, setup.boardHeight);
    EXPECT_DOUBLE_EQ(1.25, setup.displayAspectRatio);
    ASSERT_EQ(6u, setup.displayPoints.size());
    // Row by row, truncated toward zero.
    EXPECT_EQ(100, setup.displayPoints[0].x);
    EXPECT_EQ(-10, setup.displayPoints[0].y);
    EXPECT_EQ(201, setup.displayPoints[1].x);
    EXPECT_EQ(-10, setup.displayPoints[1].y);
    EXPECT_EQ(-21, setup.displayPoints[2].y);
    ASSERT_EQ(1u, setup.registration[0].size());
    ASSERT_EQ(6u, setup.registration[0][0].size());
    EXPECT_EQ(std::make_pair(3.0, 3.5), setup.registration[0][0][1]);
    ASSERT_EQ(1u, setup.registration[1].size());
    EXPECT_EQ(std::make_pair(10.0, 20.0), setup.registration[1][0][0]);

    const int builds = script.Builds();
    analyzer.SendDeviceControlMultiPointer(true);
    EXPECT_EQ(builds, script.Builds());
    EXPECT_EQ(1, sp2tools::LinesEndingWith(log, "Initialize multitouch."));
}

TEST_F(BellagonEngineSetUpTest, UnknownBoardGetsTheDefaultSize)
{
    CameraAnalyzer unknown(-1);
    unknown.GetBellagonMultiTouch().Initialize();
    unknown.SetMultiTouchBoardSizeFromSettings();
    EXPECT_EQ(111.0f, script.LastSetup().boardWidth);
    EXPECT_EQ(64.0f, script.LastSetup().boardHeight);
}

TEST_F(BellagonEngineSetUpTest, LensDataReachTheRunningEngineForItsCamerasOnly)
{
    analyzer.GetBellagonMultiTouch().Initialize();
    analyzer.SetMultiTouchCameraFocalLength(1, 512.5f);
    analyzer.SetMultiTouchCameraPrinciplePoint(1, 320.25f, 12.5f);
    analyzer.SetMultiTouchCameraDistortionCoefficients(0, 0.5f, -0.25f, 0.125f);
    analyzer.SetMultiTouchCameraUndistortionCoefficients(0, -0.5f, 0.25f, -0.125f);
    const int builds = script.Builds();
    const BellagonTrackerSetup set = script.LastSetup();
    EXPECT_EQ(std::vector<double>{512.5}, set.focalLength[1]);
    EXPECT_EQ((std::vector<double>{320.25, 12.5}), set.principalPoint[1]);
    EXPECT_EQ((std::vector<double>{0.5, -0.25, 0.125}), set.distortion[0]);
    EXPECT_EQ((std::vector<double>{-0.5, 0.25, -0.125}), set.undistortion[0]);
    EXPECT_TRUE(set.focalLength[0].empty());

    // A camera the engine does not have, or a broken value: no change and no rebuild.
    analyzer.SetMultiTouchCameraFocalLength(2, 100.0f);
    analyzer.SetMultiTouchCameraFocalLength(0, std::numeric_limits<float>::quiet_NaN());
    analyzer.SetMultiTouchCameraPrinciplePoint(0, 1.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(builds, script.Builds());
    EXPECT_TRUE(script.LastSetup().focalLength[0].empty());
    EXPECT_TRUE(script.LastSetup().principalPoint[0].empty());
}

}  // namespace
