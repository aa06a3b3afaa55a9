#pragma once
// The board-settings wrapper: per-board settings, display and calibration geometry, command
// strips, pen tray, audio, touch-frame calibration and camera settings.
// Bound to the core of a CZBSDK2 (which must outlive it) or, made with null, to the shared
// core with a reference of its own. Methods answered by "value" give 0 (or false) when the
// call fails; the others pass the core's result (see CZBSDKInternal).
//
// Threads: the program's thread.

#include "CZBSDKInternal.h"
#include "ZBSDKWrapperSupport.h"

class CZBSDK2BoardSettings {
public:
    explicit CZBSDK2BoardSettings(CZBSDK2* main = nullptr);
    virtual ~CZBSDK2BoardSettings();
    CZBSDK2BoardSettings(const CZBSDK2BoardSettings&) = delete;
    CZBSDK2BoardSettings& operator=(const CZBSDK2BoardSettings&) = delete;

    void SetEventHandler(CZBSDK2BoardSettingsEventHandler* handler);

    int ZBSDKQueryFPCalibrationPoints(int board);
    int ZBSDKQueryFPCalibrationStatus(int board);
    int ZBSDKCancelFPCalibration(int board);
    int ZBSDKStartFPCalibration(int board);
    int ZBSDKSetMute(int board, _ZBSDK_MUTE_DEVICE device, bool mute);
    int ZBSDKSetVolume(int board, _ZBSDK_VOLUME_DEVICE device, float volume);
    int ZBSDKSendVolumeMuteEvents(bool on);
    int ZBSDKCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority);
    int ZBSDKSetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height,
                                                      const _ZBSDK_SENSOR_COLUMNS* columns);
    int ZBSDKSetBoardBellagonCalibrationPoints(int board, int width, int height, const _ZBSDK_FPOINT* points);
    int ZBSDKSetProjectorState(int board, _ZBSDK_PROJECTOR_STATE state);
    int ZBSDKGetBellagonBatteryStatus(int board);
    int ZBSDKGetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom, int& right);
    int ZBSDKGetBoardTiledModeTileCount(int board, int& count);
    int ZBSDKGetBoardSerialNumberA(int board, CZBSDKStringT<char>& serial);
    int ZBSDKGetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial);
    int ZBSDKGetBoardDevicePathA(int board, CZBSDKStringT<char>& path);
    int ZBSDKGetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path);
    int ZBSDKCreateRemoteBoard(unsigned int& id);
    int ZBSDKSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value);
    int ZBSDKGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value);
    int ZBSDKSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int value);
    unsigned int ZBSDKGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board);
    int ZBSDKSetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W& info);
    int ZBSDKNewTiledModeRecord(int board, int displays);
    bool ZBSDKGetBoardIsTiledModeOn(int board);
    int ZBSDKSetBoardIsTiledModeOn(int board, bool on);
    int ZBSDKAddBoardOnComPortA(const char* path);
    int ZBSDKAddBoardOnComPortW(const wchar_t* path);
    int ZBSDKGetBoardFriendlyPortNameA(int board, CZBSDKStringT<char>& name);
    int ZBSDKGetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name);
    unsigned short ZBSDKGetBoardUSBProductID(int board);
    unsigned short ZBSDKGetBoardUSBDongleVersion(int board);
    bool ZBSDKGetBoardIsUSB(int board);
    unsigned short ZBSDKGetBoardFirmwareVersion(int board);
    bool ZBSDKGetBoardIsAuto(int board);
    int ZBSDKGetHalcyraRoomControlBtnAppA(int board, CZBSDKStringT<char>& path);
    int ZBSDKSetHalcyraRoomControlBtnAppA(int board, const char* path);
    int ZBSDKGetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path);
    int ZBSDKSetHalcyraRoomControlBtnAppW(int board, const wchar_t* path);
    ZBSDK_HALCYRA_PEN_ACTION ZBSDKGetHalcyraPenAction(int board);
    int ZBSDKSetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action);
    int ZBSDKGetPenFingerMode(int board);
    int ZBSDKPenFingerMode(int board, int mode);
    int ZBSDKGetFulcraStateUpdate(int board);
    int ZBSDKGetStylusTipStateUpdate(int board);
    int ZBSDKGetBatteryStateUpdate(int board);
    int ZBSDKStylusTipConfigChange(int board, int configuration);
    int ZBSDKSetCalligraphicInkDefault(bool on);
    int ZBSDKGetCalligraphicInkDefault(bool& on);
    int ZBSDKSetPDASetting(bool on);
    bool ZBSDKGetPDASetting();
    int ZBSDKSetPlexaBoardNameA(const char* name);
    int ZBSDKSetPlexaBoardNameW(const wchar_t* name);
    int ZBSDKSetPlexaSettings(bool enabled, bool takeOver);
    int ZBSDKGetPlexaBoardNameA(CZBSDKStringT<char>& name);
    int ZBSDKGetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name);
    int ZBSDKGetPlexaSettings(bool* enabled, bool* takeOver);
    int ZBSDKSetHardwarePopupsOn(int board, bool on);
    bool ZBSDKGetHardwarePopupsOn(int board);
    int ZBSDKSetTouchHoldOn(int board, bool on);
    bool ZBSDKGetTouchHoldOn(int board);
    int ZBSDKSetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action);
    ZBSDK_BUTTON_ACTION ZBSDKGetPenTrayButtonAction(int board, int button, bool projected);
    int ZBSDKSetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, const char* xml);
    int ZBSDKSetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, const wchar_t* xml);
    int ZBSDKGetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<char>& xml);
    int ZBSDKGetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml);
    int ZBSDKSetMarkerApp(bool on);
    int ZBSDKSetKavioSystemType(int board, int type);
    int ZBSDKGetKavioSystemType(int board);
    int ZBSDKGetKavio3CameraSupportMode(int board);
    int ZBSDKSetKavio3CameraSupportMode(int board, bool on);
    int ZBSDKReportDIPSwitches(int board);
    int ZBSDKDoPnPEnumeration(int board);
    int ZBSDKBeginCameraEnumeration(int board, int cameras);
    int ZBSDKGetBoardDisplayRectangle(int board, int* top, int* left, int* bottom, int* right);
    int ZBSDKSetBoardFullScaleCalData(int board, int yOffset, int xOffset, int ySize, int xSize);
    int ZBSDKGetBoardFullScaleCalData(int board, int& yOffset, int& xOffset, int& ySize, int& xSize);
    int ZBSDKGetBoardStripButtonPropertiesA(int board, const char* strip, int button, CZBSDKStringT<char>& properties);
    int ZBSDKGetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                            CZBSDKStringT<wchar_t>& properties);
    int ZBSDKSetBoardStripButtonPropertiesA(int board, const char* strip, int button, const char* properties);
    int ZBSDKSetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button, const wchar_t* properties);
    int ZBSDKGetBoardStripButtonTypeA(int board, const char* strip, int button, CZBSDKStringT<char>& type);
    int ZBSDKGetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, CZBSDKStringT<wchar_t>& type);
    int ZBSDKGetBoardStripDimensionsA(int board, const char* strip, int& top, int& left, int& bottom, int& right,
                                      int& buttons);
    int ZBSDKGetBoardStripDimensionsW(int board, const wchar_t* strip, int& top, int& left, int& bottom, int& right,
                                      int& buttons);
    int ZBSDKSetBoardStripButtonTypeA(int board, const char* strip, int button, const char* type);
    int ZBSDKSetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, const wchar_t* type);
    int ZBSDKSetBoardStripDimensionsA(int board, const char* strip, int top, int left, int bottom, int right,
                                      int buttons);
    int ZBSDKSetBoardStripDimensionsW(int board, const wchar_t* strip, int top, int left, int bottom, int right,
                                      int buttons);
    int ZBSDKGetBoardCustomStripRectangle(int board, int& top, int& left, int& bottom, int& right);
    int ZBSDKGetBoardDisplayStripRectangle(int board, int& top, int& left, int& bottom, int& right, int& buttons);
    int ZBSDKGetBoardPenTrayStripRectangle(int board, int& top, int& left, int& bottom, int& right, int& buttons);
    int ZBSDKSetBoardCustomStripRectangle(int board, int top, int left, int bottom, int right);
    int ZBSDKSetBoardDisplayStripRectangle(int board, int top, int left, int bottom, int right, int buttons);
    int ZBSDKSetBoardPenTrayStripRectangle(int board, int top, int left, int bottom, int right, int buttons);
    int ZBSDKSetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right);
    int ZBSDKGetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right);
    int ZBSDKSetEdgeOrientPoints(int board, CEdgeOrientPoints& points);
    int ZBSDKGetOrientDisplayRowsColumns(int& rows, int& columns);
    int ZBSDKSetOrientDisplayRowsColumns(int rows, int columns);
    int ZBSDKGetBoardDisplayNameW(int board, CZBSDKStringT<wchar_t>& name);
    int ZBSDKGetBoardDisplayNameA(int board, CZBSDKStringT<char>& name);
    int ZBSDKSetBoardDisplayNameW(int board, const wchar_t* name);
    int ZBSDKSetBoardDisplayNameA(int board, const char* name);
    int ZBSDKSetBoardDisplayRectangle(int board, int top, int left, int bottom, int right);
    int ZBSDKSetBoardOrientAllow80Point(int board, bool allow);
    bool ZBSDKGetBoardOrientAllow80Point(int board);
    int ZBSDKSetBoardOrientationPrecision(int board, int precision);
    int ZBSDKGetBoardOrientationPrecision(int board);
    int ZBSDKSetBoardOrientationPoints(int board, int width, int height, tagZBSDK_ORIENT_PTS* points);
    int ZBSDKSetBoardIsProjected(int board, bool on);
    int ZBSDKGoBackOnePointInCameraCalibration(int board);
    int ZBSDKStopCameraRawData(int board);
    int ZBSDKRequestCameraRawData(int board);
    int ZBSDKDetachOrient(CZBSDKWnd& wnd);
    int ZBSDKAttachOrient(CZBSDKWnd& wnd);
    bool ZBSDKGetBoardIsSwapAuto(int board);
    int ZBSDKSetBoardIsSwapAuto(int board, bool on);
    bool ZBSDKGetBoardIsSwapAxis(int board);
    int ZBSDKSetBoardIsSwapAxis(int board, bool on);
    bool ZBSDKGetBoardIsSwapVertical(int board);
    int ZBSDKSetBoardIsSwapVertical(int board, bool on);
    bool ZBSDKGetBoardIsSwapHorizontal(int board);
    int ZBSDKSetBoardIsSwapHorizontal(int board, bool on);
    bool ZBSDKGetBoardGestureRecognition(int board);
    int ZBSDKSetBoardGestureRecognition(int board, bool on);
    int ZBSDKGetBoardMouseAssistDoubleClickEdge(int board);
    int ZBSDKSetBoardMouseAssistDoubleClickEdge(int board, int value);
    int ZBSDKGetBoardDoubleClickZoneSize(int board);
    int ZBSDKSetBoardDoubleClickZoneSize(int board, int value);
    int ZBSDKGetBoardIsDoHover(int board);
    int ZBSDKSetBoardIsDoHover(int board, int value);
    bool ZBSDKGetBoardIsMouseAssistOn(int board);
    int ZBSDKSetBoardIsMouseAssistOn(int board, bool on);
    unsigned char ZBSDKGetBoardModelNumber(int board);
    bool ZBSDKIsBoardOrvane(int board);
    bool ZBSDKIsBoardHalcyra(int board);
    int ZBSDKSetBoardStatus(int board, ZB_BOARD_STATUS status);

private:
    CZBSDKCoreBinding m_core;
};
