// The camera engine's geometry from the board's settings, and its start with multi-pointer mode.

#include <cstdint>
#include <cstring>
#include <limits>

#include "BellagonTestSupport.h"
#include "BigEndian.h"

namespace bellagontest {
namespace {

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

// A model-144 board's coefficient data: a count, then both cameras' 2 x 3 projection matrices.
class BellagonProjectionTest : public BellagonTest {
protected:
    static Bytes Matrices(int count)
    {
        Bytes payload{static_cast<unsigned char>(count >> 8), static_cast<unsigned char>(count)};
        for (int i = 0; i < 12; ++i) {
            unsigned char value[8];
            protocol2::StoreBigEndian(value, DoubleBits(0.5 * i - 1.0), 8);
            payload.insert(payload.end(), value, value + 8);
        }
        return payload;
    }
    static uint64_t DoubleBits(double value)
    {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
};

TEST_F(BellagonProjectionTest, CoefficientDataAndARawCommandGiveTheEngineBothCamerasMatrices)
{
    const std::vector<std::vector<double>> first{{-1.0, -0.5, 0.0}, {0.5, 1.0, 1.5}};
    const std::vector<std::vector<double>> second{{2.0, 2.5, 3.0}, {3.5, 4.0, 4.5}};
    analyzer.Feed(sp2test::LongFrame(0x12, Matrices(96)));
    BellagonTrackerSetup set = script.LastSetup();
    ASSERT_GE(set.projection.size(), 2u);
    EXPECT_EQ(first, set.projection[0]);
    EXPECT_EQ(second, set.projection[1]);
    EXPECT_EQ(2, Lines("Bellagon projection matrix for camera 0: -1.000000 -0.500000 0.000000 0.500000 1.000000 "
                       "1.500000 ") +
                     Lines("Bellagon projection matrix for camera 1: 2.000000 2.500000 3.000000 3.500000 4.000000 "
                           "4.500000 "));

    // Any count but 96 to 103 bytes changes nothing; a client's raw coefficient command does.
    const int builds = script.Builds();
    analyzer.Feed(sp2test::LongFrame(0x12, Matrices(104)));
    EXPECT_EQ(builds, script.Builds());
    const Bytes raw = [] {
        Bytes bytes{0x12};
        const Bytes matrices = Matrices(103);
        bytes.insert(bytes.end(), matrices.begin(), matrices.end());
        return bytes;
    }();
    ASSERT_TRUE(analyzer.SendRawDataToController(raw.data(), static_cast<int>(raw.size())));
    EXPECT_GT(script.Builds(), builds);
    // Too few bytes for what the count says: nothing read past them.
    const int before = script.Builds();
    ASSERT_TRUE(analyzer.SendRawDataToController(raw.data(), 50));
    EXPECT_EQ(before, script.Builds());
}

}  // namespace
}  // namespace bellagontest
