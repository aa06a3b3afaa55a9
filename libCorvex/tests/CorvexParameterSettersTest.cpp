// Camera parameter records and the board's shared video settings.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "CCorvexBoardParameters.h"
#include "CFakeCorvexBoard.h"
#include "CFakeCorvexCamera.h"

namespace {

TEST(CameraParameterRecordTest, NewRecordHoldsFrameRate60AndNothingElse)
{
    CCorvexCameraParameters parameters;
    EXPECT_EQ(60, parameters.GetFrameRate());
    EXPECT_EQ(0, parameters.GetCameraID());
    EXPECT_EQ(0u, parameters.GetPartNumber());
    EXPECT_EQ(0, parameters.GetStartRow());
    EXPECT_EQ(0, parameters.GetGainValue());
    EXPECT_EQ(0, parameters.GetExposureValue());
    EXPECT_EQ(0, parameters.GetVideoSubtype());
    EXPECT_TRUE(parameters.GetSerialNumber().IsEmpty());

    unsigned short count = 9;
    unsigned short sentinel = 0;
    unsigned short* columns = &sentinel;
    unsigned short* rows = &sentinel;
    parameters.GetBezelPoints(count, &columns, &rows);
    EXPECT_EQ(0, count);
    EXPECT_EQ(&sentinel, columns);
    EXPECT_EQ(&sentinel, rows);
}

TEST(CameraParameterRecordTest, BezelPointsOfCountZeroAreDropped)
{
    CCorvexCameraParameters parameters;
    const unsigned short columns[] = {1, 2}, rows[] = {3, 4};
    parameters.SetBezelPoints(2, columns, rows);
    parameters.SetBezelPoints(0, columns, rows);
    EXPECT_EQ(0, parameters.GetBezelPointCount());
}

TEST(CameraParameterRecordTest, NullSerialNumberIsEmpty)
{
    CCorvexCameraParameters parameters;
    parameters.SetSerialNumber(L"AB12");
    parameters.SetSerialNumber(nullptr);
    EXPECT_TRUE(parameters.GetSerialNumber().IsEmpty());
}

TEST(CameraParameterRecordTest, CopyTakesEveryValueAndOwnBezelArrays)
{
    CCorvexCameraParameters source;
    source.SetCameraID(1);
    source.SetSerialNumber(L"SN-7");
    source.SetPartNumber(0x01020304);
    source.SetLensParameters(1, 2, 3, 4, 5, 6, 7);
    const float matrix[6] = {1, 2, 3, 4, 5, 6};
    source.SetCalibrationMatrix(matrix);
    const unsigned short columns[] = {10, 20}, rows[] = {30, 40};
    source.SetBezelPoints(2, columns, rows);
    source.SetStartRow(112);
    source.SetGainValue(64);
    source.SetExposureValue(15);
    source.SetFrameRate(30);
    source.SetVideoSubtype(1);

    CCorvexCameraParameters copy(source);
    const unsigned short otherColumns[] = {99}, otherRows[] = {98};
    source.SetBezelPoints(1, otherColumns, otherRows);

    EXPECT_EQ(1, copy.GetCameraID());
    EXPECT_EQ(CAtlString(L"SN-7"), copy.GetSerialNumber());
    EXPECT_EQ(0x01020304u, copy.GetPartNumber());
    float l[7] = {};
    ASSERT_TRUE(copy.GetLensParameters(l[0], l[1], l[2], l[3], l[4], l[5], l[6]));
    EXPECT_EQ(7, l[6]);
    float m[6] = {};
    ASSERT_TRUE(copy.GetCalibrationMatrix(m));
    EXPECT_EQ(6, m[5]);
    unsigned short count = 0;
    unsigned short *copiedColumns = nullptr, *copiedRows = nullptr;
    copy.GetBezelPoints(count, &copiedColumns, &copiedRows);
    std::unique_ptr<unsigned short[]> ownedColumns(copiedColumns), ownedRows(copiedRows);
    ASSERT_EQ(2, count);
    EXPECT_EQ(20, ownedColumns[1]);
    EXPECT_EQ(40, ownedRows[1]);
    EXPECT_EQ(112, copy.GetStartRow());
    EXPECT_EQ(64, copy.GetGainValue());
    EXPECT_EQ(15, copy.GetExposureValue());
    EXPECT_EQ(30, copy.GetFrameRate());
    EXPECT_EQ(1, copy.GetVideoSubtype());

    const CCorvexCameraParameters& same = copy;
    copy = same;
    EXPECT_EQ(2, copy.GetBezelPointCount());
}

TEST(CameraParameterRecordTest, BezelPointsAreNeverSeenHalfReplaced)
{
    // Every set of points holds its own count in each column; a reader must never see a mix.
    CCorvexCameraParameters parameters;
    const std::vector<unsigned short> small(3, 3), large(400, 400);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            const std::vector<unsigned short>& points = (i % 2) ? large : small;
            parameters.SetBezelPoints(static_cast<unsigned short>(points.size()), points.data(), points.data());
        }
        done = true;
    });
    int torn = 0;
    while (!done) {
        unsigned short count = 0;
        unsigned short *columns = nullptr, *rows = nullptr;
        parameters.GetBezelPoints(count, &columns, &rows);
        std::unique_ptr<unsigned short[]> ownedColumns(columns), ownedRows(rows);
        for (unsigned short i = 0; i < count; ++i)
            torn += (ownedColumns[i] != count || ownedRows[i] != count) ? 1 : 0;
    }
    writer.join();
    EXPECT_EQ(0, torn);
}

// A board of two fake cameras whose stored values the cases set and read.
class BoardParametersTest : public testing::Test {
protected:
    BoardParametersTest()
        : cameras{std::make_shared<CFakeCorvexCamera>("p"), std::make_shared<CFakeCorvexCamera>("p")},
          board(L"p", {cameras[0], cameras[1]})
    {
    }
    CCorvexCameraParameters& Camera(int i) { return cameras[i]->GetCameraParameters(); }
    CCorvexBoardParameters& Parameters() { return board.GetBoardParameters(); }

    std::shared_ptr<CFakeCorvexCamera> cameras[2];
    CFakeCorvexBoard board;
};

TEST_F(BoardParametersTest, ExposureIsStoredInSteps)
{
    const struct {
        unsigned short asked, stored;
    } cases[] = {{0, 15}, {4, 15}, {5, 5}, {14, 10}, {15, 15}, {59, 55}, {60, 60}, {1000, 60}};
    for (const auto& c : cases) {
        Parameters().SetExposure(c.asked);
        EXPECT_EQ(c.stored, Camera(0).GetExposureValue()) << c.asked;
        EXPECT_EQ(c.stored, Camera(1).GetExposureValue()) << c.asked;
    }
}

TEST_F(BoardParametersTest, FrameRateIsStoredInSteps)
{
    const struct {
        unsigned short asked;
        unsigned char stored;
    } cases[] = {{0, 60}, {29, 60}, {30, 30}, {39, 30}, {45, 40}, {59, 50}, {60, 60}, {300, 60}};
    for (const auto& c : cases) {
        Parameters().SetFrameRate(c.asked);
        EXPECT_EQ(c.stored, Camera(0).GetFrameRate()) << c.asked;
        EXPECT_EQ(c.stored, Camera(1).GetFrameRate()) << c.asked;
    }
}

TEST_F(BoardParametersTest, GettersStepTheSmallerCamerasValue)
{
    const struct {
        unsigned short first, second, expected;
    } exposures[] = {{20, 35, 20}, {35, 20, 20}, {300, 400, 40}, {3, 60, 15}};
    for (const auto& c : exposures) {
        Camera(0).SetExposureValue(c.first);
        Camera(1).SetExposureValue(c.second);
        EXPECT_EQ(c.expected, Parameters().GetExposure()) << c.first << "," << c.second;
    }

    Camera(0).SetFrameRate(30);
    Camera(1).SetFrameRate(60);
    EXPECT_EQ(30, Parameters().GetFrameRate());
    Camera(0).SetFrameRate(25);
    EXPECT_EQ(60, Parameters().GetFrameRate());

    const struct {
        unsigned char first, second;
        CCorvexBoardParameters::VIDEO_SUBTYPE expected;
    } subtypes[] = {{1, 0, CCorvexBoardParameters::VIDEO_SUBTYPE_YUY2},
                    {1, 1, CCorvexBoardParameters::VIDEO_SUBTYPE_MJPG},
                    {2, 2, CCorvexBoardParameters::VIDEO_SUBTYPE_YUY2},
                    {1, 2, CCorvexBoardParameters::VIDEO_SUBTYPE_MJPG}};
    for (const auto& c : subtypes) {
        Camera(0).SetVideoSubtype(c.first);
        Camera(1).SetVideoSubtype(c.second);
        EXPECT_EQ(c.expected, Parameters().GetVideoSubtype()) << int(c.first) << "," << int(c.second);
    }
}

TEST_F(BoardParametersTest, SubtypeAndGainReachBothCameras)
{
    Parameters().SetVideoSubtype(CCorvexBoardParameters::VIDEO_SUBTYPE_MJPG);
    EXPECT_EQ(1, Camera(0).GetVideoSubtype());
    EXPECT_EQ(1, Camera(1).GetVideoSubtype());

    Parameters().SetGain(10);
    EXPECT_EQ(64, Camera(0).GetGainValue());
    EXPECT_EQ(64, Camera(1).GetGainValue());
    Camera(1).SetGainValue(3);
    EXPECT_EQ(64, Parameters().GetGain());
}

TEST_F(BoardParametersTest, MissingCameraChangesNothingAndGettersGiveDefaults)
{
    Camera(0).SetExposureValue(40);
    Camera(0).SetFrameRate(30);
    Camera(0).SetVideoSubtype(1);
    Camera(1).SetExposureValue(40);
    Camera(1).SetFrameRate(30);
    Camera(1).SetVideoSubtype(1);
    board.RemoveCamera(1);

    Parameters().SetExposure(30);
    Parameters().SetFrameRate(50);
    Parameters().SetVideoSubtype(CCorvexBoardParameters::VIDEO_SUBTYPE_YUY2);
    Parameters().SetGain(1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(40, Camera(i).GetExposureValue());
        EXPECT_EQ(30, Camera(i).GetFrameRate());
        EXPECT_EQ(1, Camera(i).GetVideoSubtype());
        EXPECT_EQ(0, Camera(i).GetGainValue());
    }
    EXPECT_EQ(15, Parameters().GetExposure());
    EXPECT_EQ(60, Parameters().GetFrameRate());
    EXPECT_EQ(64, Parameters().GetGain());
    EXPECT_EQ(CCorvexBoardParameters::VIDEO_SUBTYPE_YUY2, Parameters().GetVideoSubtype());
}

}  // namespace
