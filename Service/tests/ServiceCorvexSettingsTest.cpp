// A camera board brought on line by the router: its engine reads the calibration type and the
// difference threshold from the board's own record while the port opens, without waiting on a
// lock the open holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CCorvexCameraParameterCodec.h"
#include "CCorvexManager.h"
#include "CFakeCameraNodes.h"
#include "CFakeCameraPair.h"
#include "COutputStream.h"
#include "CServiceCorvexSettings.h"
#include "CThreadedVirtualCorvexPort.h"
#include "CZENTABoard.h"
#include "CZBConnection.h"
#include "DeviceTree.h"
#include "Eventually.h"
#include "LogRecorder.h"

namespace boardtest {
namespace {

const wchar_t kCameraBoard[] = L"0B8C_B000_SCS0";  // the id the sysfs tree gives, in other case

// A camera record: lens values always, the calibration matrix and bezel points when calibrated.
std::vector<uint8_t> CameraRecord(unsigned char id, bool calibrated)
{
    CCorvexCameraParameters p;
    p.SetCameraID(id);
    p.SetLensParameters(300, 1, 320, 1, 0.01f, 0.001f, 0.0001f);
    if (calibrated) {
        const float matrix[6] = {1, 2, 3, 4, 5, 6};
        p.SetCalibrationMatrix(matrix);
        const unsigned short columns[3] = {20, 320, 620}, rows[3] = {200, 230, 260};
        p.SetBezelPoints(3, columns, rows);
        p.SetStartRow(190);
    }
    CMemoryBufferOutputStream out;
    EXPECT_EQ(S_OK, CCorvexCameraParameterCodec::Encode(&out, &p, 255));
    return std::vector<uint8_t>(out.Data(), out.Data() + out.GetSize());
}

class ServiceCorvexSettingsTest : public BoardRecordsTest {
protected:
    void SetUp() override { CThreadedVirtualCorvexPort::m_staticCorvexManager.SetSettingsReader(&reader); }
    void TearDown() override
    {
        BoardRecordsTest::TearDown();
        CThreadedVirtualCorvexPort::m_staticCorvexManager.SetSettingsReader(nullptr);
    }

    // Two fake cameras of one hub whose flash holds the records.
    void AddCameras(bool calibrated)
    {
        AddFakeCameraPair(sysfs, nodes, "scs", 2048,
                          [calibrated](unsigned char camera) { return CameraRecord(camera, calibrated); });
    }
    // The camera board's record with its settings, and another board's with other values.
    int AddRecords(int calibrationType, int threshold)
    {
        const int other = AddBoard(L"/dev/ttyS9");
        Settings().SetBoardCorvexCalibrationType(other, 1 - calibrationType);
        Settings().SetBoardCorvexUmbrelThreshold(other, 55);
        const int board = AddBoard(new CZBConnection(ConnectionInfo(kCameraBoard, ZB_PORT_CAMERA)));
        Settings().SetBoardCorvexCalibrationType(board, calibrationType);
        Settings().SetBoardCorvexUmbrelThreshold(board, threshold);
        return board;
    }
    bool Opened(int board)
    {
        return zbtest::Eventually(
            [&] {
                const BOARD_STATUS status = Settings().GetBoardStatus(board);
                return status == BOARD_STATUS_ANALYSING_DATA || status == BOARD_STATUS_OPEN;
            },
            20000);
    }

    CServiceCorvexSettings reader{Settings()};
    zbtest::CDeviceTree tree;
    CFakeCameraSysfs sysfs{tree};
    CFakeV4L2Device nodes;
};

TEST_F(ServiceCorvexSettingsTest, ACalibratedBoardOpensWithItsOwnThreshold)
{
    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    AddCameras(true);
    const int board = AddRecords(0, 25);
    Router().BringBoardOnline(board);
    ASSERT_TRUE(Opened(board)) << "status " << Settings().GetBoardStatus(board);
    EXPECT_TRUE(log.Contains(L"Threshold: 25"));
    EXPECT_FALSE(log.Contains(L"Threshold: 55")) << "another board's setting";
    EXPECT_FALSE(log.Contains(L"Veraze Algorithm:Standard")) << "the calibration type is for full images only";
}

TEST_F(ServiceCorvexSettingsTest, ABoardWithoutCalibrationOpensWithItsOwnCalibrationType)
{
    const struct {
        int calibrationType;
        int threshold;
        const wchar_t* algorithm;
        const wchar_t* thresholdLine;
    } cases[] = {{1, 60, L"Veraze Algorithm:Advanced", L"Threshold: 60"},
                 {0, 61, L"Veraze Algorithm:Standard", L"Threshold: 40"}};
    AddCameras(false);
    for (const auto& c : cases) {
        zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
        const int board = AddRecords(c.calibrationType, c.threshold);
        Router().BringBoardOnline(board);
        ASSERT_TRUE(Opened(board)) << "status " << Settings().GetBoardStatus(board);
        EXPECT_TRUE(log.Contains(c.algorithm)) << c.calibrationType;
        EXPECT_TRUE(log.Contains(c.thresholdLine)) << c.calibrationType;
        ResetBoards();
    }
}

TEST_F(ServiceCorvexSettingsTest, AnotherCurrentBoardLendsTheCameraBoardNoSettings)
{
    AddCameras(false);
    // A serial board that is on line first stays the router's current board.
    const int current = AddBoard(L"/dev/ttyZB-current-missing");
    Settings().SetBoardCorvexCalibrationType(current, 0);
    Settings().SetBoardCorvexUmbrelThreshold(current, 57);
    Router().BringBoardOnline(current);
    CZENTABoard* currentObject = Settings().GetBoardCZENTABoardPtr(current);
    ASSERT_NE(nullptr, currentObject);
    ASSERT_EQ(currentObject, Router().FindCurrentBoard());

    zbtest::CLogRecorder log(*CCorvexManager::GetLogProducer());
    const int board = AddRecords(1, 25);
    Router().BringBoardOnline(board);
    ASSERT_TRUE(Opened(board)) << "status " << Settings().GetBoardStatus(board);
    EXPECT_EQ(currentObject, Router().FindCurrentBoard()) << "the camera board did not become current";
    EXPECT_TRUE(log.Contains(L"Veraze Algorithm:Advanced")) << "the camera board's own calibration type";
    EXPECT_TRUE(log.Contains(L"Threshold: 25")) << "the camera board's own threshold";
    EXPECT_FALSE(log.Contains(L"Threshold: 57")) << "the current board's setting";
    EXPECT_FALSE(log.Contains(L"Veraze Algorithm:Standard"));
}

TEST_F(ServiceCorvexSettingsTest, ABoardWithoutRecordReadsZero)
{
    EXPECT_EQ(0, reader.GetBoardIntSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE, CAtlString(L"nowhere")));
    AddRecords(1, 33);
    EXPECT_EQ(1, reader.GetBoardIntSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE,
                                           CAtlString(L"0b8c_b000_scs0")));
    EXPECT_EQ(33, reader.GetBoardIntSetting(ICorvexSettingsReader::SETTING_DIFFERENCE_THRESHOLD,
                                            CAtlString(kCameraBoard)));
}

TEST_F(ServiceCorvexSettingsTest, ABoardOnceOnTheSamePortLendsNoSettings)
{
    // Two camera boards of their own serial numbers, one after the other on one port.
    const int gone = Settings().FoundZENTABoard(kCameraBoard, true, false, true, kCameraBoard, BOARD_STATUS_CLOSED,
                                                0x100, 0xB000, CAtlString(L"serial-gone"), ZB_FAMILY_CAMERA);
    Settings().SetBoardStatus(gone, BOARD_STATUS_DEVICE_NOT_PRESENT);
    Settings().SetBoardCorvexCalibrationType(gone, 1);
    Settings().SetBoardCorvexUmbrelThreshold(gone, 55);
    const int here = Settings().FoundZENTABoard(kCameraBoard, true, false, true, kCameraBoard, BOARD_STATUS_CLOSED,
                                                0x100, 0xB000, CAtlString(L"serial-here"), ZB_FAMILY_CAMERA);
    ASSERT_GT(here, gone) << "a record of its own";
    Settings().SetBoardCorvexCalibrationType(here, 0);
    Settings().SetBoardCorvexUmbrelThreshold(here, 25);
    EXPECT_EQ(25, reader.GetBoardIntSetting(ICorvexSettingsReader::SETTING_DIFFERENCE_THRESHOLD, CAtlString(kCameraBoard)));
    EXPECT_EQ(0, reader.GetBoardIntSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE, CAtlString(kCameraBoard)));

    // With neither present the first record still answers.
    Settings().SetBoardStatus(here, BOARD_STATUS_DEVICE_NOT_PRESENT);
    EXPECT_EQ(55, reader.GetBoardIntSetting(ICorvexSettingsReader::SETTING_DIFFERENCE_THRESHOLD, CAtlString(kCameraBoard)));
}

}  // namespace
}  // namespace boardtest
