#include "CZBSDK3BoardSettings.h"

CZBSDK3BoardSettings::CZBSDK3BoardSettings(CZBSDK3& main) : m_core(main.GetZBSDKInternal()) {}

CZBSDK3BoardSettings::~CZBSDK3BoardSettings()
{
    m_core = nullptr;
}

int CZBSDK3BoardSettings::AddEventHandler(CZBSDK3BoardSettingsEventHandler* handler)
{
    return m_core->AddZBSDK3BoardSettingsEventHandler(handler);
}

int CZBSDK3BoardSettings::RemoveEventHandler(CZBSDK3BoardSettingsEventHandler* handler)
{
    return m_core->RemoveZBSDK3BoardSettingsEventHandler(handler);
}

int CZBSDK3BoardSettings::ZBSDKAttachOrient(CZBSDKWnd& wnd)
{
    return m_core->AttachOrient(wnd, false);
}

int CZBSDK3BoardSettings::ZBSDKSetMute(int board, _ZBSDK_MUTE_DEVICE device, bool mute)
{
    return m_core->SetMute(board, static_cast<ZBSDK_MUTE_DEVICE>(device), mute);
}

int CZBSDK3BoardSettings::ZBSDKSetVolume(int board, _ZBSDK_VOLUME_DEVICE device, float volume)
{
    return m_core->SetVolume(board, static_cast<ZBSDK_VOLUME_DEVICE>(device), volume);
}

int CZBSDK3BoardSettings::ZBSDKSendVolumeMuteEvents(bool on)
{
    return m_core->SendVolumeMuteEvents(on);
}

int CZBSDK3BoardSettings::ZBSDKCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority)
{
    return m_core->CaptureContacts(board, flags, priority);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height, _ZBSDK_SENSOR_COLUMNS const* columns)
{
    return m_core->SetBoardBellagonCameraRegistrationVector(board, camera, width, height, columns);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardBellagonCalibrationPoints(int board, int width, int height, _ZBSDK_FPOINT const* points)
{
    return m_core->SetBoardBellagonCalibrationPoints(board, width, height, points);
}

int CZBSDK3BoardSettings::ZBSDKSetProjectorState(int board, _ZBSDK_PROJECTOR_STATE state)
{
    return m_core->SetProjectorState(board, static_cast<ZBSDK_PROJECTOR_STATE>(state));
}

int CZBSDK3BoardSettings::ZBSDKGetBellagonBatteryStatus(int board)
{
    return m_core->GetBellagonBatteryStatus(board);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardSerialNumberA(int board, CZBSDKStringT<char>& serial)
{
    return m_core->GetBoardSerialNumberA(board, serial);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial)
{
    return m_core->GetBoardSerialNumberW(board, serial);
}

int CZBSDK3BoardSettings::ZBSDKCreateRemoteBoard(unsigned int& id)
{
    return m_core->CreateRemoteBoard(id);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value)
{
    return m_core->SetBoardDoubleSetting(setting, board, value);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value)
{
    return m_core->GetBoardDoubleSetting(setting, board, value);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int value)
{
    return m_core->SetBoardIntSetting(setting, board, value);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int& value)
{
    return m_core->GetBoardIntSetting(setting, board, value);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom, int& right)
{
    return m_core->GetBoardTiledModeTileRect(board, tile, top, left, bottom, right);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardTiledModeTileCount(int board, int& count)
{
    return m_core->GetBoardTiledModeTileCount(board, count);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W& info)
{
    return m_core->SetBoardDisplayOrientDataW(info);
}

int CZBSDK3BoardSettings::ZBSDKNewTiledModeRecord(int board, int displays)
{
    return m_core->NewTiledModeRecord(board, displays);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsTiledModeOn(int board, bool& on)
{
    return m_core->GetBoardIsTiledModeOn(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIsTiledModeOn(int board, bool on)
{
    return m_core->SetBoardIsTiledModeOn(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardDevicePathA(int board, CZBSDKStringT<char>& path)
{
    return m_core->GetBoardDevicePathA(board, path);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path)
{
    return m_core->GetBoardDevicePathW(board, path);
}

int CZBSDK3BoardSettings::ZBSDKAddBoardOnComPortA(char const* path, int& board)
{
    return m_core->AddBoardOnComPortA(path, board);
}

int CZBSDK3BoardSettings::ZBSDKAddBoardOnComPortW(wchar_t const* path, int& board)
{
    return m_core->AddBoardOnComPortW(path, board);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardFriendlyPortNameA(int board, CZBSDKStringT<char>& name)
{
    return m_core->GetBoardFriendlyPortNameA(board, name);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name)
{
    return m_core->GetBoardFriendlyPortNameW(board, name);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardUSBProductID(int board, unsigned short& id)
{
    return m_core->GetBoardUSBProductID(board, id);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardUSBDongleVersion(int board, unsigned short& version)
{
    return m_core->GetBoardUSBDongleVersion(board, version);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsUSB(int board, bool& on)
{
    return m_core->GetBoardIsUSB(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardFirmwareVersion(int board, unsigned short& version)
{
    return m_core->GetBoardFirmwareVersion(board, version);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsAuto(int board, bool& on)
{
    return m_core->GetBoardIsAuto(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetHalcyraRoomControlBtnAppA(int board, CZBSDKStringT<char>& path)
{
    return m_core->GetHalcyraRoomControlBtnAppA(board, path);
}

int CZBSDK3BoardSettings::ZBSDKSetHalcyraRoomControlBtnAppA(int board, char const* path)
{
    return m_core->SetHalcyraRoomControlBtnAppA(board, path);
}

int CZBSDK3BoardSettings::ZBSDKGetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path)
{
    return m_core->GetHalcyraRoomControlBtnAppW(board, path);
}

int CZBSDK3BoardSettings::ZBSDKSetHalcyraRoomControlBtnAppW(int board, wchar_t const* path)
{
    return m_core->SetHalcyraRoomControlBtnAppW(board, path);
}

int CZBSDK3BoardSettings::ZBSDKGetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION& action)
{
    return m_core->GetHalcyraPenAction(board, action);
}

int CZBSDK3BoardSettings::ZBSDKSetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action)
{
    return m_core->SetHalcyraPenAction(board, action);
}

int CZBSDK3BoardSettings::ZBSDKGetPenFingerMode(int board, int& mode)
{
    return m_core->GetPenFingerMode(board, mode);
}

int CZBSDK3BoardSettings::ZBSDKPenFingerMode(int board, int mode)
{
    return m_core->PenFingerMode(board, mode);
}

int CZBSDK3BoardSettings::ZBSDKGetFulcraStateUpdate(int board)
{
    return m_core->GetFulcraStateUpdate(board);
}

int CZBSDK3BoardSettings::ZBSDKGetBatteryStateUpdate(int board)
{
    return m_core->GetBatteryStateUpdate(board);
}

int CZBSDK3BoardSettings::ZBSDKGetStylusTipStateUpdate(int board)
{
    return m_core->GetStylusTipStateUpdate(board);
}

int CZBSDK3BoardSettings::ZBSDKStylusTipConfigChange(int board, int configuration)
{
    return m_core->StylusTipConfigChange(board, configuration);
}

int CZBSDK3BoardSettings::ZBSDKSetCalligraphicInkDefault(bool on)
{
    return m_core->SetCalligraphicInkDefault(on);
}

int CZBSDK3BoardSettings::ZBSDKGetCalligraphicInkDefault(bool& on)
{
    return m_core->GetCalligraphicInkDefault(on);
}

int CZBSDK3BoardSettings::ZBSDKSetPDASetting(bool on)
{
    return m_core->SetPDASetting(on);
}

int CZBSDK3BoardSettings::ZBSDKGetPDASetting(bool& on)
{
    return m_core->GetPDASetting(on);
}

int CZBSDK3BoardSettings::ZBSDKSetPlexaBoardNameA(char const* name)
{
    return m_core->SetPlexaBoardNameA(name);
}

int CZBSDK3BoardSettings::ZBSDKSetPlexaBoardNameW(wchar_t const* name)
{
    return m_core->SetPlexaBoardNameW(name);
}

int CZBSDK3BoardSettings::ZBSDKSetPlexaSettings(bool enabled, bool takeOver)
{
    return m_core->SetPlexaSettings(enabled, takeOver);
}

int CZBSDK3BoardSettings::ZBSDKGetPlexaBoardNameA(CZBSDKStringT<char>& name)
{
    return m_core->GetPlexaBoardNameA(name);
}

int CZBSDK3BoardSettings::ZBSDKGetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name)
{
    return m_core->GetPlexaBoardNameW(name);
}

int CZBSDK3BoardSettings::ZBSDKGetPlexaSettings(bool& enabled, bool& takeOver)
{
    return m_core->GetPlexaSettings(&enabled, &takeOver);
}

int CZBSDK3BoardSettings::ZBSDKSetMarkerApp(bool on)
{
    return m_core->SetMarkerApp(on);
}

int CZBSDK3BoardSettings::ZBSDKSetMultiPointerMode(int board, bool on)
{
    return m_core->SetMultiPointerMode(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetKavioSystemType(int board, int type)
{
    return m_core->SetKavioSystemType(board, type);
}

int CZBSDK3BoardSettings::ZBSDKGetKavioSystemType(int board, int& type)
{
    return m_core->GetKavioSystemType(board, type);
}

int CZBSDK3BoardSettings::ZBSDKGetKavio3CameraSupportMode(int board)
{
    return m_core->GetKavio3CameraSupportMode(board);
}

int CZBSDK3BoardSettings::ZBSDKSetKavio3CameraSupportMode(int board, bool on)
{
    return m_core->SetKavio3CameraSupportMode(board, on);
}

int CZBSDK3BoardSettings::ZBSDKReportDIPSwitches(int board)
{
    return m_core->ReportDIPSwitches(board);
}

int CZBSDK3BoardSettings::ZBSDKDoPnPEnumeration(int board)
{
    return m_core->DoPnPEnumeration(board);
}

int CZBSDK3BoardSettings::ZBSDKBeginCameraEnumeration(int board, int cameras)
{
    return m_core->BeginCameraEnumeration(board, cameras);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardFullScaleCalData(int board, int yOffset, int xOffset, int ySize, int xSize)
{
    return m_core->SetBoardFullScaleCalData(board, yOffset, xOffset, ySize, xSize);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardFullScaleCalData(int board, int& yOffset, int& xOffset, int& ySize, int& xSize)
{
    return static_cast<int>(m_core->GetBoardFullScaleCalData(board, yOffset, xOffset, ySize, xSize));
}

int CZBSDK3BoardSettings::ZBSDKGetBoardStripButtonPropertiesA(int board, char const* strip, int button, CZBSDKStringT<char>& properties)
{
    return m_core->GetBoardStripButtonPropertiesA(board, strip, button, properties);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardStripButtonPropertiesW(int board, wchar_t const* strip, int button, CZBSDKStringT<wchar_t>& properties)
{
    return m_core->GetBoardStripButtonPropertiesW(board, strip, button, properties);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardStripButtonTypeA(int board, char const* strip, int button, CZBSDKStringT<char>& type)
{
    return m_core->GetBoardStripButtonTypeA(board, strip, button, type);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardStripButtonTypeW(int board, wchar_t const* strip, int button, CZBSDKStringT<wchar_t>& type)
{
    return m_core->GetBoardStripButtonTypeW(board, strip, button, type);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardStripDimensionsA(int board, char const* strip, int& top, int& left, int& bottom, int& right, int& buttons)
{
    return m_core->GetBoardStripDimensionsA(board, strip, top, left, bottom, right, buttons);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardStripDimensionsW(int board, wchar_t const* strip, int& top, int& left, int& bottom, int& right, int& buttons)
{
    return m_core->GetBoardStripDimensionsW(board, strip, top, left, bottom, right, buttons);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardStripButtonPropertiesA(int board, char const* strip, int button, char const* properties)
{
    return m_core->SetBoardStripButtonPropertiesA(board, strip, button, properties);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardStripButtonPropertiesW(int board, wchar_t const* strip, int button, wchar_t const* properties)
{
    return m_core->SetBoardStripButtonPropertiesW(board, strip, button, properties);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardStripButtonTypeA(int board, char const* strip, int button, char const* type)
{
    return m_core->SetBoardStripButtonTypeA(board, strip, button, type);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardStripButtonTypeW(int board, wchar_t const* strip, int button, wchar_t const* type)
{
    return m_core->SetBoardStripButtonTypeW(board, strip, button, type);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardStripDimensionsA(int board, char const* strip, int top, int left, int bottom, int right, int buttons)
{
    return m_core->SetBoardStripDimensionsA(board, strip, top, left, bottom, right, buttons);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardStripDimensionsW(int board, wchar_t const* strip, int top, int left, int bottom, int right, int buttons)
{
    return m_core->SetBoardStripDimensionsW(board, strip, top, left, bottom, right, buttons);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right)
{
    return m_core->SetBoardCalibrationRectangle(board, top, left, bottom, right);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right)
{
    return m_core->GetBoardCalibrationRectangle(board, top, left, bottom, right);
}

int CZBSDK3BoardSettings::ZBSDKSetEdgeOrientPoints(int board, CEdgeOrientPoints& points)
{
    return m_core->SetEdgeOrientPoints(board, points);
}

int CZBSDK3BoardSettings::ZBSDKGetOrientDisplayRowsColumns(int& rows, int& columns)
{
    return m_core->GetOrientDisplayRowsColumns(rows, columns);
}

int CZBSDK3BoardSettings::ZBSDKSetOrientDisplayRowsColumns(int rows, int columns)
{
    return m_core->SetOrientDisplayRowsColumns(rows, columns);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardDisplayNameW(int board, CZBSDKStringT<wchar_t>& name)
{
    return m_core->GetBoardDisplayNameW(board, name);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardDisplayNameA(int board, CZBSDKStringT<char>& name)
{
    return m_core->GetBoardDisplayNameA(board, name);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardDisplayNameW(int board, wchar_t const* name)
{
    return m_core->SetBoardDisplayNameW(board, name);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardDisplayNameA(int board, char const* name)
{
    return m_core->SetBoardDisplayNameA(board, name);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardDisplayRectangle(int board, int top, int left, int bottom, int right)
{
    return m_core->SetBoardDisplayRectangle(board, top, left, bottom, right);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardOrientAllow80Point(int board, bool allow)
{
    return m_core->SetBoardOrientAllow80Point(board, allow);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardOrientAllow80Point(int board, bool& on)
{
    return m_core->GetBoardOrientAllow80Point(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardOrientationPrecision(int board, int precision)
{
    return m_core->SetBoardOrientationPrecision(board, precision);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardOrientationPrecision(int board, int& precision)
{
    return m_core->GetBoardOrientationPrecision(board, precision);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardOrientationPoints(int board, int width, int height, tagZBSDK_ORIENT_PTS* points)
{
    return m_core->SetBoardOrientationPoints(board, width, height, points);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIsProjected(int board, bool on)
{
    return m_core->SetBoardIsProjected(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGoBackOnePointInCameraCalibration(int board)
{
    return m_core->GoBackOnePointInCameraCalibration(board);
}

int CZBSDK3BoardSettings::ZBSDKStopCameraRawData(int board)
{
    return m_core->StopCameraRawData(board);
}

int CZBSDK3BoardSettings::ZBSDKRequestCameraRawData(int board)
{
    return m_core->RequestCameraRawData(board);
}

int CZBSDK3BoardSettings::ZBSDKDetachOrient(CZBSDKWnd& wnd)
{
    return m_core->DetachOrient(wnd);
}

int CZBSDK3BoardSettings::ZBSDKSetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action)
{
    return m_core->SetPenTrayButtonAction(board, button, projected, action);
}

int CZBSDK3BoardSettings::ZBSDKGetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION& action)
{
    return m_core->GetPenTrayButtonAction(board, button, projected, action);
}

int CZBSDK3BoardSettings::ZBSDKSetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, char const* xml)
{
    return m_core->SetPenTrayToolXMLA(board, tool, xml);
}

int CZBSDK3BoardSettings::ZBSDKSetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, wchar_t const* xml)
{
    return m_core->SetPenTrayToolXMLW(board, tool, xml);
}

int CZBSDK3BoardSettings::ZBSDKGetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<char>& xml)
{
    return m_core->GetPenTrayToolXMLA(board, tool, xml);
}

int CZBSDK3BoardSettings::ZBSDKGetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml)
{
    return m_core->GetPenTrayToolXMLW(board, tool, xml);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsSwapAuto(int board, bool& on)
{
    return m_core->GetBoardIsSwapAuto(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIsSwapAuto(int board, bool on)
{
    return m_core->SetBoardIsSwapAuto(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsSwapAxis(int board, bool& on)
{
    return m_core->GetBoardIsSwapAxis(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIsSwapAxis(int board, bool on)
{
    return m_core->SetBoardIsSwapAxis(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsSwapVertical(int board, bool& on)
{
    return m_core->GetBoardIsSwapVertical(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIsSwapVertical(int board, bool on)
{
    return m_core->SetBoardIsSwapVertical(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsSwapHorizontal(int board, bool& on)
{
    return m_core->GetBoardIsSwapHorizontal(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIsSwapHorizontal(int board, bool on)
{
    return m_core->SetBoardIsSwapHorizontal(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetHardwarePopupsOn(int board, bool& on)
{
    return m_core->GetHardwarePopupsOn(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetHardwarePopupsOn(int board, bool on)
{
    return m_core->SetHardwarePopupsOn(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetTouchHoldOn(int board, bool& on)
{
    return m_core->GetTouchHoldOn(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetTouchHoldOn(int board, bool on)
{
    return m_core->SetTouchHoldOn(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardGestureRecognition(int board, bool& on)
{
    return m_core->GetBoardGestureRecognition(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardGestureRecognition(int board, bool on)
{
    return m_core->SetBoardGestureRecognition(board, on);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardMouseAssistDoubleClickEdge(int board, int& edge)
{
    return m_core->GetBoardMouseAssistDoubleClickEdge(board, edge);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardMouseAssistDoubleClickEdge(int board, int edge)
{
    return m_core->SetBoardMouseAssistDoubleClickEdge(board, edge);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardDoubleClickZoneSize(int board, int& size)
{
    return m_core->GetBoardDoubleClickZoneSize(board, size);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardDoubleClickZoneSize(int board, int size)
{
    return m_core->SetBoardDoubleClickZoneSize(board, size);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsDoHover(int board, int& hover)
{
    return m_core->GetBoardIsDoHover(board, hover);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIsDoHover(int board, int hover)
{
    return m_core->SetBoardIsDoHover(board, hover);
}

int CZBSDK3BoardSettings::ZBSDKGetBoardIsMouseAssistOn(int board, bool& on)
{
    return m_core->GetBoardIsMouseAssistOn(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardIsMouseAssistOn(int board, bool on)
{
    return m_core->SetBoardIsMouseAssistOn(board, on);
}

int CZBSDK3BoardSettings::ZBSDKSetBoardStatus(int board, ZB_BOARD_STATUS status)
{
    return m_core->SetBoardStatus(board, status);
}
