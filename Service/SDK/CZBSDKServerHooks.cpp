// The SDK server's hooks as the base class has them: nothing changes, outputs stay untouched,
// results are the defaults the header gives.
#include "CZBSDKServer.h"

void CZBSDKServer::OnClientConnected(int, int) {}

void CZBSDKServer::OnClientDisconnected(int) {}

void CZBSDKServer::OnGetVersion(int*, int*, int*, int*) {}

void CZBSDKServer::OnRegisterProjectedWindow(int, CZBSDKWnd, bool, int, int) {}

void CZBSDKServer::OnRegisterApplication(int, int, bool, int, int) {}

CZBSDKWnd CZBSDKServer::OnRegisterProjectedWindowByNameW(int, const wchar_t*, bool, int)
{
    return CZBSDKWnd();
}

CZBSDKWnd CZBSDKServer::OnRegisterProjectedWindowByNameA(int, const char*, bool, int)
{
    return CZBSDKWnd();
}

void CZBSDKServer::OnDeregisterProjectedWindow(int, CZBSDKWnd) {}

void CZBSDKServer::OnDeregisterApplication(int, int) {}

void CZBSDKServer::OnKavioStartTrackerMode(int, int) {}

void CZBSDKServer::OnKavioStopTrackerMode(int, int) {}

void CZBSDKServer::OnBoardStartProximityData(int, int) {}

void CZBSDKServer::OnBoardStopProximityData(int, int) {}

void CZBSDKServer::OnKavioGetCameraView(int, int) {}

void CZBSDKServer::OnKavioCameraViewDone(int) {}

void CZBSDKServer::OnKavioSendRawCmd(int, int, int, int, int) {}

void CZBSDKServer::OnKavioFWFlashW(int, int, int, int, const wchar_t*) {}

void CZBSDKServer::OnKavioFWFlashA(int, int, int, int, const char*) {}

void CZBSDKServer::OnKavioStartFlashWizard(int) {}

void CZBSDKServer::OnKavioStartFlashApp(int) {}

void CZBSDKServer::OnKavioStopFlashApp(int) {}

void CZBSDKServer::OnKavioStopFlashWizard(int) {}

void CZBSDKServer::OnKavioCheckNumAliveCams(int) {}

void CZBSDKServer::OnKavioLaunchedFlashWizard(int) {}

void CZBSDKServer::OnKavioGetCamSerialNum(int, int) {}

void CZBSDKServer::OnKavioGetFwVersions(int, int) {}

void CZBSDKServer::OnKavioGetFwUpgradeInfo(int) {}

void CZBSDKServer::OnKavioGetFwChecksums(int, int) {}

void CZBSDKServer::OnGetCameraSettings(int) {}

void CZBSDKServer::OnGetCalibrationData(int) {}

void CZBSDKServer::OnQBarGetFwVersions(int, int) {}

void CZBSDKServer::OnQBarGetFwChecksums(int) {}

void CZBSDKServer::OnSetAsMonitorApp(int, bool, bool) {}

ZBSDK_MOUSE_STATE CZBSDKServer::OnGetMouseState()
{
    return ZBSDK_MOUSE_STATE(0);
}

void CZBSDKServer::OnSetMouseState(ZBSDK_MOUSE_STATE) {}

void CZBSDKServer::OnTool(tagZBSDK_TOOL*) {}

void CZBSDKServer::OnToolXMLW(int, int, wchar_t*) {}

void CZBSDKServer::OnToolXMLA(int, int, char*) {}

void CZBSDKServer::OnCheckForFWUpdates(int, int) {}

void CZBSDKServer::OnBoardSettingsChange(std::list<tagZBSDK_BOARD_SETTINGS>*) {}

void CZBSDKServer::OnRegisterOrient(int, CZBSDKWnd, int) {}

void CZBSDKServer::OnDeregisterOrient() {}

void CZBSDKServer::OnRequestCameraRawData(int) {}

void CZBSDKServer::OnStopCameraRawData(int) {}

void CZBSDKServer::OnGoBackOnePtInCalibration(int) {}

void CZBSDKServer::OnOrientDisplayRowsColumns(int, int) {}

void CZBSDKServer::OnGetOrientDisplayRowsColumns(int&, int&) {}

void CZBSDKServer::OnBeginCameraEnumeration(int, int) {}

void CZBSDKServer::OnDoPnPEnumeration(int) {}

void CZBSDKServer::OnReportDIPSwitches(int) {}

void CZBSDKServer::OnSetKavio3CameraSupportMode(int, bool) {}

void CZBSDKServer::OnQueryKavio3CameraSupportMode(int) {}

void CZBSDKServer::OnDetachAnnWnd(int, CZBSDKWnd) {}

int CZBSDKServer::OnGetSystemType(int)
{
    return 4;
}

void CZBSDKServer::OnSetSystemType(int, int) {}

void CZBSDKServer::OnSendMouseEvents(int, CZBSDKWnd, ZBSDK_MOUSE_EVENT_FLAG, int) {}

void CZBSDKServer::OnSendGestures(int, CZBSDKWnd, ZBSDK_GESTURE_EVENT_FLAG, int) {}

void CZBSDKServer::OnAllowFocusForSDKContacts(int, CZBSDKWnd, bool) {}

int CZBSDKServer::OnGetCurrentBoard()
{
    return 0;
}

void CZBSDKServer::OnSendCurrBoardTool(int) {}

void CZBSDKServer::OnRawInput(int, int, unsigned char, unsigned char, unsigned char, unsigned char, int) {}

void CZBSDKServer::OnGetMultiPointerMode(int, int) {}

void CZBSDKServer::OnSetMultiPointerMode(int, bool) {}

void CZBSDKServer::OnSetMarkerApp(int, bool) {}

int CZBSDKServer::OnGetPenTrayToolType(int)
{
    return 0;
}

void CZBSDKServer::OnSendToolChange(int, ZBSDK_TOOL_CHANGE_TYPE) {}

void CZBSDKServer::OnSetPenTrayToolXMLW(int, ZBSDK_PEN_TRAY_TOOL, wchar_t*) {}

void CZBSDKServer::OnSetPenTrayToolXMLA(int, ZBSDK_PEN_TRAY_TOOL, char*) {}

void CZBSDKServer::OnGetPenTrayToolXMLW(int, ZBSDK_PEN_TRAY_TOOL, CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnGetPenTrayToolXMLA(int, ZBSDK_PEN_TRAY_TOOL, CZBSDKStringT<char>&) {}

void CZBSDKServer::OnSetPenTrayButtonAction(int, int, bool, ZBSDK_BUTTON_ACTION) {}

ZBSDK_BUTTON_ACTION CZBSDKServer::OnGetPenTrayButtonAction(int, int, bool)
{
    return ZBSDK_BUTTON_ACTION(0);
}

int CZBSDKServer::OnSendXMLAnnoW(unsigned int, const wchar_t*)
{
    return 0;
}

void CZBSDKServer::OnGetAttachedWndList(int&, CZBSDKWnd**) {}

void CZBSDKServer::OnGetAttachedWndListEx(int&, _ZBSDK_WND_LIST_EX**) {}

void CZBSDKServer::OnGetAttachedWndListEx2(int&, _ZBSDK_WND_LIST_EX**) {}

void CZBSDKServer::OnSetBoardStripDimensionsW(int, const wchar_t*, int, int, int, int, int) {}

void CZBSDKServer::OnSetBoardStripButtonTypeW(int, const wchar_t*, int, const wchar_t*) {}

void CZBSDKServer::OnGetBoardStripDimensionsW(int, const wchar_t*, int&, int&, int&, int&, int&) {}

void CZBSDKServer::OnGetBoardStripButtonTypeW(int, const wchar_t*, int, CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnSetBoardStripButtonPropertiesW(int, const wchar_t*, int, const wchar_t*) {}

void CZBSDKServer::OnGetBoardStripButtonPropertiesW(int, const wchar_t*, int, CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnQBarQueryPresence(int) {}

void CZBSDKServer::OnCheckQBarUpgrade(int) {}

void CZBSDKServer::OnEndQBarFlashWizard(int) {}

void CZBSDKServer::OnBeginQBarFlashWizard(int) {}

void CZBSDKServer::OnCheckDeviceUpgrade(int, int) {}

void CZBSDKServer::OnBeginDeviceFlashWizard(int, int) {}

void CZBSDKServer::OnBoardTestCommand(int, int, int) {}

void CZBSDKServer::OnRawDataToController(int, int, unsigned char*, int) {}

void CZBSDKServer::OnGetPlexaSettings(int*, int*) {}

void CZBSDKServer::OnGetPlexaBoardNameW(CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnGetPlexaBoardNameA(CZBSDKStringT<char>&) {}

void CZBSDKServer::OnSetPlexaSettings(int, int) {}

void CZBSDKServer::OnSetPlexaBoardNameW(const wchar_t*) {}

void CZBSDKServer::OnSetPlexaBoardNameA(const char*) {}

int CZBSDKServer::OnGetPDASetting()
{
    return 0;
}

void CZBSDKServer::OnSetPDASetting(int) {}

bool CZBSDKServer::OnGetCalligraphicInkDefault()
{
    return false;
}

void CZBSDKServer::OnSetCalligraphicInkDefault(bool) {}

void CZBSDKServer::OnGetBatteryStateUpdate(int) {}

void CZBSDKServer::OnStylusTipConfigChange(int, int) {}

void CZBSDKServer::OnGetStylusTipStateUpdate(int) {}

void CZBSDKServer::OnGetFulcraStateUpdate(int) {}

void CZBSDKServer::OnPenFingerMode(int, int) {}

int CZBSDKServer::OnGetPenFingerMode(int)
{
    return 0;
}

void CZBSDKServer::OnSetHalcyraPenAction(int, ZBSDK_HALCYRA_PEN_ACTION) {}

void CZBSDKServer::OnSetHalcyraRoomControlBtnAppW(int, const wchar_t*) {}

ZBSDK_HALCYRA_PEN_ACTION CZBSDKServer::OnGetHalcyraPenAction(int)
{
    return ZBSDK_HALCYRA_PEN_ACTION(0);
}

void CZBSDKServer::OnGetHalcyraRoomControlBtnAppW(int, CZBSDKStringT<wchar_t>&) {}

int CZBSDKServer::OnGetBoardIsAuto(int)
{
    return 0;
}

int CZBSDKServer::OnGetBoardFirmwareVer(int)
{
    return 0;
}

int CZBSDKServer::OnGetBoardIsUSB(int)
{
    return 0;
}

int CZBSDKServer::OnGetBoardUSBDongleVer(int)
{
    return 0;
}

int CZBSDKServer::OnGetBoardUSBProductID(int)
{
    return 0;
}

void CZBSDKServer::OnGetBoardFriendlyPortNameW(int, CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnSetTouchHold(int, int) {}

void CZBSDKServer::OnSetHardwarePopup(int, int) {}

void CZBSDKServer::OnGetTouchHold(int, int*) {}

void CZBSDKServer::OnGetHardwarePopup(int, int*) {}

void CZBSDKServer::OnPrepareReportW(const wchar_t*) {}

void CZBSDKServer::OnPrepareReportA(const char*) {}

void CZBSDKServer::OnMoveWindow(int, CZBSDKWnd) {}

void CZBSDKServer::OnFocusWindow(int, CZBSDKWnd, bool) {}

void CZBSDKServer::OnWindowLevel(int, CZBSDKWnd, int) {}

int CZBSDKServer::OnAddBoardOnComPortRequestW(const wchar_t*)
{
    return 0;
}

void CZBSDKServer::OnSetTiledMode(int, int) {}

int CZBSDKServer::OnGetTiledMode(int)
{
    return 0;
}

void CZBSDKServer::OnNewTiledModeRecord(int, int) {}

void CZBSDKServer::OnSetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W*) {}

void CZBSDKServer::OnSetBoardOrientAllow80(int, int) {}

int CZBSDKServer::OnGetBoardOrientAllow80(int)
{
    return 0;
}

void CZBSDKServer::OnSetEdgeOrientPoints(int, CEdgeOrientPoints&) {}

void CZBSDKServer::OnSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING, int, unsigned int) {}

unsigned int CZBSDKServer::OnGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING, int)
{
    return 0;
}

void CZBSDKServer::OnSetTraceFlags(unsigned int) {}

unsigned int CZBSDKServer::OnGetTraceFlags()
{
    return 0;
}

void CZBSDKServer::OnGetLogFilePathW(CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnClearLogFile() {}

void CZBSDKServer::OnQBarQuery(_ZBSDK_QBAR_QUERY_TYPE, int) {}

void CZBSDKServer::OnQBarSet(_ZBSDK_QBAR_SET_TYPE, int, int) {}

int CZBSDKServer::OnQBarGet(_ZBSDK_QBAR_GET_TYPE, int)
{
    return 0;
}

void CZBSDKServer::OnGetWindowWithFocus(int) {}

void CZBSDKServer::OnEnableUsageMonitor(int) {}

int CZBSDKServer::OnGetEnableUsageMonitor()
{
    return 0;
}

void CZBSDKServer::OnUsageMonitorFileNameW(const wchar_t*) {}

void CZBSDKServer::OnGetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnUsageMonitorCommand(ZBSDK_USAGE_MONITOR_COMMAND) {}

int CZBSDKServer::OnCreateRemoteBoard(int)
{
    return -1;
}

void CZBSDKServer::OnGetHardwareParameter(int, ZBSDK_HARDWARE_PARAMETER) {}

double CZBSDKServer::OnGetUsageMetric(ZBSDK_USAGE_METRIC)
{
    return 0.0;
}

void CZBSDKServer::OnGetBoardDevicePathW(int, CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnGetBoardSerialNumberW(int, CZBSDKStringT<wchar_t>&) {}

void CZBSDKServer::OnSetToolModeSwitchThreshold(int, int, int) {}

int CZBSDKServer::OnGetBoardTiledModeTileCount(int)
{
    return 0;
}

void CZBSDKServer::OnGetBoardTiledModeTileRect(int, int, int&, int&, int&, int&) {}

void CZBSDKServer::OnGetBellagonBatteryStatus(int, int) {}

void CZBSDKServer::OnSetProjectorState(int, ZBSDK_PROJECTOR_STATE) {}

void CZBSDKServer::OnSetHardwareParameter(int, ZBSDK_WRITABLE_HARDWARE_PARAMETER, double) {}

void CZBSDKServer::OnSendMultiPointContacts(int, bool) {}

void CZBSDKServer::OnSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING, int, double) {}

void CZBSDKServer::OnGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING, int, double&) {}

void CZBSDKServer::OnSetBoardBellagonCameraRegistrationVector(int, int, int, int, const float*) {}

void CZBSDKServer::OnSetBoardBellagonCalibrationPoints(int, int, int, const float*) {}

void CZBSDKServer::OnRequestRawData(int, int, int, bool) {}

void CZBSDKServer::OnSetBoardCalibrationRectangle(int, int, int, int, int) {}

void CZBSDKServer::OnGetBoardCalibrationRectangle(int, int&, int&, int&, int&) {}

void CZBSDKServer::OnCaptureContacts(int, int, ZBSDK_CAPTURE_FLAG, unsigned int) {}

void CZBSDKServer::OnQueryHardwareParameter(int, ZBSDK_QUERY_HARDWARE_PARAMETER) {}

void CZBSDKServer::OnGetBoardCapabilities(int, int, ZBSDK_BOARD_CAPABILITIES) {}

void CZBSDKServer::OnSendToolChangesForAllBoards(int, ZBSDK_TOOL_DETAIL) {}

void CZBSDKServer::OnGetIntHardwareParameter(int, ZBSDK_INT_HARDWARE_PARAMETER) {}

void CZBSDKServer::OnSetIntHardwareParameter(int, ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER, unsigned int) {}

void CZBSDKServer::OnWindowNumber(int, CZBSDKWnd, int) {}

void CZBSDKServer::OnSendVolumeMuteEvents(int, bool) {}

void CZBSDKServer::OnSetMute(int, int, ZBSDK_MUTE_DEVICE, bool) {}

void CZBSDKServer::OnSetVolume(int, int, ZBSDK_VOLUME_DEVICE, float) {}

void CZBSDKServer::OnFPStartCalibration(int) {}

void CZBSDKServer::OnFPCancelCalibration(int) {}

void CZBSDKServer::OnFPQueryCalibrationStatus(int) {}

void CZBSDKServer::OnFPQueryCalibrationPoints(int) {}

void CZBSDKServer::OnSetApplicationSetting(int, ZBSDK_APP_SETTING, int) {}
