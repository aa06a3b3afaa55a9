// The event writers of the SDK server.
#include "C2IBufMessage.h"
#include "C2IntMessage.h"
#include "C3IntMessage.h"
#include "C5DMessage.h"
#include "CBooleanMessage.h"
#include "CEmptyMessage.h"
#include "CIntMessage.h"
#include "CVariableIntMessage.h"
#include "CZBSDKServer.h"
#include "CZBSDKServerMessages.h"
#include "ZBSDKCatalogue.h"

namespace {

using ZBSDKCatalogue::Id;
using ZBSDKServerMessages::Made;
using ZBSDKServerMessages::TypedList;
using ZBSDKServerMessages::Word;

constexpr int kXY = Id(5);
constexpr int kButton = Id(7);
constexpr int kXYNonProjected = Id(8);
constexpr int kKavioTrackingData = Id(52);
constexpr int kKavioRawWidthHeight = Id(53);
constexpr int kKavioAspectDelta = Id(54);
constexpr int kKavioFlashCompleted = Id(56);
constexpr int kKavioFlashTotal = Id(57);
constexpr int kKavioFlashResult = Id(58);
constexpr int kKavioFlashDeviceInProgress = Id(61);
constexpr int kKavioFlashWizardResult = Id(62);
constexpr int kArbxRowDelay = Id(67);
constexpr int kArbxFrameDelay = Id(68);
constexpr int kArbxAtoDGain = Id(71);
constexpr int kArbxIntegration = Id(72);
constexpr int kErrorLogChange = Id(74);
constexpr int kKavioFwVersions = Id(78);
constexpr int kKavioFwChecksums = Id(80);
constexpr int kKavioFwUpgradeInfo = Id(82);
constexpr int kQBarFwVersions = Id(84);
constexpr int kQBarFwChecksums = Id(86);
constexpr int kXYRaw = Id(88);
constexpr int kCalibGotoNextPt = Id(99);
constexpr int kCameraEnumerationState = Id(102);
constexpr int k3CameraSupportMode = Id(107);
constexpr int kXYWithWindow = Id(113);
constexpr int kAllCamsAlive = Id(118);
constexpr int kMultiPointerMode = Id(124);
constexpr int kQBarPresent = Id(126);
constexpr int kQBarCheckUpgrade = Id(127);
constexpr int kQBarFlashPercentage = Id(130);
constexpr int kQBarFlashStep = Id(131);
constexpr int kQBarFlashError = Id(132);
constexpr int kDeviceCheckUpgrade = Id(133);
constexpr int kDeviceFlashPercentage = Id(135);
constexpr int kDeviceFlashStep = Id(136);
constexpr int kDeviceFlashError = Id(137);
constexpr int kBoardTest = Id(138);
constexpr int kMouseStateChange = Id(155);
constexpr int kRawData = Id(157);
constexpr int kBatteryState = Id(158);
constexpr int kStylusTipState = Id(162);
constexpr int kRightClickBubble = Id(178);
constexpr int kFulcraState = Id(221);
constexpr int kQBarButtonEvent = Id(238);
constexpr int kBoardMute = Id(251);
constexpr int kPenTrayExists = Id(256);
constexpr int kHardwareParameter = Id(259);
constexpr int kBubbleNotification = Id(264);
constexpr int kQBarQueryResult = Id(267);
constexpr int kBellagonBatteryStatus = Id(274);
constexpr int kGestureEvent = Id(291);
constexpr int kBoardCapabilities = Id(297);
constexpr int kFPCalibrationStarted = Id(304);
constexpr int kFPCalibrationCanceled = Id(305);
constexpr int kFPCalibrationFinished = Id(306);
constexpr int kFPCalibrationStatus = Id(307);
constexpr int kFPCalibrationPoint = Id(308);
constexpr int kCalibrateTargetColorChange = Id(309);
constexpr int kIntHardwareParameter = Id(310);
constexpr int kCalibError = Id(312);
constexpr int kProximityStateChange = Id(319);
constexpr int kGestureEventEx = Id(320);
constexpr int kWindowState = Id(327);
constexpr int kVolume = Id(331);
constexpr int kWriterMute = Id(332);

CSmartPointer<MessageIntf> Contact(int id, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state)
{
    return Made(new CVariableIntMessage(id, 5, x, y, z, pointerId, static_cast<int>(state)));
}

}  // namespace

void CZBSDKServer::SendErrorLogChange(int clientId)
{
    SendToID(Made(new CEmptyMessage(kErrorLogChange)), clientId);
}

void CZBSDKServer::SendErrorLogChange()
{
    BroadCast(Made(new CEmptyMessage(kErrorLogChange)));
}

void CZBSDKServer::SendBoardTestMsg(int code, int value)
{
    BroadCast(Made(new C2IntMessage(kBoardTest, code, value)));
}

void CZBSDKServer::SendOnBoardCapabilities(int clientId, int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    SendToID(Made(new CVariableIntMessage(kBoardCapabilities, 3, board, static_cast<int>(capability), value)), clientId);
}

void CZBSDKServer::SendHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter, double value)
{
    const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(parameter),
                             CVariableData::DATA_TYPE_DOUBLE, value);
    BroadCast(TypedList(kHardwareParameter, list));
}

void CZBSDKServer::SendIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter, unsigned int value)
{
    const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(parameter),
                             CVariableData::DATA_TYPE_INT32, value);
    BroadCast(TypedList(kIntHardwareParameter, list));
}

void CZBSDKServer::SendVolume(int clientId, int board, ZBSDK_VOLUME_DEVICE device, float volume)
{
    const CVariableData list(3, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(device),
                             CVariableData::DATA_TYPE_FLOAT, static_cast<double>(volume));
    SendToID(TypedList(kVolume, list), clientId);
}

void CZBSDKServer::SendMute(int clientId, int board, ZBSDK_MUTE_DEVICE device, bool mute)
{
    SendToID(Made(new CVariableIntMessage(kWriterMute, 3, board, static_cast<int>(device), mute ? 1 : 0)), clientId);
}

void CZBSDKServer::SendBoardMute(int board, bool muted)
{
    BroadCast(Made(new CVariableIntMessage(kBoardMute, 2, board, muted ? 1 : 0)));
}

void CZBSDKServer::SendBatteryStateUpdate(int board, int state)
{
    BroadCast(Made(new C2IntMessage(kBatteryState, board, state)));
}

void CZBSDKServer::SendStylusTipStateUpdate(int board, int state)
{
    BroadCast(Made(new C2IntMessage(kStylusTipState, board, state)));
}

void CZBSDKServer::SendFulcraStateUpdate(int board, int state)
{
    BroadCast(Made(new C2IntMessage(kFulcraState, board, state)));
}

void CZBSDKServer::SendRightClickBubble(int board, int kind)
{
    BroadCast(Made(new CVariableIntMessage(kRightClickBubble, 2, board, kind)));
}

void CZBSDKServer::SendBubbleNotification(int board, ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y)
{
    BroadCast(Made(new CVariableIntMessage(kBubbleNotification, 4, board, static_cast<int>(type), x, y)));
}

void CZBSDKServer::SendFPCalibrationPoint(int board, int count, int number, float x, float y)
{
    const CVariableData list(5, CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(board),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(count),
                             CVariableData::DATA_TYPE_INT32, static_cast<unsigned int>(number),
                             CVariableData::DATA_TYPE_FLOAT, static_cast<double>(x), CVariableData::DATA_TYPE_FLOAT,
                             static_cast<double>(y));
    BroadCast(TypedList(kFPCalibrationPoint, list));
}


void CZBSDKServer::SendWindowState(int clientId, _ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags,
                                   int appId)
{
    SendToID(Made(new CVariableIntMessage(kWindowState, 4, static_cast<int>(state),
                                          static_cast<int>(window.GetWindow()), static_cast<int>(flags), appId)),
             clientId);
}

void CZBSDKServer::SendXY(int clientId, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state)
{
    SendToID(Contact(kXY, x, y, z, pointerId, state), clientId);
}

void CZBSDKServer::SendXY(const std::vector<int>& clientIds, int x, int y, int z, int pointerId,
                          ZBSDK_CONTACT_STATE state)
{
    SendToIDs(Contact(kXY, x, y, z, pointerId, state), clientIds);
}

void CZBSDKServer::SendXYRaw(const std::vector<int>& clientIds, int x, int y, int z, int pointerId,
                             ZBSDK_CONTACT_STATE state)
{
    SendToIDs(Contact(kXYRaw, x, y, z, pointerId, state), clientIds);
}

void CZBSDKServer::SendXY(int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state)
{
    BroadCast(Contact(kXY, x, y, z, pointerId, state));
}

void CZBSDKServer::SendXYNonProjected(int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state)
{
    BroadCast(Contact(kXYNonProjected, x, y, z, pointerId, state));
}

void CZBSDKServer::SendXYNonProjected(int clientId, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state)
{
    SendToID(Contact(kXYNonProjected, x, y, z, pointerId, state), clientId);
}

void CZBSDKServer::SendXYRaw(int clientId, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state)
{
    SendToID(Contact(kXYRaw, x, y, z, pointerId, state), clientId);
}

void CZBSDKServer::SendXYWithWindow(int clientId, CZBSDKWnd& window, int x, int y, int z, int pointerId,
                                    ZBSDK_CONTACT_STATE state)
{
    SendToID(Made(new CVariableIntMessage(kXYWithWindow, 6, x, y, z, pointerId, static_cast<int>(state),
                                          static_cast<int>(window.GetWindow()))),
             clientId);
}

void CZBSDKServer::SendProximityStateChange(int clientId, int board, ZBSDK_PROXIMITY_STATE state)
{
    SendToID(Made(new C2IntMessage(kProximityStateChange, board, static_cast<int>(state))), clientId);
}

void CZBSDKServer::SendGestureEvent(int clientId, ZBSDK_GESTURE_CONTACT_STATE contactState, int board,
                                    CZBSDKWnd& window, ZBSDK_GESTURE_TYPE type, int x, int y, float a, float b)
{
    using VD = CVariableData;
    const VD values(8, VD::DATA_TYPE_INT32, Word(contactState), VD::DATA_TYPE_INT32, Word(board), VD::DATA_TYPE_INT32,
                    static_cast<unsigned int>(window.GetWindow()), VD::DATA_TYPE_INT32, Word(type),
                    VD::DATA_TYPE_INT32, Word(x), VD::DATA_TYPE_INT32, Word(y), VD::DATA_TYPE_FLOAT,
                    static_cast<double>(a), VD::DATA_TYPE_FLOAT, static_cast<double>(b));
    SendToID(TypedList(kGestureEvent, values), clientId);
}

void CZBSDKServer::SendGestureEventEx(int clientId, ZBSDK_GESTURE_CONTACT_STATE contactState, int board,
                                      CZBSDKWnd& window, ZBSDK_GESTURE_TYPE type, int x, int y, float a, float b,
                                      int x2, int y2, int x3, int y3)
{
    using VD = CVariableData;
    const VD values(12, VD::DATA_TYPE_INT32, Word(contactState), VD::DATA_TYPE_INT32, Word(board),
                    VD::DATA_TYPE_INT32, static_cast<unsigned int>(window.GetWindow()), VD::DATA_TYPE_INT32,
                    Word(type), VD::DATA_TYPE_INT32, Word(x), VD::DATA_TYPE_INT32, Word(y), VD::DATA_TYPE_FLOAT,
                    static_cast<double>(a), VD::DATA_TYPE_FLOAT, static_cast<double>(b), VD::DATA_TYPE_INT32,
                    Word(x2), VD::DATA_TYPE_INT32, Word(y2), VD::DATA_TYPE_INT32, Word(x3), VD::DATA_TYPE_INT32,
                    Word(y3));
    SendToID(TypedList(kGestureEventEx, values), clientId);
}

void CZBSDKServer::SendMouseStateChange(ZBSDK_MOUSE_STATE state)
{
    BroadCast(Made(new CIntMessage(kMouseStateChange, static_cast<int>(state))));
}

void CZBSDKServer::SendRawData(int clientId, int board, int message, unsigned char* data, int length)
{
    SendToID(Made(new C2IBufMessage(kRawData, board, message, data, length)), clientId);
}

void CZBSDKServer::SendRawData(int board, int message, unsigned char* data, int length)
{
    BroadCast(Made(new C2IBufMessage(kRawData, board, message, data, length)));
}

void CZBSDKServer::SendButton(int clientId, int board, ZBSDK_BUTTON_ACTION action)
{
    SendToID(Made(new C2IntMessage(kButton, board, static_cast<int>(action))), clientId);
}

void CZBSDKServer::SendButton(int board, ZBSDK_BUTTON_ACTION action)
{
    BroadCast(Made(new C2IntMessage(kButton, board, static_cast<int>(action))));
}

void CZBSDKServer::SendPenTrayExists(int board, bool exists)
{
    BroadCast(Made(new C2IntMessage(kPenTrayExists, board, exists ? 1 : 0)));
}

void CZBSDKServer::SendQBarFwVersions(int board, unsigned char target, int major, int minor)
{
    BroadCast(Made(new CVariableIntMessage(kQBarFwVersions, 4, board, static_cast<int>(target), major, minor)));
}

void CZBSDKServer::SendQBarFwChecksums(int board, unsigned char target, unsigned long checksum)
{
    BroadCast(Made(new C3IntMessage(kQBarFwChecksums, board, static_cast<int>(target), static_cast<int>(checksum))));
}

void CZBSDKServer::SendQBarPresent(int present)
{
    BroadCast(Made(new CIntMessage(kQBarPresent, present)));
}

void CZBSDKServer::SendQBarCheckUpgrade(int result)
{
    BroadCast(Made(new CIntMessage(kQBarCheckUpgrade, result)));
}

void CZBSDKServer::SendQBarFlashPercentage(int percent)
{
    BroadCast(Made(new CIntMessage(kQBarFlashPercentage, percent)));
}

void CZBSDKServer::SendQBarFlashStep(int step)
{
    BroadCast(Made(new CIntMessage(kQBarFlashStep, step)));
}

void CZBSDKServer::SendQBarFlashError(int error)
{
    BroadCast(Made(new CIntMessage(kQBarFlashError, error)));
}

void CZBSDKServer::SendQBarButtonEvent(int clientId, int button)
{
    SendToID(Made(new CIntMessage(kQBarButtonEvent, button)), clientId);
}

void CZBSDKServer::SendQBarQueryResult(int board, _ZBSDK_QBAR_QUERY_RESULT_TYPE type, int value)
{
    BroadCast(Made(new C3IntMessage(kQBarQueryResult, board, static_cast<int>(type), value)));
}

void CZBSDKServer::SendKavioTrackingData(int clientId, int board, unsigned char d1, unsigned char d2,
                                         unsigned char d3)
{
    SendToID(Made(new CVariableIntMessage(kKavioTrackingData, 4, board, int{d1}, int{d2}, int{d3})), clientId);
}

void CZBSDKServer::SendKavioRawWidthHeight(int clientId, int width, int height, int pointerId)
{
    SendToID(Made(new C3IntMessage(kKavioRawWidthHeight, width, height, pointerId)), clientId);
}

void CZBSDKServer::SendKavioAspectRatioAndDeltaAngles(double d1, double d2, double d3, double d4, double d5)
{
    BroadCast(Made(new C5DMessage(kKavioAspectDelta, d1, d2, d3, d4, d5)));
}

void CZBSDKServer::SendArbxRowDelay(int board, int camera, int value)
{
    BroadCast(Made(new C3IntMessage(kArbxRowDelay, board, camera, value)));
}

void CZBSDKServer::SendArbxFrameDelay(int board, int camera, int value)
{
    BroadCast(Made(new C3IntMessage(kArbxFrameDelay, board, camera, value)));
}

void CZBSDKServer::SendArbxAtoDGain(int board, int camera, int atod, int gain)
{
    BroadCast(Made(new CVariableIntMessage(kArbxAtoDGain, 4, board, camera, atod, gain)));
}

void CZBSDKServer::SendArbxIntegration(int board, int camera, int value)
{
    BroadCast(Made(new C3IntMessage(kArbxIntegration, board, camera, value)));
}

void CZBSDKServer::SendKAVIO3CameraSupportMode(int board, bool on)
{
    BroadCast(Made(new C2IntMessage(k3CameraSupportMode, board, on ? 1 : 0)));
}

void CZBSDKServer::SendKavioAllCamsAlive(bool all)
{
    BroadCast(Made(new CBooleanMessage(kAllCamsAlive, all)));
}

void CZBSDKServer::SendArbxMultPointerModeChange(int board, bool on)
{
    BroadCast(Made(new C2IntMessage(kMultiPointerMode, board, on ? 1 : 0)));
}

void CZBSDKServer::SendArbxMultPointerModeChangeToApp(int clientId, int board, bool on)
{
    SendToID(Made(new C2IntMessage(kMultiPointerMode, board, on ? 1 : 0)), clientId);
}

void CZBSDKServer::SendKavioFWFlashCompletedPercentage(int percent)
{
    BroadCast(Made(new CIntMessage(kKavioFlashCompleted, percent)));
}

void CZBSDKServer::SendKavioFWFlashTotalPercentage(int percent)
{
    BroadCast(Made(new CIntMessage(kKavioFlashTotal, percent)));
}

void CZBSDKServer::SendKavioFWFlashResult(bool ok)
{
    BroadCast(Made(new CBooleanMessage(kKavioFlashResult, ok)));
}

void CZBSDKServer::SendKavioFWFlashInfoDeviceTargetSectorInProgress(int device, int sector, int procedure)
{
    BroadCast(Made(new C3IntMessage(kKavioFlashDeviceInProgress, device, sector, procedure)));
}

void CZBSDKServer::SendKavioFWFlashWizardResult(int result)
{
    BroadCast(Made(new CIntMessage(kKavioFlashWizardResult, result)));
}

void CZBSDKServer::SendKavioFwVersions(int board, int target, int kind, int major, int minor)
{
    BroadCast(Made(new CVariableIntMessage(kKavioFwVersions, 5, board, target, kind, major, minor)));
}

void CZBSDKServer::SendKavioFwChecksums(int board, int target, int kind, unsigned long checksum)
{
    BroadCast(
        Made(new CVariableIntMessage(kKavioFwChecksums, 4, board, target, kind, static_cast<int>(checksum))));
}

void CZBSDKServer::SendKavioFwUpgradeInfo(int target, int sector, int first, int second)
{
    BroadCast(Made(new CVariableIntMessage(kKavioFwUpgradeInfo, 4, target, sector, first, second)));
}

void CZBSDKServer::SendDeviceCheckUpgrade(int current, int available)
{
    BroadCast(Made(new C2IntMessage(kDeviceCheckUpgrade, current, available)));
}

void CZBSDKServer::SendDeviceFlashPercentage(int percent)
{
    BroadCast(Made(new CIntMessage(kDeviceFlashPercentage, percent)));
}

void CZBSDKServer::SendDeviceFlashStep(int step)
{
    BroadCast(Made(new CIntMessage(kDeviceFlashStep, step)));
}

void CZBSDKServer::SendDeviceFlashError(int error)
{
    BroadCast(Made(new CIntMessage(kDeviceFlashError, error)));
}

void CZBSDKServer::SendKAVIOCalibGotoNextPt(int clientId, int board)
{
    SendToID(Made(new CIntMessage(kCalibGotoNextPt, board)), clientId);
}

void CZBSDKServer::SendKAVIOCameraEnumerationState(int clientId, int state)
{
    SendToID(Made(new CIntMessage(kCameraEnumerationState, state)), clientId);
}

void CZBSDKServer::SendCalibrateTargetColorChange(int clientId, int board, int colour)
{
    SendToID(Made(new C2IntMessage(kCalibrateTargetColorChange, board, colour)), clientId);
}

void CZBSDKServer::SendKAVIOCalibError(int clientId, int board, int error)
{
    SendToID(Made(new C2IntMessage(kCalibError, board, error)), clientId);
}

void CZBSDKServer::SendBellagonBatteryStatus(int clientId, int board, int pen, int status)
{
    SendToID(Made(new CVariableIntMessage(kBellagonBatteryStatus, 3, board, pen, status)), clientId);
}

void CZBSDKServer::SendBellagonBatteryStatus(int board, int pen, int status)
{
    BroadCast(Made(new CVariableIntMessage(kBellagonBatteryStatus, 3, board, pen, status)));
}

void CZBSDKServer::SendFPCalibrationStarted(int board)
{
    BroadCast(Made(new CVariableIntMessage(kFPCalibrationStarted, 1, board)));
}

void CZBSDKServer::SendFPCalibrationCanceled(int board)
{
    BroadCast(Made(new CVariableIntMessage(kFPCalibrationCanceled, 1, board)));
}

void CZBSDKServer::SendFPCalibrationFinished(int board)
{
    BroadCast(Made(new CVariableIntMessage(kFPCalibrationFinished, 1, board)));
}

void CZBSDKServer::SendFPCalibrationStatus(int board, int status, int point)
{
    BroadCast(Made(new CVariableIntMessage(kFPCalibrationStatus, 3, board, status, point)));
}
