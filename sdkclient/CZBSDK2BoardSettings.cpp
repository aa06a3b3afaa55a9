#include "CZBSDK2BoardSettings.h"

CZBSDK2BoardSettings::CZBSDK2BoardSettings(CZBSDK2* main) : m_core(main) {}

CZBSDK2BoardSettings::~CZBSDK2BoardSettings() = default;

void CZBSDK2BoardSettings::SetEventHandler(CZBSDK2BoardSettingsEventHandler* handler)
{
    m_core->SetZBSDK2BoardSettingsEventHandler(handler);
}

int CZBSDK2BoardSettings::ZBSDKQueryFPCalibrationPoints(int board)
{
    return m_core->QueryFPCalibrationPoints(board);
}

int CZBSDK2BoardSettings::ZBSDKQueryFPCalibrationStatus(int board)
{
    return m_core->QueryFPCalibrationStatus(board);
}

int CZBSDK2BoardSettings::ZBSDKCancelFPCalibration(int board)
{
    return m_core->CancelFPCalibration(board);
}

int CZBSDK2BoardSettings::ZBSDKStartFPCalibration(int board)
{
    return m_core->StartFPCalibration(board);
}

int CZBSDK2BoardSettings::ZBSDKSetMute(int board, _ZBSDK_MUTE_DEVICE device, bool mute)
{
    return m_core->SetMute(board, device, mute);
}

int CZBSDK2BoardSettings::ZBSDKSetVolume(int board, _ZBSDK_VOLUME_DEVICE device, float volume)
{
    return m_core->SetVolume(board, device, volume);
}

int CZBSDK2BoardSettings::ZBSDKSendVolumeMuteEvents(bool on)
{
    return m_core->SendVolumeMuteEvents(on);
}

int CZBSDK2BoardSettings::ZBSDKCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority)
{
    return m_core->CaptureContacts(board, flags, priority);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height,
                                                                        const _ZBSDK_SENSOR_COLUMNS* columns)
{
    return m_core->SetBoardBellagonCameraRegistrationVector(board, camera, width, height, columns);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardBellagonCalibrationPoints(int board, int width, int height,
                                                                 const _ZBSDK_FPOINT* points)
{
    return m_core->SetBoardBellagonCalibrationPoints(board, width, height, points);
}

int CZBSDK2BoardSettings::ZBSDKSetProjectorState(int board, _ZBSDK_PROJECTOR_STATE state)
{
    return m_core->SetProjectorState(board, state);
}

int CZBSDK2BoardSettings::ZBSDKGetBellagonBatteryStatus(int board)
{
    return m_core->GetBellagonBatteryStatus(board);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom,
                                                         int& right)
{
    return m_core->GetBoardTiledModeTileRect(board, tile, top, left, bottom, right);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardTiledModeTileCount(int board, int& count)
{
    return m_core->GetBoardTiledModeTileCount(board, count);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardSerialNumberA(int board, CZBSDKStringT<char>& serial)
{
    return m_core->GetBoardSerialNumberA(board, serial);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial)
{
    return m_core->GetBoardSerialNumberW(board, serial);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardDevicePathA(int board, CZBSDKStringT<char>& path)
{
    return m_core->GetBoardDevicePathA(board, path);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path)
{
    return m_core->GetBoardDevicePathW(board, path);
}

int CZBSDK2BoardSettings::ZBSDKCreateRemoteBoard(unsigned int& id)
{
    return m_core->CreateRemoteBoard(id);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value)
{
    return m_core->SetBoardDoubleSetting(setting, board, value);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value)
{
    return m_core->GetBoardDoubleSetting(setting, board, value);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int value)
{
    return m_core->SetBoardIntSetting(static_cast<int>(setting), board, value);
}

unsigned int CZBSDK2BoardSettings::ZBSDKGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board)
{
    return ZBSDKValueOf<unsigned int>(
        [&](unsigned int& v) { return m_core->GetBoardIntSetting(static_cast<int>(setting), board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W& info)
{
    return m_core->SetBoardDisplayOrientDataW(info);
}

int CZBSDK2BoardSettings::ZBSDKNewTiledModeRecord(int board, int displays)
{
    return m_core->NewTiledModeRecord(board, displays);
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardIsTiledModeOn(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardIsTiledModeOn(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIsTiledModeOn(int board, bool on)
{
    return m_core->SetBoardIsTiledModeOn(board, on);
}

int CZBSDK2BoardSettings::ZBSDKAddBoardOnComPortA(const char* path)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->AddBoardOnComPortA(path, v); });
}

int CZBSDK2BoardSettings::ZBSDKAddBoardOnComPortW(const wchar_t* path)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->AddBoardOnComPortW(path, v); });
}

int CZBSDK2BoardSettings::ZBSDKGetBoardFriendlyPortNameA(int board, CZBSDKStringT<char>& name)
{
    return m_core->GetBoardFriendlyPortNameA(board, name);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name)
{
    return m_core->GetBoardFriendlyPortNameW(board, name);
}

unsigned short CZBSDK2BoardSettings::ZBSDKGetBoardUSBProductID(int board)
{
    return ZBSDKValueOf<unsigned short>([&](unsigned short& v) { return m_core->GetBoardUSBProductID(board, v); });
}

unsigned short CZBSDK2BoardSettings::ZBSDKGetBoardUSBDongleVersion(int board)
{
    return ZBSDKValueOf<unsigned short>([&](unsigned short& v) { return m_core->GetBoardUSBDongleVersion(board, v); });
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardIsUSB(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardIsUSB(board, v); });
}

unsigned short CZBSDK2BoardSettings::ZBSDKGetBoardFirmwareVersion(int board)
{
    return ZBSDKValueOf<unsigned short>([&](unsigned short& v) { return m_core->GetBoardFirmwareVersion(board, v); });
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardIsAuto(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardIsAuto(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKGetHalcyraRoomControlBtnAppA(int board, CZBSDKStringT<char>& path)
{
    return m_core->GetHalcyraRoomControlBtnAppA(board, path);
}

int CZBSDK2BoardSettings::ZBSDKSetHalcyraRoomControlBtnAppA(int board, const char* path)
{
    return m_core->SetHalcyraRoomControlBtnAppA(board, path);
}

int CZBSDK2BoardSettings::ZBSDKGetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path)
{
    return m_core->GetHalcyraRoomControlBtnAppW(board, path);
}

int CZBSDK2BoardSettings::ZBSDKSetHalcyraRoomControlBtnAppW(int board, const wchar_t* path)
{
    return m_core->SetHalcyraRoomControlBtnAppW(board, path);
}

ZBSDK_HALCYRA_PEN_ACTION CZBSDK2BoardSettings::ZBSDKGetHalcyraPenAction(int board)
{
    return ZBSDKValueOf<ZBSDK_HALCYRA_PEN_ACTION>(
        [&](ZBSDK_HALCYRA_PEN_ACTION& v) { return m_core->GetHalcyraPenAction(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action)
{
    return m_core->SetHalcyraPenAction(board, action);
}

int CZBSDK2BoardSettings::ZBSDKGetPenFingerMode(int board)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetPenFingerMode(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKPenFingerMode(int board, int mode)
{
    return m_core->PenFingerMode(board, mode);
}

int CZBSDK2BoardSettings::ZBSDKGetFulcraStateUpdate(int board)
{
    return m_core->GetFulcraStateUpdate(board);
}

int CZBSDK2BoardSettings::ZBSDKGetStylusTipStateUpdate(int board)
{
    return m_core->GetStylusTipStateUpdate(board);
}

int CZBSDK2BoardSettings::ZBSDKGetBatteryStateUpdate(int board)
{
    return m_core->GetBatteryStateUpdate(board);
}

int CZBSDK2BoardSettings::ZBSDKStylusTipConfigChange(int board, int configuration)
{
    return m_core->StylusTipConfigChange(board, configuration);
}

int CZBSDK2BoardSettings::ZBSDKSetCalligraphicInkDefault(bool on)
{
    return m_core->SetCalligraphicInkDefault(on);
}

int CZBSDK2BoardSettings::ZBSDKGetCalligraphicInkDefault(bool& on)
{
    return m_core->GetCalligraphicInkDefault(on);
}

int CZBSDK2BoardSettings::ZBSDKSetPDASetting(bool on)
{
    return m_core->SetPDASetting(on);
}

bool CZBSDK2BoardSettings::ZBSDKGetPDASetting()
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetPDASetting(v); });
}

int CZBSDK2BoardSettings::ZBSDKSetPlexaBoardNameA(const char* name)
{
    return m_core->SetPlexaBoardNameA(name);
}

int CZBSDK2BoardSettings::ZBSDKSetPlexaBoardNameW(const wchar_t* name)
{
    return m_core->SetPlexaBoardNameW(name);
}

int CZBSDK2BoardSettings::ZBSDKSetPlexaSettings(bool enabled, bool takeOver)
{
    return m_core->SetPlexaSettings(enabled, takeOver);
}

int CZBSDK2BoardSettings::ZBSDKGetPlexaBoardNameA(CZBSDKStringT<char>& name)
{
    return m_core->GetPlexaBoardNameA(name);
}

int CZBSDK2BoardSettings::ZBSDKGetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name)
{
    return m_core->GetPlexaBoardNameW(name);
}

int CZBSDK2BoardSettings::ZBSDKGetPlexaSettings(bool* enabled, bool* takeOver)
{
    return m_core->GetPlexaSettings(enabled, takeOver);
}

int CZBSDK2BoardSettings::ZBSDKSetHardwarePopupsOn(int board, bool on)
{
    return m_core->SetHardwarePopupsOn(board, on);
}

bool CZBSDK2BoardSettings::ZBSDKGetHardwarePopupsOn(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetHardwarePopupsOn(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetTouchHoldOn(int board, bool on)
{
    return m_core->SetTouchHoldOn(board, on);
}

bool CZBSDK2BoardSettings::ZBSDKGetTouchHoldOn(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetTouchHoldOn(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action)
{
    return m_core->SetPenTrayButtonAction(board, button, projected, action);
}

ZBSDK_BUTTON_ACTION CZBSDK2BoardSettings::ZBSDKGetPenTrayButtonAction(int board, int button, bool projected)
{
    return ZBSDKValueOf<ZBSDK_BUTTON_ACTION>(
        [&](ZBSDK_BUTTON_ACTION& v) { return m_core->GetPenTrayButtonAction(board, button, projected, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, const char* xml)
{
    return m_core->SetPenTrayToolXMLA(board, tool, xml);
}

int CZBSDK2BoardSettings::ZBSDKSetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, const wchar_t* xml)
{
    return m_core->SetPenTrayToolXMLW(board, tool, xml);
}

int CZBSDK2BoardSettings::ZBSDKGetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<char>& xml)
{
    return m_core->GetPenTrayToolXMLA(board, tool, xml);
}

int CZBSDK2BoardSettings::ZBSDKGetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml)
{
    return m_core->GetPenTrayToolXMLW(board, tool, xml);
}

int CZBSDK2BoardSettings::ZBSDKSetMarkerApp(bool on)
{
    return m_core->SetMarkerApp(on);
}

int CZBSDK2BoardSettings::ZBSDKSetKavioSystemType(int board, int type)
{
    return m_core->SetKavioSystemType(board, type);
}

int CZBSDK2BoardSettings::ZBSDKGetKavioSystemType(int board)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetKavioSystemType(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKGetKavio3CameraSupportMode(int board)
{
    return m_core->GetKavio3CameraSupportMode(board);
}

int CZBSDK2BoardSettings::ZBSDKSetKavio3CameraSupportMode(int board, bool on)
{
    return m_core->SetKavio3CameraSupportMode(board, on);
}

int CZBSDK2BoardSettings::ZBSDKReportDIPSwitches(int board)
{
    return m_core->ReportDIPSwitches(board);
}

int CZBSDK2BoardSettings::ZBSDKDoPnPEnumeration(int board)
{
    return m_core->DoPnPEnumeration(board);
}

int CZBSDK2BoardSettings::ZBSDKBeginCameraEnumeration(int board, int cameras)
{
    return m_core->BeginCameraEnumeration(board, cameras);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardDisplayRectangle(int board, int* top, int* left, int* bottom, int* right)
{
    return m_core->GetBoardDisplayRectangle(board, top, left, bottom, right);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardFullScaleCalData(int board, int yOffset, int xOffset, int ySize, int xSize)
{
    return m_core->SetBoardFullScaleCalData(board, yOffset, xOffset, ySize, xSize);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardFullScaleCalData(int board, int& yOffset, int& xOffset, int& ySize, int& xSize)
{
    return m_core->GetBoardFullScaleCalData(board, yOffset, xOffset, ySize, xSize);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardStripButtonPropertiesA(int board, const char* strip, int button,
                                                              CZBSDKStringT<char>& properties)
{
    return m_core->GetBoardStripButtonPropertiesA(board, strip, button, properties);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                                              CZBSDKStringT<wchar_t>& properties)
{
    return m_core->GetBoardStripButtonPropertiesW(board, strip, button, properties);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardStripButtonPropertiesA(int board, const char* strip, int button,
                                                              const char* properties)
{
    return m_core->SetBoardStripButtonPropertiesA(board, strip, button, properties);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                                              const wchar_t* properties)
{
    return m_core->SetBoardStripButtonPropertiesW(board, strip, button, properties);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardStripButtonTypeA(int board, const char* strip, int button,
                                                        CZBSDKStringT<char>& type)
{
    return m_core->GetBoardStripButtonTypeA(board, strip, button, type);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardStripButtonTypeW(int board, const wchar_t* strip, int button,
                                                        CZBSDKStringT<wchar_t>& type)
{
    return m_core->GetBoardStripButtonTypeW(board, strip, button, type);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardStripDimensionsA(int board, const char* strip, int& top, int& left, int& bottom,
                                                        int& right, int& buttons)
{
    return m_core->GetBoardStripDimensionsA(board, strip, top, left, bottom, right, buttons);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardStripDimensionsW(int board, const wchar_t* strip, int& top, int& left,
                                                        int& bottom, int& right, int& buttons)
{
    return m_core->GetBoardStripDimensionsW(board, strip, top, left, bottom, right, buttons);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardStripButtonTypeA(int board, const char* strip, int button, const char* type)
{
    return m_core->SetBoardStripButtonTypeA(board, strip, button, type);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardStripButtonTypeW(int board, const wchar_t* strip, int button,
                                                        const wchar_t* type)
{
    return m_core->SetBoardStripButtonTypeW(board, strip, button, type);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardStripDimensionsA(int board, const char* strip, int top, int left, int bottom,
                                                        int right, int buttons)
{
    return m_core->SetBoardStripDimensionsA(board, strip, top, left, bottom, right, buttons);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardStripDimensionsW(int board, const wchar_t* strip, int top, int left, int bottom,
                                                        int right, int buttons)
{
    return m_core->SetBoardStripDimensionsW(board, strip, top, left, bottom, right, buttons);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardCustomStripRectangle(int board, int& top, int& left, int& bottom, int& right)
{
    m_core->GetBoardCustomStripRectangle(board, top, left, bottom, right);
    return 0;
}

int CZBSDK2BoardSettings::ZBSDKGetBoardDisplayStripRectangle(int board, int& top, int& left, int& bottom, int& right,
                                                             int& buttons)
{
    m_core->GetBoardDisplayStripRectangle(board, top, left, bottom, right, buttons);
    return 0;
}

int CZBSDK2BoardSettings::ZBSDKGetBoardPenTrayStripRectangle(int board, int& top, int& left, int& bottom, int& right,
                                                             int& buttons)
{
    m_core->GetBoardPenTrayStripRectangle(board, top, left, bottom, right, buttons);
    return 0;
}

int CZBSDK2BoardSettings::ZBSDKSetBoardCustomStripRectangle(int board, int top, int left, int bottom, int right)
{
    return m_core->SetBoardCustomStripRectangle(board, top, left, bottom, right);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardDisplayStripRectangle(int board, int top, int left, int bottom, int right,
                                                             int buttons)
{
    return m_core->SetBoardDisplayStripRectangle(board, top, left, bottom, right, buttons);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardPenTrayStripRectangle(int board, int top, int left, int bottom, int right,
                                                             int buttons)
{
    return m_core->SetBoardPenTrayStripRectangle(board, top, left, bottom, right, buttons);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right)
{
    return m_core->SetBoardCalibrationRectangle(board, top, left, bottom, right);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right)
{
    return m_core->GetBoardCalibrationRectangle(board, top, left, bottom, right);
}

int CZBSDK2BoardSettings::ZBSDKSetEdgeOrientPoints(int board, CEdgeOrientPoints& points)
{
    return m_core->SetEdgeOrientPoints(board, points);
}

int CZBSDK2BoardSettings::ZBSDKGetOrientDisplayRowsColumns(int& rows, int& columns)
{
    return m_core->GetOrientDisplayRowsColumns(rows, columns);
}

int CZBSDK2BoardSettings::ZBSDKSetOrientDisplayRowsColumns(int rows, int columns)
{
    return m_core->SetOrientDisplayRowsColumns(rows, columns);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardDisplayNameW(int board, CZBSDKStringT<wchar_t>& name)
{
    return m_core->GetBoardDisplayNameW(board, name);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardDisplayNameA(int board, CZBSDKStringT<char>& name)
{
    return m_core->GetBoardDisplayNameA(board, name);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardDisplayNameW(int board, const wchar_t* name)
{
    return m_core->SetBoardDisplayNameW(board, name);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardDisplayNameA(int board, const char* name)
{
    return m_core->SetBoardDisplayNameA(board, name);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardDisplayRectangle(int board, int top, int left, int bottom, int right)
{
    return m_core->SetBoardDisplayRectangle(board, top, left, bottom, right);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardOrientAllow80Point(int board, bool allow)
{
    return m_core->SetBoardOrientAllow80Point(board, allow);
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardOrientAllow80Point(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardOrientAllow80Point(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardOrientationPrecision(int board, int precision)
{
    return m_core->SetBoardOrientationPrecision(board, precision);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardOrientationPrecision(int board)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetBoardOrientationPrecision(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardOrientationPoints(int board, int width, int height, tagZBSDK_ORIENT_PTS* points)
{
    return m_core->SetBoardOrientationPoints(board, width, height, points);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIsProjected(int board, bool on)
{
    return m_core->SetBoardIsProjected(board, on);
}

int CZBSDK2BoardSettings::ZBSDKGoBackOnePointInCameraCalibration(int board)
{
    return m_core->GoBackOnePointInCameraCalibration(board);
}

int CZBSDK2BoardSettings::ZBSDKStopCameraRawData(int board)
{
    return m_core->StopCameraRawData(board);
}

int CZBSDK2BoardSettings::ZBSDKRequestCameraRawData(int board)
{
    return m_core->RequestCameraRawData(board);
}

int CZBSDK2BoardSettings::ZBSDKDetachOrient(CZBSDKWnd& wnd)
{
    return m_core->DetachOrient(wnd);
}

int CZBSDK2BoardSettings::ZBSDKAttachOrient(CZBSDKWnd& wnd)
{
    return m_core->AttachOrient(wnd, true);
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardIsSwapAuto(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardIsSwapAuto(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIsSwapAuto(int board, bool on)
{
    return m_core->SetBoardIsSwapAuto(board, on);
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardIsSwapAxis(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardIsSwapAxis(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIsSwapAxis(int board, bool on)
{
    return m_core->SetBoardIsSwapAxis(board, on);
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardIsSwapVertical(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardIsSwapVertical(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIsSwapVertical(int board, bool on)
{
    return m_core->SetBoardIsSwapVertical(board, on);
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardIsSwapHorizontal(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardIsSwapHorizontal(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIsSwapHorizontal(int board, bool on)
{
    return m_core->SetBoardIsSwapHorizontal(board, on);
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardGestureRecognition(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardGestureRecognition(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardGestureRecognition(int board, bool on)
{
    return m_core->SetBoardGestureRecognition(board, on);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardMouseAssistDoubleClickEdge(int board)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetBoardMouseAssistDoubleClickEdge(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardMouseAssistDoubleClickEdge(int board, int value)
{
    return m_core->SetBoardMouseAssistDoubleClickEdge(board, value);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardDoubleClickZoneSize(int board)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetBoardDoubleClickZoneSize(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardDoubleClickZoneSize(int board, int value)
{
    return m_core->SetBoardDoubleClickZoneSize(board, value);
}

int CZBSDK2BoardSettings::ZBSDKGetBoardIsDoHover(int board)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetBoardIsDoHover(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIsDoHover(int board, int value)
{
    return m_core->SetBoardIsDoHover(board, value);
}

bool CZBSDK2BoardSettings::ZBSDKGetBoardIsMouseAssistOn(int board)
{
    return ZBSDKValueOf<bool>([&](bool& v) { return m_core->GetBoardIsMouseAssistOn(board, v); });
}

int CZBSDK2BoardSettings::ZBSDKSetBoardIsMouseAssistOn(int board, bool on)
{
    return m_core->SetBoardIsMouseAssistOn(board, on);
}

unsigned char CZBSDK2BoardSettings::ZBSDKGetBoardModelNumber(int board)
{
    return m_core->GetBoardModelNumber(board);
}

bool CZBSDK2BoardSettings::ZBSDKIsBoardOrvane(int board)
{
    return m_core->IsBoardOrvane(board);
}

bool CZBSDK2BoardSettings::ZBSDKIsBoardHalcyra(int board)
{
    return m_core->IsBoardHalcyra(board);
}

int CZBSDK2BoardSettings::ZBSDKSetBoardStatus(int board, ZB_BOARD_STATUS status)
{
    return m_core->SetBoardStatus(board, status);
}
