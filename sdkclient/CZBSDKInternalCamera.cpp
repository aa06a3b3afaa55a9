// Camera-board, firmware and calibration requests of the client core; the answers come back as
// events.

#include <cstring>
#include <vector>

#include "C2i1bStringMessage.h"
#include "CEdgeOrientPtsMessage.h"
#include "CFloatArrayMessage.h"
#include "CLongMessage.h"
#include "CVariableData.h"
#include "CZBSDKInternal.h"
#include "CZBSDKInternalForms.h"
#include "ZBSDKMessageIds.h"

namespace {

constexpr unsigned char kKavioModel = 139;
constexpr unsigned char kHalcyraModel = 142;

// A count of width x height elements, 0 for a negative side.
size_t Elements(int width, int height)
{
    return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
}

}  // namespace

#define ZBSDK_BOARD_REQUEST(Name, id)                                                                                  \
    int CZBSDKInternal::Name(int board)                                                                                \
    {                                                                                                                  \
        return SendInts(id, {board});                                                                                  \
    }
ZBSDK_BOARD_REQUEST(KavioGetCameraSettings, ZBSDKMsg::KAVIO_GET_CAMERA_SETTINGS)
ZBSDK_BOARD_REQUEST(DoPnPEnumeration, ZBSDKMsg::DO_PNP_ENUMERATION)
ZBSDK_BOARD_REQUEST(ReportDIPSwitches, ZBSDKMsg::REPORT_DIP_SWITCHES)
ZBSDK_BOARD_REQUEST(GetKavio3CameraSupportMode, ZBSDKMsg::GET_KAVIO_3_CAMERA_SUPPORT_MODE)
ZBSDK_BOARD_REQUEST(KavioRequestNumberAliveCameras, ZBSDKMsg::KAVIO_REQUEST_ALIVE_CAMERAS)
ZBSDK_BOARD_REQUEST(KavioGetCalibrationData, ZBSDKMsg::KAVIO_GET_CALIBRATION_DATA)
ZBSDK_BOARD_REQUEST(KavioGetFwUpgradeInfo, ZBSDKMsg::KAVIO_GET_FW_UPGRADE_INFO)
ZBSDK_BOARD_REQUEST(RequestCameraRawData, ZBSDKMsg::REQUEST_CAMERA_RAW_DATA)
ZBSDK_BOARD_REQUEST(StopCameraRawData, ZBSDKMsg::STOP_CAMERA_RAW_DATA)
ZBSDK_BOARD_REQUEST(GoBackOnePointInCameraCalibration, ZBSDKMsg::CAMERA_CALIBRATION_BACK_ONE_POINT)
ZBSDK_BOARD_REQUEST(GetBellagonBatteryStatus, ZBSDKMsg::GET_BELLAGON_BATTERY_STATUS)
ZBSDK_BOARD_REQUEST(StartFPCalibration, ZBSDKMsg::START_FP_CALIBRATION)
ZBSDK_BOARD_REQUEST(CancelFPCalibration, ZBSDKMsg::CANCEL_FP_CALIBRATION)
ZBSDK_BOARD_REQUEST(QueryFPCalibrationStatus, ZBSDKMsg::QUERY_FP_CALIBRATION_STATUS)
ZBSDK_BOARD_REQUEST(QueryFPCalibrationPoints, ZBSDKMsg::QUERY_FP_CALIBRATION_POINTS)
#undef ZBSDK_BOARD_REQUEST

// One int32 as a CLongMessage: the same bytes.
#define ZBSDK_LONG_REQUEST(Name, id)                                                                                   \
    int CZBSDKInternal::Name(int board)                                                                                \
    {                                                                                                                  \
        CSmartPointer<MessageIntf> message;                                                                            \
        CLongMessage::Create(&message, id, board);                                                                     \
        return SendAsync(message);                                                                                     \
    }
ZBSDK_LONG_REQUEST(KavioStartTrackerMode, ZBSDKMsg::KAVIO_START_TRACKER_MODE)
ZBSDK_LONG_REQUEST(KavioStopTrackerMode, ZBSDKMsg::KAVIO_STOP_TRACKER_MODE)
ZBSDK_LONG_REQUEST(KavioCameraViewDone, ZBSDKMsg::KAVIO_CAMERA_VIEW_DONE)
ZBSDK_LONG_REQUEST(KavioStartFlashWizard, ZBSDKMsg::KAVIO_START_FLASH_WIZARD)
ZBSDK_LONG_REQUEST(KavioStopFlashWizard, ZBSDKMsg::KAVIO_STOP_FLASH_WIZARD)
ZBSDK_LONG_REQUEST(KavioLaunchedFlashWizard, ZBSDKMsg::KAVIO_LAUNCHED_FLASH_WIZARD)
ZBSDK_LONG_REQUEST(KavioStartFlashApp, ZBSDKMsg::KAVIO_START_FLASH_APP)
ZBSDK_LONG_REQUEST(KavioStopFlashApp, ZBSDKMsg::KAVIO_STOP_FLASH_APP)
#undef ZBSDK_LONG_REQUEST

#define ZBSDK_TARGET_REQUEST(Name, id)                                                                                 \
    int CZBSDKInternal::Name(int board, KAVIO_TARGET target)                                                           \
    {                                                                                                                  \
        return SendInts(id, {board, static_cast<int>(target)});                                                        \
    }
ZBSDK_TARGET_REQUEST(KavioCameraView, ZBSDKMsg::KAVIO_CAMERA_VIEW_REQUEST)
ZBSDK_TARGET_REQUEST(KavioGetCamSerialNum, ZBSDKMsg::KAVIO_GET_SERIAL_NUMBERS)
ZBSDK_TARGET_REQUEST(KavioGetFwVersions, ZBSDKMsg::KAVIO_GET_FW_VERSIONS)
ZBSDK_TARGET_REQUEST(KavioGetFwChecksums, ZBSDKMsg::KAVIO_GET_FW_CHECKSUMS)
#undef ZBSDK_TARGET_REQUEST

int CZBSDKInternal::KavioSendRawCmd(int board, int b1, int b2, int b3, int b4)
{
    return SendInts(ZBSDKMsg::KAVIO_RAW_COMMAND, {board, b1 & 0xFF, b2 & 0xFF, b3 & 0xFF, b4 & 0xFF});
}

int CZBSDKInternal::SetKavio3CameraSupportMode(int board, bool on)
{
    return SendInts(ZBSDKMsg::SET_KAVIO_3_CAMERA_SUPPORT_MODE, {board, on ? 1 : 0});
}

int CZBSDKInternal::SetKavioSystemType(int board, int type)
{
    return SendInts(ZBSDKMsg::SET_KAVIO_SYSTEM_TYPE, {board, type});
}

int CZBSDKInternal::GetKavioSystemType(int board, int& type)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    const CVariableData arguments(1, CVariableData::DATA_TYPE_INT32, board);
    return AskList(ZBSDKMsg::GET_KAVIO_SYSTEM_TYPE, &arguments, [&](CVariableData& reply) {
        uint32_t value = 0;
        if (reply.GetData(1, CVariableData::DATA_TYPE_INT32, &value))
            type = static_cast<int>(value);
        return true;
    });
}

int CZBSDKInternal::KavioFWFlashW(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure,
                                  const wchar_t* path)
{
    CSmartPointer<MessageIntf> message;
    C2i1bStringMessage::CreateW(&message, ZBSDKMsg::KAVIO_FW_FLASH, board, static_cast<int>(target),
                                static_cast<int>(sector), procedure, path);
    return SendAsync(message);
}

int CZBSDKInternal::KavioFWFlashA(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure,
                                  const char* path)
{
    const CZBSDKStringT<wchar_t> wide(WideText(path));
    if (!wide.m_pszString)
        return RESULT_BAD_ARGUMENT;
    return KavioFWFlashW(board, target, sector, procedure, wide);
}

int CZBSDKInternal::CheckForFWUpdates(int board, int kind)
{
    return SendInts(ZBSDKMsg::CHECK_FOR_FW_UPDATES, {board, kind});
}

int CZBSDKInternal::DeviceCheckUpgrade(int board, int address)
{
    return SendInts(ZBSDKMsg::DEVICE_CHECK_UPGRADE, {board, address});
}

int CZBSDKInternal::DeviceStartFlashApp(int board, int address)
{
    return SendInts(ZBSDKMsg::DEVICE_START_FLASH_APP, {board, address});
}

int CZBSDKInternal::BeginCameraEnumeration(int board, int cameras)
{
    return SendInts(ZBSDKMsg::BEGIN_CAMERA_ENUMERATION, {board, cameras});
}

int CZBSDKInternal::SetEdgeOrientPoints(int board, CEdgeOrientPoints& points)
{
    CSmartPointer<MessageIntf> message;
    CEdgeOrientPtsMessage::Create(&message, ZBSDKMsg::SET_EDGE_ORIENT_POINTS, board, &points);
    return SendAsync(message);
}

int CZBSDKInternal::SetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height,
                                                             const _ZBSDK_SENSOR_COLUMNS* columns)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    const size_t count = columns ? Elements(width, height) : 0;
    std::vector<float> values{static_cast<float>(board), static_cast<float>(camera), static_cast<float>(width),
                              static_cast<float>(height)};
    for (size_t at = 0; at < count; ++at) {
        values.push_back(columns[at].first);
        values.push_back(columns[at].second);
    }
    CSmartPointer<MessageIntf> message;
    CFloatArrayMessage::Create(&message, ZBSDKMsg::SET_BELLAGON_CAMERA_REGISTRATION, values.data(),
                               static_cast<int>(values.size()));
    return SendAsync(message);
}

int CZBSDKInternal::SetBoardBellagonCalibrationPoints(int board, int width, int height, const _ZBSDK_FPOINT* points)
{
    if (!IsConnected())
        return RESULT_NOT_CONNECTED;
    const size_t count = points ? Elements(width, height) : 0;
    std::vector<float> values{static_cast<float>(board), static_cast<float>(width), static_cast<float>(height)};
    for (size_t at = 0; at < count; ++at) {
        values.push_back(points[at].x);
        values.push_back(points[at].y);
    }
    CSmartPointer<MessageIntf> message;
    CFloatArrayMessage::Create(&message, ZBSDKMsg::SET_BELLAGON_CALIBRATION_POINTS, values.data(),
                               static_cast<int>(values.size()));
    return SendAsync(message);
}

bool CZBSDKInternal::IsBoardKavio(int board)
{
    return FindZBSDKBoardSettings(board).modelNumber == kKavioModel;
}

bool CZBSDKInternal::IsBoardHalcyra(int board)
{
    return FindZBSDKBoardSettings(board).modelNumber == kHalcyraModel;
}
