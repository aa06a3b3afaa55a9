// Calibration requests: the camera calibration of camera boards, edge orientation points, the
// multi-touch camera family's pen batteries, registration vectors and calibration points, and the
// calibration of touch frames.
#include <cstring>
#include <optional>

#include "CBoardZBSDKServer.h"
#include "BoardModels.h"
#include "CBoardZBSDKServerDevices.h"
#include "CSdkDelayedWork.h"
#include "ServiceLog.h"
#include "SettingsStore.h"

using sdkdevices::Checks;
using sdkdevices::WithBoard;
using sdkdevices::kWithinCount;

namespace {
constexpr int kPens = 4;
// The board router's setting id of the edge orientation points.
constexpr int kEdgeOrientPointsSetting = 54;
const Checks kCountAndIdleWizard{true, true};

// Models whose camera calibration runs over serial protocol 2.
bool CalibratesOverProtocol2(unsigned char model)
{
    return model == kPenDisplayCameraModel || sdkdevices::IsMultiTouchCameraModel(model) ||
           sdkdevices::IsLargeCameraModel(model);
}

bool IsTouchFrame(unsigned char model)
{
    return model == kTouchFrameModel || model == kTouchOverlayModel;
}

// Whether every point of the edge group lies within the range of a coordinate (no NaN).
bool EdgePointsUsable(const CEdgeOrientPoints::PointSet& set)
{
    for (int column = 0; column < set.m_columnCount; ++column)
        for (int row = 0; row < 2; ++row) {
            const float value = set.m_ppRows[row][column];
            if (!(value > -2147483648.0f && value < 2147483648.0f))
                return false;
        }
    return true;
}

// The columns of one edge group as points (row 0 x, row 1 y, truncated toward zero).
void EdgePoints(const CEdgeOrientPoints::PointSet& set, CAtlArray<tagPOINT>& out)
{
    for (int column = 0; column < set.m_columnCount; ++column) {
        tagPOINT point;
        point.x = static_cast<long>(set.m_ppRows[0][column]);
        point.y = static_cast<long>(set.m_ppRows[1][column]);
        out.Add(point);
    }
}

// The touch-frame request's trace line, then the analyser's operation on a touch frame.
template <class Operation>
void TouchFrameRequest(int board, const wchar_t* name, Operation operation)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK %s - Board %d", name, board);
    WithBoard(board, Checks{}, [&](CZENTABoard& object) {
        if (IsTouchFrame(object.GetModelNumber()))
            operation(object);
    });
}
}  // namespace

void CBoardZBSDKServer::OnRequestCameraRawData(int board)
{
    std::optional<unsigned> start;
    WithBoard(board, kCountAndIdleWizard, [&](CZENTABoard& object) {
        if (CalibratesOverProtocol2(object.GetModelNumber()))
            start = object.BeginCalibrate();
        else
            object.SendQueryArbxRawDataRequest();
    });
    if (!start)
        return;
    // Raw reporting once the controller has settled, off this thread: the board is looked up again
    // then, and a start stopped meanwhile is left alone.
    m_delayedWork->Post(CZENTABoard::kCalibrateRawReportingDelayMs, [board, start = *start] {
        WithBoard(board, kCountAndIdleWizard, [&](CZENTABoard& object) {
            if (CalibratesOverProtocol2(object.GetModelNumber()))
                object.ResumeCalibrate(start);
        });
    });
}

void CBoardZBSDKServer::OnStopCameraRawData(int board)
{
    WithBoard(board, kCountAndIdleWizard, [](CZENTABoard& object) {
        if (CalibratesOverProtocol2(object.GetModelNumber()))
            object.StopCalibrate();
        else
            object.SendQueryArbxStopOrientationProcess();
    });
}

void CBoardZBSDKServer::OnGoBackOnePtInCalibration(int board)
{
    WithBoard(board, kCountAndIdleWizard, [](CZENTABoard& object) {
        const unsigned char model = object.GetModelNumber();
        // The multi-touch camera family takes the camera bar's command.
        if (model == kPenDisplayCameraModel || sdkdevices::IsLargeCameraModel(model))
            object.BackOnePointCalibrate();
        else
            object.SendQueryArbxGoBackOnePoint();
    });
}

void CBoardZBSDKServer::OnBeginCameraEnumeration(int board, int cameras)
{
    WithBoard(board, kCountAndIdleWizard, [&](CZENTABoard& object) { object.BeginCameraEnumeration(cameras); });
}

void CBoardZBSDKServer::OnSetEdgeOrientPoints(int board, CEdgeOrientPoints& points)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (board < 1 || board > settings.GetBoardCount())
        return;
    for (const CEdgeOrientPoints::PointSet& set : points.m_sets)
        if (!EdgePointsUsable(set)) {
            ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK edge orientation points refused (board %d): a point is not a coordinate",
                       board);
            return;
        }
    CAtlArray<tagPOINT> left, bottom, right, top;
    EdgePoints(points.m_sets[CEdgeOrientPoints::LEFT_EDGE], left);
    EdgePoints(points.m_sets[CEdgeOrientPoints::BOTTOM_EDGE], bottom);
    EdgePoints(points.m_sets[CEdgeOrientPoints::RIGHT_EDGE], right);
    EdgePoints(points.m_sets[CEdgeOrientPoints::TOP_EDGE], top);
    settings.SetBoardEdgeOrientPoints(board, left, bottom, right, top);
    settings.SaveBoardEdgeOrientPoints(board);
    settings.SetBoardEdgeOrientUSBSerialNumber(board, settings.GetBoardUSBSerialNumber(board));
    settings.SaveBoardEdgeOrientUSBSerialNumber(board);
    theApp_G.m_boardRouter.HandleSettingChange(board, kEdgeOrientPointsSetting, false);
}

void CBoardZBSDKServer::OnGetBellagonBatteryStatus(int clientId, int board)
{
    int status[kPens] = {};
    bool member = false;
    WithBoard(board, kWithinCount, [&](CZENTABoard& object) {
        member = sdkdevices::IsMultiTouchCameraModel(object.GetModelNumber());
        for (int pen = 0; member && pen < kPens; ++pen)
            status[pen] = object.GetBellagonBatteryStatus(pen);
    });
    // Sent once the board lock is let go.
    if (!member)
        return;
    for (int pen = 0; pen < kPens; ++pen)
        SendBellagonBatteryStatus(clientId, board, pen, status[pen]);
}

void CBoardZBSDKServer::OnSetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height,
                                                                   const float* columns)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK Set board bellagon camera registraton vector.  (brd %d, cam %d, w %d, h %d).",
               board, camera, width, height);
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    SettingsBatch batch;  // the settings file is written once the board-object lock is let go
    WithBoard(board, kWithinCount, [&](CZENTABoard& object) {
        int storedWidth = 0, storedHeight = 0;
        CAtlArray<CAtlArray<_SENSOR_COLUMNS>> vectors;
        settings.GetBoardBellagonCameraRegistrationVector(board, storedWidth, storedHeight, vectors);
        const int cameras = static_cast<int>(vectors.GetCount());
        if (camera < 0 || camera > cameras) {
            ZBDEBUGLOG(ZBLOG_SDK,
                       L"ZBSDK Set board bellagon camera registraton vector failed.  Camera number is out of range "
                       L"(range %d).",
                       cameras);
            return;
        }
        if (storedWidth != width || storedHeight != height) {
            if (camera != 0) {
                ZBDEBUGLOG(ZBLOG_SDK,
                           L"ZBSDK Set board bellagon camera registraton vector failed.  Camera width and height have "
                           L"changed after cam 0 (cur w %d, cur h %d).",
                           storedWidth, storedHeight);
                return;
            }
            vectors.RemoveAll();
        }
        if (camera == static_cast<int>(vectors.GetCount()))
            vectors.Add();
        const unsigned count = static_cast<unsigned>(width) * static_cast<unsigned>(height);
        CAtlArray<_SENSOR_COLUMNS>& target = vectors[static_cast<unsigned>(camera)];
        target.SetCount(count);
        for (unsigned i = 0; i < count; ++i)
            std::memcpy(&target[i], columns + 2 * i, sizeof(_SENSOR_COLUMNS));
        settings.SetBoardBellagonCameraRegistrationVector(board, width, height, vectors);
        settings.SaveBoardBellagonCameraRegistrationVector(board);
        if (sdkdevices::IsMultiTouchCameraModel(object.GetModelNumber()))
            object.SetMultiTouchCameraRegistrationVectorFromSettings();
    });
}

void CBoardZBSDKServer::OnSetBoardBellagonCalibrationPoints(int board, int width, int height, const float* points)
{
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK Set board bellagon calibration points.  (brd %d, w %d, h %d).", board, width,
               height);
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    SettingsBatch batch;  // the settings file is written once the board-object lock is let go
    WithBoard(board, kWithinCount, [&](CZENTABoard& object) {
        const unsigned count = static_cast<unsigned>(width) * static_cast<unsigned>(height);
        CAtlArray<_FPOINT> list;
        list.SetCount(count);
        for (unsigned i = 0; i < count; ++i)
            list[i] = _FPOINT{points[2 * i], points[2 * i + 1]};
        settings.SetBoardBellagonCalibrationPoints(board, width, height, list);
        settings.SaveBoardBellagonCalibrationPoints(board);
        if (sdkdevices::IsMultiTouchCameraModel(object.GetModelNumber()))
            object.SetMultiTouchDisplayRegistrationVectorFromSettings();
    });
}

void CBoardZBSDKServer::OnFPStartCalibration(int board)
{
    TouchFrameRequest(board, L"OnFPStartCalibration", [](CZENTABoard& frame) { frame.StartFPCalibration(); });
}

void CBoardZBSDKServer::OnFPCancelCalibration(int board)
{
    TouchFrameRequest(board, L"OnFPCancelCalibration", [](CZENTABoard& frame) { frame.CancelFPCalibration(); });
}

void CBoardZBSDKServer::OnFPQueryCalibrationStatus(int board)
{
    TouchFrameRequest(board, L"OnQueryCalibrationStatus",
                      [](CZENTABoard& frame) { frame.QueryFPCalibrationStatus(); });
}

void CBoardZBSDKServer::OnFPQueryCalibrationPoints(int board)
{
    TouchFrameRequest(board, L"OnQueryCalibrationPoints",
                      [](CZENTABoard& frame) { frame.QueryFPCalibrationPoints(); });
}
