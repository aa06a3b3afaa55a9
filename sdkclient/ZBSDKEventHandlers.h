#pragma once
// The handler interfaces through which a program receives SDK events. Every operation does
// nothing by default, so a program overrides only what it wants. Operations run on the thread
// that drains the client's queue (CZBSDKInternal::ProcessData), except OnMessageReceived, which
// runs on the messaging thread each time a message has been queued.

#include "CZBSDKCameraTargetList.h"
#include "CZBSDKContactList.h"
#include "CZBSDKWnd.h"
#include "ZBSDKEventEnums.h"

// Basic events (one handler per client core).
class CZBSDK2EventHandler {
public:
    virtual ~CZBSDK2EventHandler() = default;
    virtual void OnXYDown(int, int, int, int) {}
    virtual void OnXYMove(int, int, int, int) {}
    virtual void OnXYUp(int, int, int, int) {}
    virtual void OnXYHover(int, int, int, int) {}
    virtual void OnXYNonProjectedDown(int, int, int, int) {}
    virtual void OnXYNonProjectedMove(int, int, int, int) {}
    virtual void OnXYNonProjectedUp(int, int, int, int) {}
    virtual void OnXYNonProjectedHover(int, int, int, int) {}
    virtual void OnXMLAnnotW(wchar_t*) {}
    virtual void OnXMLAnnotA(char*) {}
    virtual void OnNoTool(int) {}
    virtual void OnPen(int) {}
    virtual void OnEraser(int) {}
    virtual void OnRectangle(int) {}
    virtual void OnLine(int) {}
    virtual void OnCircle(int) {}
    virtual void OnStamp(int) {}
    virtual void OnXMLToolChangeW(int, wchar_t*) {}
    virtual void OnXMLToolChangeA(int, char*) {}
    virtual void OnPrint(int) {}
    virtual void OnNext(int) {}
    virtual void OnPrevious(int) {}
    virtual void OnClear(int) {}
    virtual void OnZBSDKBoardStatusChange() {}
    // A message was queued (messaging thread). True: the program drains the queue itself;
    // false: the core drains it at once on the messaging thread.
    virtual bool OnMessageReceived() { return false; }
};

// Raw contacts, gestures, buttons and camera tracking (one handler).
class CZBSDK2AdvancedEventHandler {
public:
    virtual ~CZBSDK2AdvancedEventHandler() = default;
    virtual void OnKavioTrackerData(int, unsigned char, unsigned char, unsigned char) {}
    virtual void OnKavioTrackerDataEx(int, int, CZBSDKCameraTargetList*) {}
    virtual void OnKavioRawWidthHeight(int, int, int) {}
    virtual void OnKavioAspectRatioAndDeltaAngles(double, double, double, double, double) {}
    virtual void OnKavioCameraPositions(int, float, float, float, float) {}
    virtual void OnXYDownRaw(int, int, int, int) {}
    virtual void OnXYMoveRaw(int, int, int, int) {}
    virtual void OnXYUpRaw(int, int, int, int) {}
    virtual void OnXYHoverRaw(int, int, int, int) {}
    virtual void OnRightMouse(int) {}
    virtual void OnMiddleMouse(int) {}
    virtual void OnFloatMouse(int) {}
    virtual void OnKeyboard(int) {}
    virtual void OnPenTrayButton(ZBSDK_BUTTON_ACTION, int) {}
    virtual void OnKavioMultiPointerMode(int, bool) {}
    virtual void OnMouseStateChange(ZBSDK_MOUSE_STATE) {}
    virtual void OnRawDataFromController(int, int, unsigned char*, int) {}
    virtual void OnMultiPointContact(CZBSDKContactList&) {}
    virtual void OnGestureDown(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float) {}
    virtual void OnGestureMove(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float) {}
    virtual void OnGestureUp(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float) {}
    virtual void OnGestureDownEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int) {}
    virtual void OnGestureMoveEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int) {}
    virtual void OnGestureUpEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int) {}
    virtual void OnBoardCapabilities(int, ZBSDK_BOARD_CAPABILITIES, int) {}
    virtual void OnProximityStateChange(int, ZBSDK_PROXIMITY_STATE) {}
    virtual void OnWindowState(_ZBSDK_WINDOW_STATE, CZBSDKWnd, _ZBSDK_WND_FLAGS, int) {}
};

// Calibration, board state and device notifications (one handler).
class CZBSDK2BoardSettingsEventHandler {
public:
    virtual ~CZBSDK2BoardSettingsEventHandler() = default;
    virtual void OnKavioCalibrateGotoNextPt(int) {}
    virtual void OnCalibrateTargetColorChange(int, int) {}
    virtual void OnKavioCalibrationError(int, _ZBSDK_CALIBRATION_ERROR) {}
    virtual void OnZBSDKCameraEnumerationState(int) {}
    virtual void OnZBSDK3CameraSupportMode(int, bool) {}
    virtual void OnFPCalibrationStarted(int) {}
    virtual void OnFPCalibrationCanceled(int) {}
    virtual void OnFPCalibrationFinished(int) {}
    virtual void OnFPCalibrationStatus(int, int, int) {}
    virtual void OnFPCalibrationPointQuery(int, int, int, float, float) {}
    virtual void OnBringUpAcetate(bool, int) {}
    virtual void OnBringUpAcetateOnBoardOrTile(bool, int, int) {}
    virtual void OnErrorLogChanged() {}
    virtual void OnUpdateBatteryStatus(int, int) {}
    virtual void OnUpdateStylusTipStatus(int, int) {}
    virtual void OnRightClickBubble(int, int) {}
    virtual void OnUpdateFulcraStatus(int, int) {}
    virtual void OnSkyquillMute(int, bool) {}
    virtual void OnBoardMute(int, bool) {}
    virtual void OnPenTrayExists(int, bool) {}
    virtual void OnBubbleNotification(int, _ZBSDK_BUBBLE_NOTIFICATION_TYPE, int, int) {}
    virtual void OnBellagonBatteryStatus(int, int, int) {}
    virtual void OnVolume(int, _ZBSDK_VOLUME_DEVICE, float) {}
    virtual void OnMute(int, _ZBSDK_MUTE_DEVICE, bool) {}
};

// Firmware, camera diagnostics and hardware parameters (one handler).
class CZBSDK2DiagEventHandler {
public:
    virtual ~CZBSDK2DiagEventHandler() = default;
    virtual void OnKavioFWFlashCompletedPercentage(int) {}
    virtual void OnKavioFWFlashTotalPercentage(int) {}
    virtual void OnKavioFWFlashResult(bool) {}
    virtual void OnKavioAllCamsAlive(bool) {}
    virtual void OnKAVIOFWFileNotFoundA(char*) {}
    virtual void OnKAVIOFWFileNotFoundW(wchar_t*) {}
    virtual void OnKavioFWFlashWizardResult(int) {}
    virtual void OnKavioCameraPixels(unsigned char*, int, KAVIO_TARGET, unsigned char) {}
    virtual void OnKavioDeviceTargetSectorInProgress(int, int, int) {}
    virtual void OnRow_Delay(int, int, int) {}
    virtual void OnFrame_Delay(int, int, int) {}
    virtual void OnStart_Col(int, int, int) {}
    virtual void OnStart_Row(int, int, int) {}
    virtual void OnAtod_Gain(int, unsigned char, unsigned char, unsigned char) {}
    virtual void OnRow_Integration(int, int, int) {}
    virtual void OnKavioCamSerialNumsW(int, KAVIO_TARGET, wchar_t*, int) {}
    virtual void OnKavioCamSerialNumsA(int, KAVIO_TARGET, char*, int) {}
    virtual void OnKavioFwVersions(int, KAVIO_TARGET, unsigned char, int, int) {}
    virtual void OnKavioFwUpgradeInfo(KAVIO_TARGET, unsigned char, int, int) {}
    virtual void OnKavioFwChecksums(int, KAVIO_TARGET, unsigned char, unsigned long) {}
    virtual void OnFirmwareChecksumsW(int, KAVIO_TARGET, unsigned char, wchar_t*) {}
    virtual void OnFirmwareChecksumsA(int, KAVIO_TARGET, unsigned char, char*) {}
    virtual void OnKavioCalibrationData(unsigned char*, int) {}
    virtual void OnQBarFwVersions(int, unsigned char, int, int) {}
    virtual void OnQBarFwChecksums(int, unsigned char, unsigned long) {}
    virtual void OnQBarPresent(int) {}
    virtual void OnQBarCheckUpgrade(int) {}
    virtual void OnQBarFlashPercentage(int) {}
    virtual void OnQBarFlashStep(int) {}
    virtual void OnQBarFlashError(int) {}
    virtual void OnQBarButtonEvent(int) {}
    virtual void OnQBarQueryResult(int, _ZBSDK_QBAR_QUERY_RESULT_TYPE, int) {}
    virtual void OnDeviceCheckUpgrade(int, int) {}
    virtual void OnDeviceFlashPercentage(int) {}
    virtual void OnDeviceFlashStep(int) {}
    virtual void OnDeviceFlashError(int) {}
    virtual void OnDeviceHardwareVersionA(KAVIO_TARGET, char*, int) {}
    virtual void OnDeviceHardwareVersionWithBoardA(int, KAVIO_TARGET, char const*) {}
    virtual void OnDeviceHardwareVersionWithBoardW(int, KAVIO_TARGET, wchar_t const*) {}
    virtual void OnGetHardwareParameter(int, _ZBSDK_HARDWARE_PARAMETER, double) {}
    virtual void OnGetIntHardwareParameter(int, _ZBSDK_INT_HARDWARE_PARAMETER, unsigned int) {}
};

// Board test messages (one handler).
class CZBSDK2TestEventHandler {
public:
    virtual ~CZBSDK2TestEventHandler() = default;
    virtual void OnBoardTestMsg(int, int) {}
};

// Basic events, version 3 (a list of handlers): projected contacts carry their window.
class CZBSDK3EventHandler {
public:
    virtual ~CZBSDK3EventHandler() = default;
    virtual void OnXYDown(CZBSDKWnd&, int, int, int, int) {}
    virtual void OnXYMove(CZBSDKWnd&, int, int, int, int) {}
    virtual void OnXYUp(CZBSDKWnd&, int, int, int, int) {}
    virtual void OnXYHover(CZBSDKWnd&, int, int, int, int) {}
    virtual void OnXYNonProjectedDown(int, int, int, int) {}
    virtual void OnXYNonProjectedMove(int, int, int, int) {}
    virtual void OnXYNonProjectedUp(int, int, int, int) {}
    virtual void OnXYNonProjectedHover(int, int, int, int) {}
    virtual void OnXMLAnnotW(wchar_t*) {}
    virtual void OnXMLAnnotA(char*) {}
    virtual void OnNoTool(int) {}
    virtual void OnPen(int) {}
    virtual void OnEraser(int) {}
    virtual void OnRectangle(int) {}
    virtual void OnLine(int) {}
    virtual void OnCircle(int) {}
    virtual void OnXMLToolChangeW(int, wchar_t*) {}
    virtual void OnXMLToolChangeA(int, char*) {}
    virtual void OnPenTrayButton(ZBSDK_BUTTON_ACTION, int) {}
    virtual void OnZBSDKBoardStatusChange() {}
};

// Told on the messaging thread that a message was queued, when no version-2 event handler is
// set; the program must then drain the queue itself.
class CZBSDK3MessageReceivedEventHandler {
public:
    virtual ~CZBSDK3MessageReceivedEventHandler() = default;
    virtual void OnMessageReceived() = 0;
};

// Version 3 list form of the advanced events: the operations of CZBSDK2AdvancedEventHandler.
class CZBSDK3AdvancedEventHandler {
public:
    virtual ~CZBSDK3AdvancedEventHandler() = default;
    virtual void OnKavioTrackerData(int, unsigned char, unsigned char, unsigned char) {}
    virtual void OnKavioTrackerDataEx(int, int, CZBSDKCameraTargetList*) {}
    virtual void OnKavioRawWidthHeight(int, int, int) {}
    virtual void OnKavioAspectRatioAndDeltaAngles(double, double, double, double, double) {}
    virtual void OnKavioCameraPositions(int, float, float, float, float) {}
    virtual void OnXYDownRaw(int, int, int, int) {}
    virtual void OnXYMoveRaw(int, int, int, int) {}
    virtual void OnXYUpRaw(int, int, int, int) {}
    virtual void OnXYHoverRaw(int, int, int, int) {}
    virtual void OnRightMouse(int) {}
    virtual void OnMiddleMouse(int) {}
    virtual void OnFloatMouse(int) {}
    virtual void OnKeyboard(int) {}
    virtual void OnPenTrayButton(ZBSDK_BUTTON_ACTION, int) {}
    virtual void OnKavioMultiPointerMode(int, bool) {}
    virtual void OnMouseStateChange(ZBSDK_MOUSE_STATE) {}
    virtual void OnRawDataFromController(int, int, unsigned char*, int) {}
    virtual void OnMultiPointContact(CZBSDKContactList&) {}
    virtual void OnGestureDown(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float) {}
    virtual void OnGestureMove(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float) {}
    virtual void OnGestureUp(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float) {}
    virtual void OnGestureDownEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int) {}
    virtual void OnGestureMoveEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int) {}
    virtual void OnGestureUpEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int) {}
    virtual void OnBoardCapabilities(int, ZBSDK_BOARD_CAPABILITIES, int) {}
    virtual void OnProximityStateChange(int, ZBSDK_PROXIMITY_STATE) {}
    virtual void OnWindowState(_ZBSDK_WINDOW_STATE, CZBSDKWnd, _ZBSDK_WND_FLAGS, int) {}
};

// Version 3 list form of the board-settings events: the operations of CZBSDK2BoardSettingsEventHandler.
class CZBSDK3BoardSettingsEventHandler {
public:
    virtual ~CZBSDK3BoardSettingsEventHandler() = default;
    virtual void OnKavioCalibrateGotoNextPt(int) {}
    virtual void OnCalibrateTargetColorChange(int, int) {}
    virtual void OnKavioCalibrationError(int, _ZBSDK_CALIBRATION_ERROR) {}
    virtual void OnZBSDKCameraEnumerationState(int) {}
    virtual void OnZBSDK3CameraSupportMode(int, bool) {}
    virtual void OnFPCalibrationStarted(int) {}
    virtual void OnFPCalibrationCanceled(int) {}
    virtual void OnFPCalibrationFinished(int) {}
    virtual void OnFPCalibrationStatus(int, int, int) {}
    virtual void OnFPCalibrationPointQuery(int, int, int, float, float) {}
    virtual void OnBringUpAcetate(bool, int) {}
    virtual void OnBringUpAcetateOnBoardOrTile(bool, int, int) {}
    virtual void OnErrorLogChanged() {}
    virtual void OnUpdateBatteryStatus(int, int) {}
    virtual void OnUpdateStylusTipStatus(int, int) {}
    virtual void OnRightClickBubble(int, int) {}
    virtual void OnUpdateFulcraStatus(int, int) {}
    virtual void OnSkyquillMute(int, bool) {}
    virtual void OnBoardMute(int, bool) {}
    virtual void OnPenTrayExists(int, bool) {}
    virtual void OnBubbleNotification(int, _ZBSDK_BUBBLE_NOTIFICATION_TYPE, int, int) {}
    virtual void OnBellagonBatteryStatus(int, int, int) {}
    virtual void OnVolume(int, _ZBSDK_VOLUME_DEVICE, float) {}
    virtual void OnMute(int, _ZBSDK_MUTE_DEVICE, bool) {}
};

// Version 3 list form of the diagnostics events: the operations of CZBSDK2DiagEventHandler.
class CZBSDK3DiagEventHandler {
public:
    virtual ~CZBSDK3DiagEventHandler() = default;
    virtual void OnKavioFWFlashCompletedPercentage(int) {}
    virtual void OnKavioFWFlashTotalPercentage(int) {}
    virtual void OnKavioFWFlashResult(bool) {}
    virtual void OnKavioAllCamsAlive(bool) {}
    virtual void OnKAVIOFWFileNotFoundA(char*) {}
    virtual void OnKAVIOFWFileNotFoundW(wchar_t*) {}
    virtual void OnKavioFWFlashWizardResult(int) {}
    virtual void OnKavioCameraPixels(unsigned char*, int, KAVIO_TARGET, unsigned char) {}
    virtual void OnKavioDeviceTargetSectorInProgress(int, int, int) {}
    virtual void OnRow_Delay(int, int, int) {}
    virtual void OnFrame_Delay(int, int, int) {}
    virtual void OnStart_Col(int, int, int) {}
    virtual void OnStart_Row(int, int, int) {}
    virtual void OnAtod_Gain(int, unsigned char, unsigned char, unsigned char) {}
    virtual void OnRow_Integration(int, int, int) {}
    virtual void OnKavioCamSerialNumsW(int, KAVIO_TARGET, wchar_t*, int) {}
    virtual void OnKavioCamSerialNumsA(int, KAVIO_TARGET, char*, int) {}
    virtual void OnKavioFwVersions(int, KAVIO_TARGET, unsigned char, int, int) {}
    virtual void OnKavioFwUpgradeInfo(KAVIO_TARGET, unsigned char, int, int) {}
    virtual void OnKavioFwChecksums(int, KAVIO_TARGET, unsigned char, unsigned long) {}
    virtual void OnFirmwareChecksumsW(int, KAVIO_TARGET, unsigned char, wchar_t*) {}
    virtual void OnFirmwareChecksumsA(int, KAVIO_TARGET, unsigned char, char*) {}
    virtual void OnKavioCalibrationData(unsigned char*, int) {}
    virtual void OnQBarFwVersions(int, unsigned char, int, int) {}
    virtual void OnQBarFwChecksums(int, unsigned char, unsigned long) {}
    virtual void OnQBarPresent(int) {}
    virtual void OnQBarCheckUpgrade(int) {}
    virtual void OnQBarFlashPercentage(int) {}
    virtual void OnQBarFlashStep(int) {}
    virtual void OnQBarFlashError(int) {}
    virtual void OnQBarButtonEvent(int) {}
    virtual void OnQBarQueryResult(int, _ZBSDK_QBAR_QUERY_RESULT_TYPE, int) {}
    virtual void OnDeviceCheckUpgrade(int, int) {}
    virtual void OnDeviceFlashPercentage(int) {}
    virtual void OnDeviceFlashStep(int) {}
    virtual void OnDeviceFlashError(int) {}
    virtual void OnDeviceHardwareVersionA(KAVIO_TARGET, char*, int) {}
    virtual void OnDeviceHardwareVersionWithBoardA(int, KAVIO_TARGET, char const*) {}
    virtual void OnDeviceHardwareVersionWithBoardW(int, KAVIO_TARGET, wchar_t const*) {}
    virtual void OnGetHardwareParameter(int, _ZBSDK_HARDWARE_PARAMETER, double) {}
    virtual void OnGetIntHardwareParameter(int, _ZBSDK_INT_HARDWARE_PARAMETER, unsigned int) {}
};

// Version 3 list form of the test events: the operations of CZBSDK2TestEventHandler.
class CZBSDK3TestEventHandler {
public:
    virtual ~CZBSDK3TestEventHandler() = default;
    virtual void OnBoardTestMsg(int, int) {}
};
