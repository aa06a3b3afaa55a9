#pragma once
// The handler interfaces through which a program receives SDK events. Every operation does
// nothing by default, so a program overrides only what it wants. Operations run on the thread
// that drains the client's queue (CZBSDKInternal::ProcessData), except OnMessageReceived, which
// runs on the messaging thread each time a message has been queued.

#include "CZBSDKCameraTargetList.h"
#include "CZBSDKContactList.h"
#include "CZBSDKWnd.h"
#include "ZBSDKEventEnums.h"

// The operations that a version-2 interface and its version-3 list form share, in slot order,
// each with a default body that does nothing.
#define ZBSDK_DEFAULT_OPERATION(signature) \
    virtual void signature {}
#define ZBSDK_ADVANCED_OPERATIONS(OP) \
    OP(OnKavioTrackerData(int, unsigned char, unsigned char, unsigned char)) \
    OP(OnKavioTrackerDataEx(int, int, CZBSDKCameraTargetList*)) \
    OP(OnKavioRawWidthHeight(int, int, int)) \
    OP(OnKavioAspectRatioAndDeltaAngles(double, double, double, double, double)) \
    OP(OnKavioCameraPositions(int, float, float, float, float)) \
    OP(OnXYDownRaw(int, int, int, int)) \
    OP(OnXYMoveRaw(int, int, int, int)) \
    OP(OnXYUpRaw(int, int, int, int)) \
    OP(OnXYHoverRaw(int, int, int, int)) \
    OP(OnRightMouse(int)) \
    OP(OnMiddleMouse(int)) \
    OP(OnFloatMouse(int)) \
    OP(OnKeyboard(int)) \
    OP(OnPenTrayButton(ZBSDK_BUTTON_ACTION, int)) \
    OP(OnKavioMultiPointerMode(int, bool)) \
    OP(OnMouseStateChange(ZBSDK_MOUSE_STATE)) \
    OP(OnRawDataFromController(int, int, unsigned char*, int)) \
    OP(OnMultiPointContact(CZBSDKContactList&)) \
    OP(OnGestureDown(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float)) \
    OP(OnGestureMove(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float)) \
    OP(OnGestureUp(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float)) \
    OP(OnGestureDownEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int)) \
    OP(OnGestureMoveEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int)) \
    OP(OnGestureUpEx(int, CZBSDKWnd&, ZBSDK_GESTURE_TYPE, int, int, float, float, int, int, int, int)) \
    OP(OnBoardCapabilities(int, ZBSDK_BOARD_CAPABILITIES, int)) \
    OP(OnProximityStateChange(int, ZBSDK_PROXIMITY_STATE)) \
    OP(OnWindowState(_ZBSDK_WINDOW_STATE, CZBSDKWnd, _ZBSDK_WND_FLAGS, int))

#define ZBSDK_BOARD_SETTINGS_OPERATIONS(OP) \
    OP(OnKavioCalibrateGotoNextPt(int)) \
    OP(OnCalibrateTargetColorChange(int, int)) \
    OP(OnKavioCalibrationError(int, _ZBSDK_CALIBRATION_ERROR)) \
    OP(OnZBSDKCameraEnumerationState(int)) \
    OP(OnZBSDK3CameraSupportMode(int, bool)) \
    OP(OnFPCalibrationStarted(int)) \
    OP(OnFPCalibrationCanceled(int)) \
    OP(OnFPCalibrationFinished(int)) \
    OP(OnFPCalibrationStatus(int, int, int)) \
    OP(OnFPCalibrationPointQuery(int, int, int, float, float)) \
    OP(OnBringUpAcetate(bool, int)) \
    OP(OnBringUpAcetateOnBoardOrTile(bool, int, int)) \
    OP(OnErrorLogChanged()) \
    OP(OnUpdateBatteryStatus(int, int)) \
    OP(OnUpdateStylusTipStatus(int, int)) \
    OP(OnRightClickBubble(int, int)) \
    OP(OnUpdateFulcraStatus(int, int)) \
    OP(OnSkyquillMute(int, bool)) \
    OP(OnBoardMute(int, bool)) \
    OP(OnPenTrayExists(int, bool)) \
    OP(OnBubbleNotification(int, _ZBSDK_BUBBLE_NOTIFICATION_TYPE, int, int)) \
    OP(OnBellagonBatteryStatus(int, int, int)) \
    OP(OnVolume(int, _ZBSDK_VOLUME_DEVICE, float)) \
    OP(OnMute(int, _ZBSDK_MUTE_DEVICE, bool))

#define ZBSDK_DIAG_OPERATIONS(OP) \
    OP(OnKavioFWFlashCompletedPercentage(int)) \
    OP(OnKavioFWFlashTotalPercentage(int)) \
    OP(OnKavioFWFlashResult(bool)) \
    OP(OnKavioAllCamsAlive(bool)) \
    OP(OnKAVIOFWFileNotFoundA(char*)) \
    OP(OnKAVIOFWFileNotFoundW(wchar_t*)) \
    OP(OnKavioFWFlashWizardResult(int)) \
    OP(OnKavioCameraPixels(unsigned char*, int, KAVIO_TARGET, unsigned char)) \
    OP(OnKavioDeviceTargetSectorInProgress(int, int, int)) \
    OP(OnRow_Delay(int, int, int)) \
    OP(OnFrame_Delay(int, int, int)) \
    OP(OnStart_Col(int, int, int)) \
    OP(OnStart_Row(int, int, int)) \
    OP(OnAtod_Gain(int, unsigned char, unsigned char, unsigned char)) \
    OP(OnRow_Integration(int, int, int)) \
    OP(OnKavioCamSerialNumsW(int, KAVIO_TARGET, wchar_t*, int)) \
    OP(OnKavioCamSerialNumsA(int, KAVIO_TARGET, char*, int)) \
    OP(OnKavioFwVersions(int, KAVIO_TARGET, unsigned char, int, int)) \
    OP(OnKavioFwUpgradeInfo(KAVIO_TARGET, unsigned char, int, int)) \
    OP(OnKavioFwChecksums(int, KAVIO_TARGET, unsigned char, unsigned long)) \
    OP(OnFirmwareChecksumsW(int, KAVIO_TARGET, unsigned char, wchar_t*)) \
    OP(OnFirmwareChecksumsA(int, KAVIO_TARGET, unsigned char, char*)) \
    OP(OnKavioCalibrationData(unsigned char*, int)) \
    OP(OnQBarFwVersions(int, unsigned char, int, int)) \
    OP(OnQBarFwChecksums(int, unsigned char, unsigned long)) \
    OP(OnQBarPresent(int)) \
    OP(OnQBarCheckUpgrade(int)) \
    OP(OnQBarFlashPercentage(int)) \
    OP(OnQBarFlashStep(int)) \
    OP(OnQBarFlashError(int)) \
    OP(OnQBarButtonEvent(int)) \
    OP(OnQBarQueryResult(int, _ZBSDK_QBAR_QUERY_RESULT_TYPE, int)) \
    OP(OnDeviceCheckUpgrade(int, int)) \
    OP(OnDeviceFlashPercentage(int)) \
    OP(OnDeviceFlashStep(int)) \
    OP(OnDeviceFlashError(int)) \
    OP(OnDeviceHardwareVersionA(KAVIO_TARGET, char*, int)) \
    OP(OnDeviceHardwareVersionWithBoardA(int, KAVIO_TARGET, char const*)) \
    OP(OnDeviceHardwareVersionWithBoardW(int, KAVIO_TARGET, wchar_t const*)) \
    OP(OnGetHardwareParameter(int, _ZBSDK_HARDWARE_PARAMETER, double)) \
    OP(OnGetIntHardwareParameter(int, _ZBSDK_INT_HARDWARE_PARAMETER, unsigned int))

#define ZBSDK_TEST_OPERATIONS(OP) \
    OP(OnBoardTestMsg(int, int))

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
    ZBSDK_ADVANCED_OPERATIONS(ZBSDK_DEFAULT_OPERATION)
};

// Calibration, board state and device notifications (one handler).
class CZBSDK2BoardSettingsEventHandler {
public:
    virtual ~CZBSDK2BoardSettingsEventHandler() = default;
    ZBSDK_BOARD_SETTINGS_OPERATIONS(ZBSDK_DEFAULT_OPERATION)
};

// Firmware, camera diagnostics and hardware parameters (one handler).
class CZBSDK2DiagEventHandler {
public:
    virtual ~CZBSDK2DiagEventHandler() = default;
    ZBSDK_DIAG_OPERATIONS(ZBSDK_DEFAULT_OPERATION)
};

// Board test messages (one handler).
class CZBSDK2TestEventHandler {
public:
    virtual ~CZBSDK2TestEventHandler() = default;
    ZBSDK_TEST_OPERATIONS(ZBSDK_DEFAULT_OPERATION)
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
    ZBSDK_ADVANCED_OPERATIONS(ZBSDK_DEFAULT_OPERATION)
    // Tracker data unpacked: board, the 2-bit fields of the first data byte (camera 0 first),
    // then the second and third data byte as one 16-bit value. The four-argument form above is
    // not called on version-3 handlers.
    virtual void OnKavioTrackerData(int, int, int, int, int, int) {}
};

// Version 3 list form of the board-settings events: the operations of CZBSDK2BoardSettingsEventHandler.
class CZBSDK3BoardSettingsEventHandler {
public:
    virtual ~CZBSDK3BoardSettingsEventHandler() = default;
    ZBSDK_BOARD_SETTINGS_OPERATIONS(ZBSDK_DEFAULT_OPERATION)
};

// Version 3 list form of the diagnostics events: the operations of CZBSDK2DiagEventHandler.
class CZBSDK3DiagEventHandler {
public:
    virtual ~CZBSDK3DiagEventHandler() = default;
    ZBSDK_DIAG_OPERATIONS(ZBSDK_DEFAULT_OPERATION)
    // Raw controller data (board, message id, bytes, count), also given to the version-2
    // advanced handler.
    virtual void OnRawDataFromController(int, int, unsigned char*, int) {}
};

// Version 3 list form of the test events: the operations of CZBSDK2TestEventHandler.
class CZBSDK3TestEventHandler {
public:
    virtual ~CZBSDK3TestEventHandler() = default;
    ZBSDK_TEST_OPERATIONS(ZBSDK_DEFAULT_OPERATION)
};
