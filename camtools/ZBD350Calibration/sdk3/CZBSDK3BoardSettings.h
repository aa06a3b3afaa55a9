#pragma once
// The version-3 board-settings facade: a view on the client core of the CZBSDK3 it was made from, which
// must outlive it (it takes no reference). Operations named ZBSDK and a core operation's name
// call that operation and pass its result through.
//
// Threads: the program's thread.

#include "CZBSDK3.h"

class CZBSDK3BoardSettings {
public:
    explicit CZBSDK3BoardSettings(CZBSDK3& main);
    virtual ~CZBSDK3BoardSettings();
    CZBSDK3BoardSettings(const CZBSDK3BoardSettings&) = delete;
    CZBSDK3BoardSettings& operator=(const CZBSDK3BoardSettings&) = delete;

    // Appends to (or removes from) the core's list of board-settings handlers; 0.
    int AddEventHandler(CZBSDK3BoardSettingsEventHandler* handler);
    int RemoveEventHandler(CZBSDK3BoardSettingsEventHandler* handler);
    // The core's AttachOrient, not as the main window.
    int ZBSDKAttachOrient(CZBSDKWnd& wnd);

    int ZBSDKSetMute(int board, _ZBSDK_MUTE_DEVICE device, bool mute);
    int ZBSDKSetVolume(int board, _ZBSDK_VOLUME_DEVICE device, float volume);
    int ZBSDKSendVolumeMuteEvents(bool on);
    int ZBSDKCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority);
    int ZBSDKSetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height, _ZBSDK_SENSOR_COLUMNS const* columns);
    int ZBSDKSetBoardBellagonCalibrationPoints(int board, int width, int height, _ZBSDK_FPOINT const* points);
    int ZBSDKSetProjectorState(int board, _ZBSDK_PROJECTOR_STATE state);
    int ZBSDKGetBellagonBatteryStatus(int board);
    int ZBSDKGetBoardSerialNumberA(int board, CZBSDKStringT<char>& serial);
    int ZBSDKGetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial);
    int ZBSDKCreateRemoteBoard(unsigned int& id);
    int ZBSDKSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value);
    int ZBSDKGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value);
    int ZBSDKSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int value);
    int ZBSDKGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int& value);
    int ZBSDKGetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom, int& right);
    int ZBSDKGetBoardTiledModeTileCount(int board, int& count);
    int ZBSDKSetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W& info);
    int ZBSDKNewTiledModeRecord(int board, int displays);
    int ZBSDKGetBoardIsTiledModeOn(int board, bool& on);
    int ZBSDKSetBoardIsTiledModeOn(int board, bool on);
    int ZBSDKGetBoardDevicePathA(int board, CZBSDKStringT<char>& path);
    int ZBSDKGetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path);
    int ZBSDKAddBoardOnComPortA(char const* path, int& board);
    int ZBSDKAddBoardOnComPortW(wchar_t const* path, int& board);
    int ZBSDKGetBoardFriendlyPortNameA(int board, CZBSDKStringT<char>& name);
    int ZBSDKGetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name);
    int ZBSDKGetBoardUSBProductID(int board, unsigned short& id);
    int ZBSDKGetBoardUSBDongleVersion(int board, unsigned short& version);
    int ZBSDKGetBoardIsUSB(int board, bool& on);
    int ZBSDKGetBoardFirmwareVersion(int board, unsigned short& version);
    int ZBSDKGetBoardIsAuto(int board, bool& on);
    int ZBSDKGetHalcyraRoomControlBtnAppA(int board, CZBSDKStringT<char>& path);
    int ZBSDKSetHalcyraRoomControlBtnAppA(int board, char const* path);
    int ZBSDKGetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path);
    int ZBSDKSetHalcyraRoomControlBtnAppW(int board, wchar_t const* path);
    int ZBSDKGetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION& action);
    int ZBSDKSetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action);
    int ZBSDKGetPenFingerMode(int board, int& mode);
    int ZBSDKPenFingerMode(int board, int mode);
    int ZBSDKGetFulcraStateUpdate(int board);
    int ZBSDKGetBatteryStateUpdate(int board);
    int ZBSDKGetStylusTipStateUpdate(int board);
    int ZBSDKStylusTipConfigChange(int board, int configuration);
    int ZBSDKSetCalligraphicInkDefault(bool on);
    int ZBSDKGetCalligraphicInkDefault(bool& on);
    int ZBSDKSetPDASetting(bool on);
    int ZBSDKGetPDASetting(bool& on);
    int ZBSDKSetPlexaBoardNameA(char const* name);
    int ZBSDKSetPlexaBoardNameW(wchar_t const* name);
    int ZBSDKSetPlexaSettings(bool enabled, bool takeOver);
    int ZBSDKGetPlexaBoardNameA(CZBSDKStringT<char>& name);
    int ZBSDKGetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name);
    int ZBSDKGetPlexaSettings(bool& enabled, bool& takeOver);
    int ZBSDKSetMarkerApp(bool on);
    int ZBSDKSetMultiPointerMode(int board, bool on);
    int ZBSDKSetKavioSystemType(int board, int type);
    int ZBSDKGetKavioSystemType(int board, int& type);
    int ZBSDKGetKavio3CameraSupportMode(int board);
    int ZBSDKSetKavio3CameraSupportMode(int board, bool on);
    int ZBSDKReportDIPSwitches(int board);
    int ZBSDKDoPnPEnumeration(int board);
    int ZBSDKBeginCameraEnumeration(int board, int cameras);
    int ZBSDKSetBoardFullScaleCalData(int board, int yOffset, int xOffset, int ySize, int xSize);
    int ZBSDKGetBoardFullScaleCalData(int board, int& yOffset, int& xOffset, int& ySize, int& xSize);
    int ZBSDKGetBoardStripButtonPropertiesA(int board, char const* strip, int button, CZBSDKStringT<char>& properties);
    int ZBSDKGetBoardStripButtonPropertiesW(int board, wchar_t const* strip, int button, CZBSDKStringT<wchar_t>& properties);
    int ZBSDKGetBoardStripButtonTypeA(int board, char const* strip, int button, CZBSDKStringT<char>& type);
    int ZBSDKGetBoardStripButtonTypeW(int board, wchar_t const* strip, int button, CZBSDKStringT<wchar_t>& type);
    int ZBSDKGetBoardStripDimensionsA(int board, char const* strip, int& top, int& left, int& bottom, int& right, int& buttons);
    int ZBSDKGetBoardStripDimensionsW(int board, wchar_t const* strip, int& top, int& left, int& bottom, int& right, int& buttons);
    int ZBSDKSetBoardStripButtonPropertiesA(int board, char const* strip, int button, char const* properties);
    int ZBSDKSetBoardStripButtonPropertiesW(int board, wchar_t const* strip, int button, wchar_t const* properties);
    int ZBSDKSetBoardStripButtonTypeA(int board, char const* strip, int button, char const* type);
    int ZBSDKSetBoardStripButtonTypeW(int board, wchar_t const* strip, int button, wchar_t const* type);
    int ZBSDKSetBoardStripDimensionsA(int board, char const* strip, int top, int left, int bottom, int right, int buttons);
    int ZBSDKSetBoardStripDimensionsW(int board, wchar_t const* strip, int top, int left, int bottom, int right, int buttons);
    int ZBSDKSetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right);
    int ZBSDKGetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right);
    int ZBSDKSetEdgeOrientPoints(int board, CEdgeOrientPoints& points);
    int ZBSDKGetOrientDisplayRowsColumns(int& rows, int& columns);
    int ZBSDKSetOrientDisplayRowsColumns(int rows, int columns);
    int ZBSDKGetBoardDisplayNameW(int board, CZBSDKStringT<wchar_t>& name);
    int ZBSDKGetBoardDisplayNameA(int board, CZBSDKStringT<char>& name);
    int ZBSDKSetBoardDisplayNameW(int board, wchar_t const* name);
    int ZBSDKSetBoardDisplayNameA(int board, char const* name);
    int ZBSDKSetBoardDisplayRectangle(int board, int top, int left, int bottom, int right);
    int ZBSDKSetBoardOrientAllow80Point(int board, bool allow);
    int ZBSDKGetBoardOrientAllow80Point(int board, bool& on);
    int ZBSDKSetBoardOrientationPrecision(int board, int precision);
    int ZBSDKGetBoardOrientationPrecision(int board, int& precision);
    int ZBSDKSetBoardOrientationPoints(int board, int width, int height, tagZBSDK_ORIENT_PTS* points);
    int ZBSDKSetBoardIsProjected(int board, bool on);
    int ZBSDKGoBackOnePointInCameraCalibration(int board);
    int ZBSDKStopCameraRawData(int board);
    int ZBSDKRequestCameraRawData(int board);
    int ZBSDKDetachOrient(CZBSDKWnd& wnd);
    int ZBSDKSetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action);
    int ZBSDKGetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION& action);
    int ZBSDKSetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, char const* xml);
    int ZBSDKSetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, wchar_t const* xml);
    int ZBSDKGetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<char>& xml);
    int ZBSDKGetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml);
    int ZBSDKGetBoardIsSwapAuto(int board, bool& on);
    int ZBSDKSetBoardIsSwapAuto(int board, bool on);
    int ZBSDKGetBoardIsSwapAxis(int board, bool& on);
    int ZBSDKSetBoardIsSwapAxis(int board, bool on);
    int ZBSDKGetBoardIsSwapVertical(int board, bool& on);
    int ZBSDKSetBoardIsSwapVertical(int board, bool on);
    int ZBSDKGetBoardIsSwapHorizontal(int board, bool& on);
    int ZBSDKSetBoardIsSwapHorizontal(int board, bool on);
    int ZBSDKGetHardwarePopupsOn(int board, bool& on);
    int ZBSDKSetHardwarePopupsOn(int board, bool on);
    int ZBSDKGetTouchHoldOn(int board, bool& on);
    int ZBSDKSetTouchHoldOn(int board, bool on);
    int ZBSDKGetBoardGestureRecognition(int board, bool& on);
    int ZBSDKSetBoardGestureRecognition(int board, bool on);
    int ZBSDKGetBoardMouseAssistDoubleClickEdge(int board, int& edge);
    int ZBSDKSetBoardMouseAssistDoubleClickEdge(int board, int edge);
    int ZBSDKGetBoardDoubleClickZoneSize(int board, int& size);
    int ZBSDKSetBoardDoubleClickZoneSize(int board, int size);
    int ZBSDKGetBoardIsDoHover(int board, int& hover);
    int ZBSDKSetBoardIsDoHover(int board, int hover);
    int ZBSDKGetBoardIsMouseAssistOn(int board, bool& on);
    int ZBSDKSetBoardIsMouseAssistOn(int board, bool on);
    int ZBSDKSetBoardStatus(int board, ZB_BOARD_STATUS status);

private:
    CZBSDKInternal* m_core;  // borrowed from the CZBSDK3
};
