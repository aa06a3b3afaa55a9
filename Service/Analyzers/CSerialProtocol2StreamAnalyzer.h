#pragma once
// The serial protocol 2 analyser; one of the bases of the board object, so there is one per board.
// It cuts frames out of the bytes the board hands to DataIn, routes each by its command to its
// decoder, answers status reports, runs the start-up schedule that queries a newly identified
// device one item per status report, keeps the acknowledgement wait list, and frames the commands
// it sends. Everything it reports leaves through its virtual operations (the slots below, in
// order), whose defaults do nothing or answer the neutral value; the board overrides them.
//
// Threads:
//  - Decoding (ProcessDataSP2 and everything it calls) runs on one thread at a time: the board's
//    data thread. Raw input from an SDK client is appended to the input queue and handed to that
//    thread through the raw-input poster (SetRawInputPoster); without a poster it is decoded on
//    the caller's thread, for an analyser that has no data thread.
//  - DataIn and GrabDataFromPort share the input queue under m_InputLock.
//  - Senders run on any thread; one frame's pieces reach OnDataOut together under m_OutputLock.
//  - The report texts are guarded by m_csReportTexts; readers get copies.
//  - Other state is written by the decoders and read elsewhere as plain or atomic values.
// Time: DeviceClockSeam (64-bit monotonic milliseconds).

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BoardTypes.h"
#include "CAtlString.h"
#include "CContactPoint.h"
#include "CSCriticalSection.h"
#include "CThreadBase.h"
#include "CTimer.h"
#include "CWaitEvent.h"
#include "HexImage.h"
#include "Protocol2Frame.h"
#include "Sp2CallbackTypes.h"
#include "Sp2CameraTypes.h"
#include "Sp2ContactsTypes.h"
#include "ToolMode.h"

// Indexes of the Halcyra result texts.
enum HALCYRA_TESTS : int32_t {
    HALCYRA_HARDWARE_VERSION = 0,
    HALCYRA_SERIAL_NUMBER = 1,
    HALCYRA_UNUSED_2 = 2,
    HALCYRA_LENS_TOP_LEFT = 3,
    HALCYRA_LENS_TOP_RIGHT = 4,
    HALCYRA_CAMERA_TOP_LEFT = 5,
    HALCYRA_CAMERA_TOP_RIGHT = 6,
    HALCYRA_VSYNC = 7,
    HALCYRA_DMA_TOP_LEFT = 8,
    HALCYRA_DMA_TOP_RIGHT = 9,
    HALCYRA_ASPECT_RATIO = 10,
    HALCYRA_HEIGHT_RATIO = 11,
    HALCYRA_LEFT_DELTA_ANGLE = 12,
    HALCYRA_RIGHT_DELTA_ANGLE = 13,
    HALCYRA_TESTS_COUNT = 14,
};

// Indexes of the per-camera texts.
enum CAMERA_SETTINGS : int32_t {
    CAMERA_SERIAL_NUMBER = 0,
    CAMERA_CHECKSUM = 1,
    CAMERA_INTEGRATION_TIME = 2,
    CAMERA_HORIZONTAL_BLANKING = 3,
    CAMERA_VERTICAL_BLANKING = 4,
    CAMERA_START_ROW = 5,
    CAMERA_START_COLUMN = 6,
    CAMERA_FOCAL_LENGTH = 7,
    CAMERA_X_OPTICAL_CENTER = 8,
    CAMERA_Y_OPTICAL_CENTER = 9,
    CAMERA_UNDISTORTION_3 = 10,
    CAMERA_UNDISTORTION_5 = 11,
    CAMERA_UNDISTORTION_7 = 12,
    CAMERA_DISTORTION_3 = 13,
    CAMERA_DISTORTION_5 = 14,
    CAMERA_DISTORTION_7 = 15,
    CAMERA_SETTINGS_COUNT = 16,
};

// Indexes of the start-up test texts of the resistive boards.
enum ORVANE_TESTS : int32_t {
    ORVANE_X_MINUS = 0,
    ORVANE_Y_MINUS = 1,  // YL- on three-sheet boards
    ORVANE_Y_PLUS = 2,   // YL+
    ORVANE_X_PLUS = 3,
    ORVANE_YR_MINUS = 4,
    ORVANE_YR_PLUS = 5,
    ORVANE_USB_POWER = 6,
    ORVANE_PWR_IN = 7,
    ORVANE_VDD = 8,
    ORVANE_ASPECT_RATIO = 9,
    ORVANE_X_RESISTANCE = 10,
    ORVANE_Y_RESISTANCE = 11,  // YL on three-sheet boards
    ORVANE_YR_RESISTANCE = 12,
    ORVANE_BOARD_SIZE = 13,
    ORVANE_TESTS_COUNT = 14,
};

// Indexes of the firmware texts.
enum FIRMWARE_VERSIONS : int32_t {
    FIRMWARE_APPLICATION_VERSION = 0,
    FIRMWARE_APPLICATION_CHECKSUM = 1,
    FIRMWARE_BOOTLOADER_VERSION = 2,
    FIRMWARE_BOOTLOADER_CHECKSUM = 3,
    FIRMWARE_MANUFACTURING_VERSION = 4,
    FIRMWARE_MANUFACTURING_CHECKSUM = 5,
    FIRMWARE_VERSIONS_COUNT = 6,
};

class CSerialProtocol2StreamAnalyzer {
public:
    static constexpr int kNumberOfCameras = 2;
    static constexpr unsigned char kHalcyraTestCommand = 0xE0;
    static constexpr unsigned char kDeltaAngleQueryCommand = 0xA1;
    static constexpr unsigned char kUpgradeRequestCommand = 0xF0;
    // How long the blocking tests wait for their answer.
    static constexpr unsigned long kTestAnswerTimeoutMs = 3000;
    // The largest frame: a long one with 255 payload bytes.
    static constexpr int kMaxFrameLength = 259;
    // Report payload sizes are kept within these bounds.
    static constexpr int kMinPacketSize = 1;
    static constexpr int kMaxPacketSize = 1024;
    // Bytes the input queue holds at most; what does not fit is dropped (logged once per overflow).
    static constexpr size_t kMaxInputQueueBytes = 64 * 1024;
    // Consecutive failed grabs after which the board is told that the device does not respond.
    static constexpr int kMaxBadGrabs = 30;
    // The start-up schedule's last step, and where the step counter wraps back to.
    static constexpr unsigned int kLastStartUpStep = 27;
    static constexpr unsigned int kStatusStepWrap = 1000;
    // The calibration reminder repeats at most this often.
    static constexpr uint64_t kCalibrationReminderMs = 1800000;
    // Status requests go at most this often; one unanswered this long is asked again.
    static constexpr uint64_t kStatusRequestPeriodMs = 50;
    static constexpr uint64_t kStatusAnswerTimeoutMs = 1000;
    // Device type of the camera boards behind a virtual camera port.
    static constexpr unsigned char kCameraBoardDeviceType = 9;

    CSerialProtocol2StreamAnalyzer();
    virtual ~CSerialProtocol2StreamAnalyzer();
    CSerialProtocol2StreamAnalyzer(const CSerialProtocol2StreamAnalyzer&) = delete;
    CSerialProtocol2StreamAnalyzer& operator=(const CSerialProtocol2StreamAnalyzer&) = delete;

    // --- model and port ---
    unsigned char GetProtocol2ModelNumber() const { return m_nModelNumber.load(); }
    void SetProtocol2ModelNumber(unsigned char model) { m_nModelNumber.store(model); }
    // The device type of the device (0xFF until one is known); its address in targeted commands.
    unsigned char GetDeviceType() const { return m_nDeviceType.load(); }
    // The controller's hardware version text (empty until it answered); a copy.
    CAtlString GetProtocol2HardwareVersion();
    void SetProtocol2HardwareVersion(const CAtlString& text);
    // Report-based port: frames go out padded to the output report size, with report id 2, and a
    // frame received takes up whole input reports.
    void SetIsUsb(bool usb) { m_bIsUsb.store(usb); }
    bool GetIsUsb() const { return m_bIsUsb.load(); }
    void SetProjected(bool projected) { m_bProjected.store(projected); }
    bool GetProjected() const { return m_bProjected.load(); }
    // Payload bytes of one input and one output report (17 until set), kept within 1..1024.
    void SetInPacketSize(int size);
    void SetOutPacketSize(int size);
    int GetInPacketSize() const { return m_nInPacketSize.load(); }
    int GetOutPacketSize() const { return m_nOutPacketSize.load(); }
    void SetIsManufacturingMode(bool on) { m_bManufacturingMode.store(on); }
    bool IsManufacturingMode() const { return m_bManufacturingMode.load(); }
    unsigned char GetNumberOfCameras() const { return kNumberOfCameras; }

    // --- orientation flag: whether an orientation program runs for this board ---
    bool IsOrientInProgress() const { return m_bOrientInProgress.load(); }
    void OnOrientAppRegistered();
    void OnOrientAppDeregistered();
    void SetSuccessfulSoftwareOrient(bool succeeded);
    void CancelOrient();
    // Whether the device's own alignment correction may be used (it is not suppressed).
    bool IsHWBoardAlignmentUsable() const { return m_bHWAlignmentUsable.load(); }
    // The multi-pointer (dual) mode the device reported in its last device-control reply.
    bool GetDeviceMultiPointerMode() const { return m_bDualMode.load(); }

    // --- result texts: setters store a copy and signal the answer event; readers return copies.
    // An index outside its table stores nothing and reads as empty. ---
    void SetFirmwareInfo(FIRMWARE_VERSIONS kind, const CAtlString& text);
    void SetKavioInfo(HALCYRA_TESTS kind, const CAtlString& text);
    void SetCameraInfo(int camera, CAMERA_SETTINGS kind, const CAtlString& text);
    void SetOrvaneTestString(ORVANE_TESTS kind, const CAtlString& text);
    CAtlString GetFirmwareString(FIRMWARE_VERSIONS kind);
    CAtlString GetHalcyraTestString(HALCYRA_TESTS kind);
    CAtlString GetCameraString(CAMERA_SETTINGS kind, int camera);
    CAtlString GetOrvaneTestString(ORVANE_TESTS kind);

    // --- blocking tests (never on the data thread: its answers arrive there). One runs at a time;
    // a second caller waits for the first. ---
    // Sends the wireless-pen test command with the three bytes of the 24-bit code, highest first,
    // and waits up to 3000 ms for the answer. Answered: stores "Pass" (non-zero result byte) or
    // "Fail" as the text of `slot`, resets the event, true. Timed out: stores nothing, leaves the
    // event as it is, false.
    bool HalcyraPassFailTest(int code, HALCYRA_TESTS slot);
    // Sends the delta-angle query for the camera and waits up to 3000 ms; answered: resets the
    // event, true; timed out: false.
    bool CalibrationInfo(unsigned char camera);
    // The last wireless-pen test result byte.
    unsigned char GetResult() const { return m_nResult.load(); }
    // The board's answer to a wireless-pen test: keeps bits 24 to 31 of the value as the result
    // byte and signals the answer event.
    void ProcessHalcyraResponse(int id, int value);

    // --- framing (Sp2Framing.cpp) ---
    // Frames the command and hands it to OnDataOut, all under the output lock. Form 2 picks short
    // (up to 14 payload bytes) or long; forms other than 0, 1, 2, a negative length, a length the
    // form cannot carry, or a missing payload send nothing and are logged. On a report-based port
    // the frame goes out in pieces of the output report size, the last one padded with zeros.
    void FrameChecksumAndSendData(unsigned char command, const unsigned char* payload, int length, int form);
    // Writes the header of a frame with `length` payload bytes (form 2 resolved by length).
    void FramePacket(unsigned char* buffer, int length, int form);
    // Stores the check byte after the frame whose header is at `buffer` (form 0 short, 1 long).
    void CalculateFrameChecksum(unsigned char* buffer, int form);
    // Zeros every byte after the check byte up to the end of the output report that holds it.
    // `buffer` must hold the frame rounded up to a whole number of output reports.
    void PaddPacket(unsigned char* buffer, int form);
    // Cuts the next frame out of the input queue into the current frame. False only when bytes
    // were thrown away and no frame was found in what was left; `grabbed` (may be null) tells
    // whether a new frame is there. A frame still arriving stays queued.
    bool GrabDataFromPort(bool* grabbed);
    // Raw protocol bytes from an SDK client: queued like device input and decoded on the data
    // thread when a poster is set (true: queued), else decoded here (the dispatch result).
    // A count of 0 or less, or no bytes, queues nothing and is logged (false).
    bool GiveRawInput2(const unsigned char* bytes, int count);
    // What GiveRawInput2 calls to have the queue decoded on the data thread; set by the board
    // before raw input can arrive.
    void SetRawInputPoster(std::function<void()> poster) { m_rawInputPoster = std::move(poster); }

    // --- dispatch (Sp2Dispatch.cpp); data thread ---
    // Grabs and handles every complete frame queued, counts a call that ended with thrown-away
    // bytes towards the device time-out, and runs the wait list's time-outs. Returns the last
    // grab's result.
    bool ProcessDataSP2();
    // Handles the current frame: its command acknowledges waiting entries, then it is routed.
    void ProcessPacket();
    // The acknowledgement wait list. Entries are resent every 500 ms up to 5 times and dropped at
    // the next check; any frame carrying the command acknowledges it.
    void AddCommandToCommandAckWaitList(unsigned char command, const unsigned char* payload, int length, int form);
    bool RemoveCommandFromCommandAckWaitList(unsigned char command);
    bool CheckTimeoutsInCommandAckWaitList();
    // Runs the start-up schedule step the counter stands at.
    void RunTimerActivities();

    // --- status and device control (Sp2Status.cpp) ---
    // One status request is outstanding at a time. A report (an answer looks like an unasked
    // report) makes the next one due, sent a period after the last at the earliest, so extra
    // reports add no polling. Data thread: the dispatch and the board's loop send what is due.
    void SendDueStatusRequest();
    // The board's wait, cut short to when SendDueStatusRequest has something to send.
    unsigned long StatusRequestWaitMs(unsigned long idleMs) const;
    // Short form (mask, value); model 167 gets the long form with 0, 0 second.
    void SendDeviceControl(unsigned char mask, unsigned char value);
    void SendDeviceControlEx(unsigned char mask1, unsigned char value1, unsigned char mask2, unsigned char value2);
    void SendDeviceControlQuery(unsigned char item);
    void SendDeviceControlMultiPointer(bool on);
    void SendDeviceControlHover(bool on);
    void SendDeviceControlXYAlignmentCorrectionSuppression(bool on);
    void SendDeviceControlRawDeviceDataReporting(bool on);
    void SendDeviceControlProjectedMode(bool on);
    void SendDeviceControlControllerMustStayAlive(bool on);
    void SendDeviceControlPenUpDownMsg(bool on);
    // The device has no hardware filter setting: both send nothing.
    void SendDeviceControlFilters(bool on);
    void SendDeviceControlQueryFilters();

    // --- model, families and capabilities (Sp2Models.cpp) ---
    // Looks the device type up in the device table and reports the model to the board; a new
    // model restarts the start-up schedule.
    void SetModelNumber(unsigned char deviceType);
    static bool ShouldModelNumberUseTargetedCommand(unsigned char command, unsigned char model);
    static bool IsBellagonFamilyBasedOnModelNumber(unsigned char model);
    static bool IsBellagonFamilyBasedOnDeviceType(unsigned char deviceType);
    static bool GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& deviceType);
    static bool IsFPPodiumFamilyBasedOnModelNumber(unsigned char model);
    static bool IsFPPodiumFamilyBasedOnDeviceType(unsigned char deviceType);
    static bool IsFPPodiumPhase1FamilyBasedOnModelNumber(unsigned char model);
    static bool IsFPPodiumPhase1FamilyBasedOnDeviceType(unsigned char deviceType);
    static bool IsPellionFamilyBasedOnModelNumber(unsigned char model);
    static bool IsPellionFamilyBasedOnDeviceType(unsigned char deviceType);
    static bool IsPellionFamilyBasedOnCameraType(unsigned char cameraType);
    static bool IsPellionFamilyBasedOnPentrayType(unsigned char pentrayType);
    static bool IsPellionFamilyBasedOnDeviceAndCameraType(unsigned char deviceType, unsigned char cameraType);
    static bool IsPellionFamilyASICIFPBasedOnModelNumber(unsigned char model);
    static bool IsPellionFamilyASICIFPCameraBasedOnDeviceType(unsigned char cameraType);
    static bool IsZBRFamilyBasedOnModelNumber(unsigned char model);
    // The Pellion tables: false, `out` unchanged, when the value has no entry.
    static bool GetPellionFamilyCameraTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& out);
    static bool GetPellionFamilyCameraTypeBasedOnDeviceType(unsigned char deviceType, unsigned char& out);
    static bool GetPellionFamilyPentrayTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& out);
    static bool GetPellionFamilyPentrayTypeBasedOnDeviceType(unsigned char deviceType, unsigned char& out);
    static bool GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& out);
    static bool GetPellionFamilyDeviceTypeBasedOnCameraType(unsigned char cameraType, unsigned char& out);
    // The button-panel type of a Pellion model.
    static bool GetPellionFamilyTunewellTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& out);
    void SendDeviceCapabilityQuery(unsigned char deviceType, unsigned char deviceId, unsigned char page);
    // Sends the four-touch setting of the board when the device supports four touches.
    void Update4TouchMode();
    bool GetCapabilityDualTouch() const { return m_bCapabilityDualTouch.load(); }
    bool GetCapability25PtCalibration() const { return m_bCapability25PtCalibration.load(); }
    bool GetCapabilityAsicCameraImplementation() const { return m_bCapabilityAsicCameraImplementation.load(); }
    bool GetCapabilityProximityImplementation() const { return m_bCapabilityProximityImplementation.load(); }
    // The board's diagonal by model (and serial number text for model 153); 0 when unknown.
    int GetBoardSizeInInches();
    bool DoesSupportVolume() const { return GetProtocol2ModelNumber() == 170; }

    // --- senders (Sp2Senders.cpp); any thread ---
    void SendStatus();
    void SendSystemQuery();
    // Nothing is sent while an orientation is in progress. `remember` keeps the three values as
    // the awaited item.
    void SendDeviceInfoQuerySet(unsigned char address, unsigned char subAddress, unsigned char item, bool remember);
    void RestoreOrientHardwareSetting();
    void SendPenToolStatus();
    void SendQueryToolStatusCmd(unsigned char address, unsigned char sub);
    void SendQueryAspectRatio();
    void SendDeviceControlEnableAutomaticInputDetection(bool on);
    void SendQuerySpeakerVolumeControl();
    void SendQueryHeadsetVolumeControl();
    void SendQueryTemperatureReport();
    void SendQueryFanSpeedReport();
    void SendSet4Touch(bool on);
    void SendSetLEDTargetedCmd(unsigned char values, unsigned char address, unsigned char subAddress,
                               unsigned char mask);
    void SendSetFingerPenMode(int mode);
    void SendErrorQuery(unsigned char deviceType, unsigned char deviceId, unsigned char selector,
                        unsigned short index);
    void SendAlignmentCapabilityQuery();
    void SendQueryCoefficientAlignmentData();
    void SendQueryArbxCameraSettings2(unsigned char deviceType, unsigned char camera);
    void SendPowerOverride(unsigned char deviceType, unsigned char value);
    void SendHalcyraTestCommand(unsigned char first, unsigned char second, unsigned char third);
    void PrepareAndSendHalcyraTestCommand(int code);
    void SendQueryDeltaAngle(unsigned char camera);

    // --- virtual operations, in slot order; the board overrides them ---
    virtual void DataIn(unsigned char* bytes, unsigned int count);
    virtual CAtlString GetFriendlyPortName();
    virtual bool IsConnectedToPoweredHub();
    virtual void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId);
    virtual void OnRawPacket(unsigned char* bytes, unsigned int count, bool incoming, bool verboseOnly);
    virtual void OnContactDown();
    virtual void OnContactUp();
    virtual bool PreprocessMultiTouchXY(std::vector<CContactPoint>& points);
    virtual bool PreprocessXY(unsigned char state, long x, long y);
    virtual bool PreprocessTool(unsigned long tool);
    virtual bool PreprocessButton(unsigned long button);
    virtual void OnXYMessage(unsigned int state, long x, long y, long z);
    virtual void OnXYMessageList(std::vector<CContactPoint>& points,
                                 std::vector<std::vector<std::pair<double, double>>>* observations);
    virtual void OnXYHover(long x, long y, short z, bool inRange);
    virtual void OnHover(bool on);
    virtual void OnButtonDown(int button);
    virtual void OnButtonUp(int button);
    virtual void OnTwoButtonPressAndHold();
    virtual void OnUserActivateAlignment();
    virtual void OnNewTool(unsigned long tool, int side, bool midStream, int contact, bool force, _TOOL_MODE mode,
                           bool fromPen);
    virtual void OnNewToolSDKTool(unsigned long tool, unsigned long sdkTool, int side, bool midStream, int contact,
                                  bool force, _TOOL_MODE mode, bool fromPen);
    virtual void OnArbxGetSerialNumberA(unsigned char target, const char* serial, const char* extra);
    virtual void OnArbxChecksum(unsigned char target, unsigned char kind, unsigned long checksum);
    virtual void OnFirmwareChecksum(unsigned char target, unsigned char kind, const char* text);
    virtual void OnArbxTracker(unsigned char a, unsigned char b, unsigned char c);
    virtual void OnArbxTrackerEx(int camera, CZBSDKCameraTargetList* targets);
    virtual void OnProximityStateChange(ZBSDK_PROXIMITY_STATE state);
    virtual void OnArbxAspectRatioAndDeltaAngles(double aspect, double height, double left, double right,
                                                 double extra);
    virtual void OnArbxCameraPostions(float a, float b, float c, float d);
    virtual void OnArbxRawWidthHeight(int width, int height, unsigned short value);
    virtual void OnArbxFirmwareVersion(unsigned char target, unsigned char kind, int major, int minor);
    virtual void OnArbxBuildVersion(unsigned char target, unsigned char kind, int major, int minor);
    virtual void OnBeginCameraCalibration();
    virtual void OnEndCameraCalibration();
    virtual void OnArbxPxlRequest(unsigned char* pixels, int count, unsigned char camera, bool last);
    virtual void OnArbxOrientToGoToNextPoint();
    virtual void OnArbxOrientFailed();
    virtual void OnCalibrateTargetColorChange(int colour);
    virtual void OnBeginTrackerMode();
    virtual void OnEndTrackerMode();
    virtual CAtlString GetModelString(unsigned char model);
    virtual void OnModelNumber(CAtlString text, unsigned char unused, unsigned char model, bool changed);
    virtual void CheckDeviceUpgrade(unsigned char address, unsigned char subAddress, unsigned char item);
    virtual void OnDeviceFlashError(int error);
    virtual void OnDeviceFlashPercentage(int percent);
    virtual void OnDeviceFlashStep(int step);
    virtual bool IsTesting();
    virtual void OnBoardTestMsg(int test, int value);
    virtual void OnRawData(int command, unsigned char* data, int length);
    virtual void OnBoardOrientPointCorrectionEnabled(bool enabled);
    virtual void OnModelNumberTimeout();
    virtual int GetBoardNumber();
    virtual void OnArbxRowDelay(unsigned char camera, unsigned short value);
    virtual void OnArbxFrameDelay(unsigned char camera, unsigned short value);
    virtual void OnArbxStartColRow(unsigned char camera, unsigned short column, unsigned short row);
    virtual void OnArbxAtoDGain(unsigned char camera, unsigned char a, unsigned char b);
    virtual void OnArbxIntegration(unsigned char camera, unsigned short value);
    virtual void OnHalcyraRoomControlBtn();
    virtual bool GetSuppressHardwareAlignmentCorrection();
    virtual void OnOrvaneHelpBtn();
    virtual void RegistryCustomHelpButton(CAtlString text);
    virtual void OnOrvaneVoltage(CAtlString name, float volts, bool pass);
    virtual void OnUpdateFulcraStatus(int board, int mode);
    virtual BOARD_STATUS GetBoardStatus();
    virtual void ChangeBoardStatus(BOARD_STATUS status);
    virtual int GetHardwareAlignmentPoints(tagCORRECTINFO** points);
    virtual void OnPenTrayExists(bool exists) = 0;
    virtual void OnXMinusVoltage(float volts) = 0;
    virtual void OnYMinusVoltage(float volts, bool left) = 0;
    virtual void OnYPlusVoltage(float volts, bool left) = 0;
    virtual void OnXPlusVoltage(float volts) = 0;
    virtual void OnUSBPower(float volts) = 0;
    virtual void OnPwrIn(float volts) = 0;
    virtual void OnVDD(float volts) = 0;
    virtual void OnResistanceX(double ohms) = 0;
    virtual void OnResistanceY(double ohms, bool left) = 0;
    virtual void OnBoardAspectRatio(int ratio) = 0;
    virtual void OnBoardSizeInches(int inches) = 0;
    virtual void OnHalcyraTestResult(unsigned char a, unsigned char b, unsigned char c, unsigned char d) = 0;
    virtual void OnModeSwitchThreshold(int penFinger, int fingerEraser, bool flag);
    virtual void OnModeSwitchThresholdMinMax(int minimum, int maximum, bool flag);
    virtual void OnModeSwitchThresholdDefault(int penFinger, int fingerEraser, bool flag);
    virtual void OnToolOperatingModeSupported();
    virtual void OnVolumeChange(short step);
    virtual void OnMenuButton();
    virtual void OnPowerButton();
    virtual void OnUpdateBellagonBatteryStatus(int status);
    virtual void OnBoardEnableHardwareFilters(bool on);
    virtual void OnRequestedRawData(int command, unsigned char* data, int length);
    virtual void OnCameraPrinciplePoint(unsigned char camera, float x, float y);
    virtual void OnCameraFocalLength(unsigned char camera, float length);
    virtual void OnCameraDistortionCoefficients(unsigned char camera, float k3, float k5, float k7);
    virtual void OnCameraUndistortionCoefficients(unsigned char camera, float k3, float k5, float k7);
    virtual void OnBellagonProjectionMatrix(int camera, std::vector<std::vector<double>>& matrix);
    virtual void OnActivePenButtonDown(int button);
    virtual void OnActivePenButtonUp(int button);
    virtual void EndMultiPointContacts();
    virtual bool EndMultiPointContact(int id, unsigned long time);
    virtual void OnArbxMultPointerModeChange(bool on);
    virtual unsigned long GetLastSoftwareTool();
    virtual unsigned long SDKToolToVirtualTool(unsigned short tool);
    virtual void OnDeviceCapabilityDualTouch(bool on);
    virtual void OnDeviceCapability25PtCalibration(bool on);
    virtual void OnDeviceCapabilityAsicCameraImplementation(bool on);
    virtual void OnDeviceCapabilityProximityImplementation(bool on);
    virtual void OnPenTrayToolFromZB6(unsigned long tool, int side);
    virtual void OnUsbAndVideoMap(unsigned char usb1, unsigned char usb2, unsigned char usb3);
    virtual void OnControlDeviceSuspended(unsigned char value);
    virtual void OnProximityControl(unsigned char value);
    virtual void OnVolumeControl(_ZBSDK_VOLUME_DEVICE device, unsigned char volume);
    virtual bool HandleBubbleNotification(_ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y);
    virtual void OnPenTrayToolButtonFromPellion(unsigned long tool);
    virtual void OnUpdateToolMapForPellion(unsigned long tool, _TOOL_MODE mode, const wchar_t* name);
    virtual void OnToolUpdateFromPellion(unsigned long tool, unsigned long sdkTool, int side, _TOOL_MODE mode);
    virtual void OnPenEvent(unsigned char a, unsigned char b, unsigned char c);
    virtual void OnClearPellionToolMap(bool all);
    virtual unsigned long GetLastValidPellionPenTool();
    virtual tagCORRECTINFO* OnGetCorrectorInfo();
    virtual void OnBellagonCalibrationDone() = 0;

    // --- hardware alignment, camera calibration and delta angles (Sp2Alignment*.cpp,
    // Sp2Calibration*.cpp). The orientation and calibration flags are atomics; the alignment data
    // (points copy, grid, type, coefficients, full-scale data) are guarded by m_csAlignment, and
    // every image a chunk is cut from is copied out under it. Decoders run on the data thread,
    // the other operations on the thread of the SDK request or setting change. ---
public:
    enum ALIGNMENT_TYPE : int32_t {
        ALIGNMENT_SOFTWARE = 0,
        ALIGNMENT_RAW = 1,
        ALIGNMENT_COEFFICIENTS = 2,
        ALIGNMENT_RAW_WITHOUT_BORDER = 3,
    };
    // Chunks of the streamed form carry at most this many payload bytes (count included).
    static constexpr int kAlignmentChunkLimit = 14;
    // A cell's map must carry each raw corner to within this distance of its expected point.
    static constexpr double kAlignmentMaxCornerError = 0.5;
    // Stable samples after which a four-point target is taken: serial line, report-based port.
    static constexpr int kStableSamplesSerial = 30;
    static constexpr int kStableSamplesUsb = 60;
    // Stable samples after which a Pellion target counts as taken.
    static constexpr int kStableSamplesPellion = 120;

    // Chooses the alignment after the board's orientation points changed; sends the start or
    // records a software orientation.
    void StartAlignmentDataTransferProcedureIfSupported();
    // A second start while one is outstanding cancels the orientation.
    void StartAlignmentDataTransferProcedure();
    int DetermineIfAlignmentIsSupported(unsigned char capability1, unsigned char capability2, int precision);
    // --- board alignment points (CZENTABoardAlignment.cpp) ---
    // DetermineIfAlignmentIsSupported with the controller's last capability answer.
    int AlignmentTypeForPrecision(int precision);
    void DetermineWhichOrientToUse();
    // Precision codes: 0 four points, 1 nine, 2 twenty, 7 twelve, 5 anything else.
    int GetPrecisionOfLastOrient();
    int GetPrecisionFromHardwareAlignmentData();
    int GetAlignmentType();
    void SendAlignmentControl(int state, int flag);
    // One chunk of the streamed form for `remaining` bytes of the image (never bytes outside it).
    void SendCoefficientAlignmentData(int remaining, int limit);
    void SendExpectedScreenCoordinateDataWithBytesRemaining(int remaining, int limit);
    void SendRawDataPoint(int remaining, int limit);
    // One packet of the first form from point `index` on.
    void SendExpectedScreenCoordinateData(int index);
    void SendQueryMultiTouchAngleReport();
    void QueryBoardSize() { SendSetBoardSize(0); }
    void SendSetBoardSize(int inches);
    void SetFullScaleCalData(const tagFULLSCALECALDATA& data);
    // The data set last, or the board's stored data before any was set.
    tagFULLSCALECALDATA GetFullScaleCalData();
    // Fits every cell; false, with the coefficients cleared and a log line, when a cell is
    // degenerate, misses a corner by more than kAlignmentMaxCornerError or gives a value a
    // single-precision float cannot hold.
    bool CalculateAllAlignmentCoefficients();
    std::vector<double> GetAlignmentCoefficients();

    // Camera calibration. The start comes in two halves kCalibrateRawReportingDelayMs apart:
    // BeginCalibrate sets the state and disables the delta angles, and returns the start's number;
    // ResumeCalibrate(number) then turns raw reporting on, unless that start was stopped, ended or
    // followed by another meanwhile. StartCalibrate does both, sleeping between them (device clock).
    static constexpr int kCalibrateRawReportingDelayMs = 1000;
    unsigned BeginCalibrate();
    void ResumeCalibrate(unsigned start);
    void StartCalibrate();
    void StopCalibrate();
    void BackOnePointCalibrate();
    // True when a result was sent to the controller.
    bool EndCalibrate();
    // One packet's four camera records (Pellion family), while the calibration runs.
    void DecodeCalibratePointPellion(const _TARGETINFO* targets);
    int GetCalibrateState() const { return m_nCalibrationState.load(); }
    int GetCalibratePoint() const { return m_nCalibratePoint.load(); }

    // Camera records of the large camera boards and their group (Sp2CameraRecords.cpp). The records
    // are created once, on the board's data thread, and written there; the group reads them under
    // its own lock while a member completes a cycle.
    void CreateCameras();
    // The records, one per camera; null before CreateCameras.
    tag_CAMERA* GetCameras();
    void ClearCameraObservations();
    void SetReceivedTouch(bool received) { m_bReceivedTouch.store(received); }
    bool GetReceivedTouch() const { return m_bReceivedTouch.load(); }
    // The camera tracker mode as the tracker requests last set it.
    void SetArbxTrackerMode(bool on) { m_bArbxTrackerMode.store(on); }
    bool GetArbxTrackerMode() const { return m_bArbxTrackerMode.load(); }
    // The group the board belongs to; shared, so a decoder keeps it alive while it uses it.
    void SetDunlowBoard(std::shared_ptr<CDunlowBoard> group);
    std::shared_ptr<CDunlowBoard> GetDunlowBoard();
    // Stores `length` bytes of projection matrices from byte `offset` of the current frame.
    void GetProjectionMatrix(int length, int offset);

    // Delta angles, aspect ratio, tracker mode. Every value is checked before it is sent: a
    // non-finite value, a delta angle of π/4 or more, or an aspect ratio outside 0.1..10 sends
    // nothing (false).
    bool SendSetDeltaAngle();
    bool SendSetDeltaAnglePellion6Pt(double dBL, double dTL, double dTR, double dBR, double aspect, double h1,
                                     double w1, double h2, double w2);
    bool SendSetDeltaAnglePellion25Pt(const BOARD_CAL_PM& pm);
    void SendSetEnableDeltaAngle(bool enable);
    void SendSetAspectRatio(unsigned char value);
    void StartTrackerMode2(unsigned char address);
    void StopTrackerMode2();
    void SendSetRawWidthHeight(bool on);

private:
    // The image of the streamed form for a command (16 raw points, 17 expected points, 18
    // coefficients).
    std::vector<unsigned char> AlignmentImage(unsigned char command);
    void SendAlignmentChunk(unsigned char command, int remaining, int limit);
    // The points the transfer uses: the four manufacturing points, or the board's copy.
    std::vector<tagCORRECTINFO> TransferPoints();
    void InitAlignmentProcedure();
    void StartAlignmentDataTransfer();
    void StartRawPointTransfer();
    void RemoveExtrapolatedAlignmentPoints();
    // The 16-bit count of a request, or -1 for 0xFF 0xFF (logged, and the orientation cancelled).
    int ReadRemainingCount(const protocol2::PayloadView& payload, int offset, const wchar_t* errorText);
    // Forwards `length` bytes of the payload from `offset` on, bounded by the payload.
    void ForwardRawData(int command, const protocol2::PayloadView& payload, int offset, int length);

    // The name of a camera in log lines: its number across the group, or the board's serial
    // number and L or R.
    CAtlString CameraName(int camera);

    // Calibration helpers.
    void GetCurrentPoint(_ONEPOINTRAWDATA& point);
    static bool IsNullPoint(const _ONEPOINTRAWDATA& point);
    bool PointIsStable(const _ONEPOINTRAWDATA& point) const;
    void SaveCalibratePoint();
    void NextPointCalibrate();
    static bool TargetHasContact(const _TARGETINFO* targets);
    static bool CheckValidTarget(const _TARGETINFO* targets);
    bool PointIsStablePellion() const;
    bool CalCalibrate();
    bool CalCalibratePellion6Pt(double values[9]);
    bool CalCalibratePellion25Pt(BOARD_CAL_PM& pm);
    void SendDeltaAngleFloats(const std::vector<float>& values, unsigned char first);

    std::unique_ptr<tag_CAMERA[]> m_pCameras;
    std::atomic<bool> m_bReceivedTouch{false};
    // Guards m_pDunlowBoard.
    CSCriticalSection m_csDunlowBoard;
    std::shared_ptr<CDunlowBoard> m_pDunlowBoard;

    // Guards the alignment data below.
    CSCriticalSection m_csAlignment;
    std::vector<tagCORRECTINFO> m_AlignmentPoints;
    int m_nAlignmentType = ALIGNMENT_SOFTWARE;
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    int m_nCellCount = 0;
    int m_nAlignmentPointCount = 25;
    int m_nCoefficientCount = 81;
    int m_nExpectedPacketCount = 9;
    std::vector<double> m_Coefficients;
    tagFULLSCALECALDATA m_FullScaleCalData = {0, 0, 4096, 4096};
    bool m_bFullScaleCalDataSet = false;
    unsigned char m_AlignmentCapability[2] = {0, 0};

    std::atomic<bool> m_bSavedCorrectionSuppressed{false};
    std::atomic<bool> m_bAlignmentTransferStarted{false};
    std::atomic<int> m_nAlignmentControlState{0};
    std::atomic<bool> m_bPenToolStatusPending{false};
    std::atomic<bool> m_bBellagonCalibrationDonePending{false};

    // Calibration state: written by the decoders on the data thread and by start, stop and step
    // back; m_nCalibrationState (above) is the procedure's state.
    std::atomic<int> m_nCalibratePoint{0};
    std::atomic<int> m_nCalibrateLastPoint{5};
    std::atomic<int> m_nStableSamples{0};
    int m_nUnstableSamples = 0;
    _ONEPOINTRAWDATA m_RefPoint = {};
    _ONEPOINTRAWDATA m_SavedPoints[4] = {};
    _TARGETINFO m_RefTargets[4] = {};
    _TARGETINFO m_CurTargets[4] = {};
    _TARGETINFO m_SavedTargets[25][4] = {};
    bool m_bStableColourPending = false;
    bool m_bIdleColourPending = false;
    double m_dDeltaAngleLeft = 0;
    double m_dDeltaAngleRight = 0;
    double m_dAspectRatio = 0;
    double m_dCalibrationValue4 = 0;
    double m_dCalibrationResidual = 0;

protected:
    // Stops and joins the start-up tests; a derived class calls it first in its destructor, since
    // the tests call its overrides.
    void StopStartUpTests();

    // Signalled by every answer a blocking test waits for; manual reset.
    CWaitEvent m_ResponseEvent{false};

private:
    // A decoder of the current frame.
    typedef void (CSerialProtocol2StreamAnalyzer::*Decoder)();

    // Runs the start-up tests once per start-up schedule, by model.
    class CStartUpTestsReportThread : public CThreadBase {
    public:
        explicit CStartUpTestsReportThread(CSerialProtocol2StreamAnalyzer* analyzer) : m_pAnalyzer(analyzer)
        {
            SetThreadName("sp2-self-tests");
        }
        ~CStartUpTestsReportThread() override;
        int Run() override;
        // Starts the tests unless they are running; joins a finished run first.
        void StartUnlessRunning();
        bool IsTestsRunning() const { return m_bRunning.load(); }
        // Set once the analyser stops the tests; blocking tests end their wait on it.
        tagLINUX_EVENT_HANDLE* StopHandle() { return GetStopEvent().GetNativeEvent(); }
        bool IsStopping() { return GetStopEvent().IsSet(); }

    private:
        CSerialProtocol2StreamAnalyzer* m_pAnalyzer;
        std::atomic<bool> m_bRunning{false};
    };

    // --- framing ---
    // The payload of the current frame, bounded by the frame.
    protocol2::PayloadView Payload() const;
    bool IsLongPacket() const { return m_Packet[0] == protocol2::kLongFrameMarker; }
    // False, with one log line naming the decoder, when the payload has fewer than `count` bytes.
    bool RequirePayload(const protocol2::PayloadView& payload, int count, const wchar_t* decoder);
    // Sends the command with the device type as its only payload byte.
    void SendDeviceTypeQuery(unsigned char command);
    // Hands one piece to the trace hook and OnDataOut.
    void SendPiece(unsigned char* bytes, int count, bool usb);
    void DisplayPacketIn(unsigned char* frame, unsigned int length);
    void DisplayPacketOut(unsigned char* bytes, unsigned int length);
    // Logs a frame whose check byte is wrong; the bytes are at the queue's front.
    void LogChecksumFailure(size_t frameLength);

    // --- dispatch ---
    static const Decoder* ShortFrameDecoders();
    static const Decoder* LongFrameDecoders();
    void RouteRawDeviceData();
    void RouteRawDataPoint();
    void RouteExpectedScreenCoordinates();
    void RouteModelCommandA0();
    void RouteModelCommandA1();
    void RouteModelCommandA2();
    void RouteIrPenStatus();
    void RouteLongRawData();
    void RouteLongCommandA0();
    // The schedule's part of each status report.
    void AdvanceStartUpSchedule(unsigned char deviceType);

    // --- decoders of this file set ---
    void DecodeStatus();
    // When the next status request may go; empty before the first.
    std::optional<uint64_t> StatusRequestDueMs() const;
    void DecodeDeviceControl();
    void DecodeDeviceCapability();
    // Status report parts, in order.
    void UpdateContactsFromStatus(unsigned char bits);
    void RemindCalibrationFromStatus(unsigned char deviceType, unsigned char bits);
    void ReportEnvironmentFromStatus(unsigned char deviceType, unsigned char bits);
    void ReportPellionFromStatus(unsigned char deviceType, unsigned char bits);
    void UpdateLevelFromStatus(unsigned char level);
    void ReleaseButtonsFromStatus();
    void SendCalibrationBubble(int type);
    // Looks up the model of a device type in the device table; false when it has no row.
    bool LookUpModel(unsigned char deviceType, unsigned char& model);

    // --- decoders and actions of the other concerns (each in the source of its concern) ---
    void DecodeSystemQuery();
    void DecodeRawDeviceDataReport();
    void DecodeCalibratePoint();
    void DecodeDeviceData();
    void DecodePenToolStatus();
    void DecodeButtonStatus();
    void DecodeLEDControl();
    void DecodePointRate();
    void DecodeDeadZoneFilterSize();
    void DecodeDoubleClickFilter();
    void DecodeSetBoardSize();
    void DecodeSetAspectRatio();
    void DecodeAlignmentCapabilityQuery();
    void DecodeAlignmentControl();
    void DecodeRawDataPoint();
    void DecodeExpectedScreenCoordinateData();
    void DecodeExpectedScreenCoordinateDataWithBytesRemaining();
    void DecodeCoefficientAlignmentData();
    void DecodeMasterInterfaceSwitch();
    void DecodePassThroughSwitch();
    void DecodePassThroughData();
    void DecodeMultiTouchAngleReport();
    void DecodeCurrentToolOperatingMode();
    void DecodeCalibrationData();
    void DecodeQuerySecurity();
    void DecodeModeSwitchingThreshold();
    void DecodeModeSwitchingToolSize();
    void DecodeDebugText();
    void DecodeArbxBounding();
    void DecodeDeviceInfoQuerySet();
    void DecodeErrorQuery();
    void DecodeErrorStatusClear();
    void DecodeReboot();
    void DecodeEEPromRead();
    void DecodeWatchdogTest();
    void DecodeSecurityLevel();
    void DecodeCommandQvtControl();
    void DecodeKraitanButton();
    void DecodeKavioDeviceControl();
    void DecodeSpeakerVolumeControl();
    void DecodeDeltaAngle();
    void DecodeRemoteWakeUpControl();
    void DecodeHeadsetVolumeControl();
    void DecodeTemperatureReport();
    void DecodeFanSpeedReport();
    void DecodeKavioSensorControl();
    void DecodeFindBezelStartRow();
    void DecodeKavioPixelRequest();
    void DecodeBellagonIrPenStatus();
    void DecodeIrPenStatus();
    void DecodeImageSizeControl();
    void DecodeSystemControl();
    void DecodeRawColumnSwitch();
    void DecodeRawColumn();
    void DecodeDiagnosticData();
    void DecodeDTBCColumn();
    void DecodeTargetedToolStatus();
    void DecodeTargetedButtonStatus();
    void DecodeTargetedLEDControl();
    void DecodeTriangulationCtrl();
    void DecodeTriangulationData();
    void DecodeHalcyraTest();
    void DecodeRequestFirmwareUpgrade();
    void DecodeFlashFilepointer();
    void DecodeFlashDataTransfer();
    void DecodeFlashChecksumRequest();
    void DecodeRequestBootloaderUpgrade();
    void DecodeFactoryDefaultsReset();
    void DecodeNegativeAckError();
    void DecodeKavioLensPara();
    void DecodeBezelInfo();
    int UpdateToolState(unsigned long mask, int source, bool midStream, int contact, bool forceSend, int mode);
    void UpdateButtonState(unsigned long mask);
    void ControlLEDForLockedInkMode(bool on);
    void InitBellagonMultiTouch();
    // The start-up tests of the model (the tests thread's body).
    void RunStartUpTests();

    // Waits for the answer event; on success resets it. False at once when the analyser stops its
    // start-up tests (it is going away).
    bool WaitForAnswer(unsigned long timeoutMs = kTestAnswerTimeoutMs);

    // --- framing state ---
    // Guards m_InputQueue and m_bInputOverflowLogged.
    CSCriticalSection m_InputLock;
    std::deque<unsigned char> m_InputQueue;
    bool m_bInputOverflowLogged = false;
    // Held while one frame is built and all its pieces are handed to OnDataOut.
    CSCriticalSection m_OutputLock;
    // The frame last grabbed (written under m_InputLock, read by the decoders on the data thread).
    unsigned char m_Packet[kMaxFrameLength + 1] = {};
    unsigned int m_nPacketLength = 0;
    std::atomic<bool> m_bIsUsb{false};
    std::atomic<int> m_nInPacketSize{17};
    std::atomic<int> m_nOutPacketSize{17};
    std::function<void()> m_rawInputPoster;

    // --- dispatch and schedule (data thread) ---
    int m_nBadGrabCount = 0;
    std::list<CTimer> m_AckWaitList;
    unsigned int m_nStatusStep = 1;
    std::optional<uint64_t> m_nLastStatusRequestMs;  // empty: none sent yet
    bool m_bStatusRequestDue = false;                // a report came since the last request
    CStartUpTestsReportThread m_StartUpTestsThread{this};

    // --- status report and device features ---
    std::atomic<uint64_t> m_nLastCalibrationReminderTime{0};
    int m_nFulcraMode = 1;
    int m_nButtonReleaseCount = 1;
    bool m_bContactActive[8] = {};
    std::atomic<bool> m_bDualMode{false};
    std::atomic<bool> m_bHover{true};
    std::atomic<bool> m_bProjected{true};
    std::atomic<bool> m_bHWAlignmentUsable{false};
    std::atomic<bool> m_bDeviceCorrectionSuppressed{false};

    // --- model and capabilities ---
    std::atomic<unsigned char> m_nModelNumber{0};
    std::atomic<unsigned char> m_nDeviceType{0xFF};
    std::atomic<bool> m_bCapabilityReplyReceived{false};
    std::atomic<bool> m_bCapabilityToolOperatingMode{false};
    std::atomic<bool> m_bCapabilityDualTouch{false};
    std::atomic<bool> m_bCapability25PtCalibration{false};
    std::atomic<bool> m_bCapabilityAsicCameraImplementation{false};
    std::atomic<bool> m_bCapabilityProximityImplementation{false};
    std::atomic<bool> m_bCapabilityFourTouch{false};

    // --- state of the other concerns that the status report and the schedule read or set ---
    // Written on the data thread; the board reads it from SDK server threads too.
    std::atomic<unsigned long> m_nCurrentTool{0};
    unsigned long m_nLastToolMask = 0;
    unsigned long m_nButtonMask = 0;
    bool m_bBothButtonsLatched = false;
    bool m_bLockedInkMode = false;
    int m_nLockedInkCounter = 0;
    int m_nLockedInkLastEraser = 0;
    uint64_t m_nRoomControlTick = 0;
    unsigned int m_nProximityFlags = 0;
    std::atomic<bool> m_bToolOperatingModeQueryPending{false};
    std::atomic<bool> m_bErrorQueryInProgress{false};
    std::atomic<bool> m_bPentrayExists{true};
    std::atomic<bool> m_bPowerButtonModuleExists{false};
    int m_nPentrayChangeCounter = 0;
    std::atomic<bool> m_bTrackerMode{false};
    std::atomic<bool> m_bArbxTrackerMode{false};
    std::atomic<int> m_nCalibrationState{0};
    // Orders a start's second half with stop; guards the start number below.
    std::mutex m_calibrateStartLock;
    unsigned m_nCalibrateStart = 0;
    // The targeted LED command: none sent, sent and awaiting its reply, refused, acknowledged.
    enum class TargetedLed { Idle, Outstanding, Refused, Acknowledged };
    TargetedLed m_nTargetedLEDState = TargetedLed::Idle;
    // The awaited device information item.
    std::atomic<unsigned char> m_nDeviceAddress{0xFF};
    std::atomic<unsigned char> m_nDeviceSubAddress{0xFF};
    std::atomic<unsigned char> m_nAwaitedItem{0xFF};

    std::atomic<bool> m_bManufacturingMode{false};
    std::atomic<bool> m_bOrientInProgress{false};
    std::atomic<bool> m_bSoftwareOrientSucceeded{false};
    std::atomic<unsigned char> m_nResult{0};

    // Held for the whole of one blocking test, so that two callers never share one answer.
    CSCriticalSection m_csBlockingTest;

    // Guards every text below and m_strHardwareVersion.
    CSCriticalSection m_csReportTexts;
    CAtlString m_strHardwareVersion;
    CAtlString m_strHalcyraTests[HALCYRA_TESTS_COUNT];
    CAtlString m_strCameraSettings[kNumberOfCameras][CAMERA_SETTINGS_COUNT];
    CAtlString m_strOrvaneTests[ORVANE_TESTS_COUNT];
    CAtlString m_strFirmwareVersions[FIRMWARE_VERSIONS_COUNT];
    // The board serial number text (device information item 13).
    CAtlString m_strBoardSerialNumber;

    // --- tools, buttons, LEDs, device services and device information (Sp2Tools.cpp,
    // Sp2PenTray.cpp, Sp2Leds.cpp, Sp2DeviceInfo.cpp). Decoders and the tool, button and LED state
    // run on the data thread; the senders on any thread. ---
public:
    // Tool masks: 1 eraser, 2 black, 4 blue, 8 red, 16 green pen.
    static unsigned long GetToolStateMaskFromHardwareStateMask(unsigned char hardware);
    unsigned long GetCurrentVToolProtocol2() const { return m_nCurrentTool; }
    // The board's tool, set from any thread; UpdateLEDState shows the tool on the LEDs.
    void SetCurrentVTool(unsigned long tool) { m_nCurrentTool = tool; }
    void UpdateLEDState();
    bool GetPentrayExists() const { return m_bPentrayExists.load(); }
    bool GetPowerButtonModuleExists() const { return m_bPowerButtonModuleExists.load(); }
    void GetPellionPenTrayState(unsigned char& left, unsigned char& eraser, unsigned char& right) const;
    // 1 battery good, 0 low, -1 not reported yet or an index outside 0..3.
    int GetBellagonBatteryStatus(int index) const;
    // The capability query, kToolOperatingModeQueryDelayMs on the caller's thread, then the mode
    // query (or, with the capability known, the answer at once).
    void SendQueryToolOperatingMode();
    // The same in two halves, for callers that must not wait: BeginQueryToolOperatingMode sends
    // the capability query (or answers at once) and says whether EndQueryToolOperatingMode, the
    // mode query, is to follow kToolOperatingModeQueryDelayMs later.
    static constexpr int kToolOperatingModeQueryDelayMs = 1000;
    bool BeginQueryToolOperatingMode();
    void EndQueryToolOperatingMode();
    void SendQueryButtonStatusCmd(unsigned char address, unsigned char sub);
    void SendQueryModeSwitchThreshold(bool flag);
    void SendQueryMinMaxModeSwitchThreshold(bool flag);
    void SendQueryDefaultModeSwitchThreshold(bool flag);
    void SendSetModeSwitchThreshold(unsigned short penFinger, unsigned short fingerEraser, bool flag);
    void SendReportModeSwitchingToolSize(bool enable, bool flag);
    // Called by the contact decoder with the contact that carries a mode change.
    void HandleCurrentToolOperatingModeChange(unsigned char toolByte, unsigned char modeByte, int contactIndex);
    void DoToolModeChangePellion(int contactIndex, int mode, bool flag);
    void LaunchHelp() { OnOrvaneHelpBtn(); }

    // LEDs and device services.
    void UpdateLEDs(unsigned long byte);
    unsigned long GetLastLEDByte() const { return m_nLastLEDByte.load(); }
    void SendSetLEDCmd(unsigned char byte);
    void SendSetLEDCmdOnOff(unsigned char led, bool on);
    void SendSetSpeakerVolumeControl(unsigned char volume);
    void SendSetHeadsetVolumeControl(unsigned char volume1, unsigned char volume2, unsigned char volume3,
                                     unsigned char volume4);
    void QueryRemoteWakeUpControl(unsigned char address, unsigned char subAddress, unsigned char item);
    void SendRemoteWakeUpControl(unsigned char address, unsigned char subAddress, unsigned char item, bool on);
    // Models 143, 152 and 154 while their buttons are not suppressed; values are 12-bit.
    void SendSetKraitanPowerButtonLED(unsigned short first, unsigned short second, unsigned short third,
                                      unsigned char onTime, unsigned char offTime);
    void SendQueryIrPenStatus(unsigned char value);
    // Sub-commands 0 (two values), 1 and 2 (one value); others send nothing.
    void SendSetIrPenStatus(unsigned char subCommand, unsigned char value1, unsigned char value2);

    // Device information.
    // The version of the remembered query's reply when the three values are the remembered ones,
    // else 0.
    unsigned long GetDeviceVersion(unsigned char address, unsigned char subAddress, unsigned char item) const;
    // The controller's application checksum and version as its device information gave them
    // (0 until then); any thread. The version's pointers may be null.
    unsigned long GetArbxCheckSum() const { return m_nFirmwareChecksum.load(); }
    void GetSP2AppVersion(int* major, int* minor) const;
    unsigned char GetRunningImage() const { return m_nRunningImage.load(); }
    // Two packets of the first 16 characters, padded with spaces.
    void SendSetSerialNumber(unsigned char address, unsigned char subAddress, const char* text);
    void SendEEpromRead(unsigned char address, unsigned char subAddress, unsigned long eepromAddress,
                        unsigned short count);
    // The image the EEPROM read-back is compared with (at most 32768 bytes are kept).
    void SetEEpromImage(const std::vector<unsigned char>& image);

    // Big-endian numbers of a buffer (the packet buffer when none is given; its header is byte 0).
    static double GetDouble(int index, const unsigned char* buffer);
    float GetFloat(int index) const;
    static float GetFloat(int index, const unsigned char* buffer);
    static void SetFloat(unsigned char* buffer, float value);
    static unsigned short GetShort(int index, const unsigned char* buffer);
    // Reads at `index` and advances it by 2; 0xFFFF, index unchanged, for a null buffer.
    static unsigned short GetShortInt(int& index, const unsigned char* buffer);

protected:
    // Raw tracker data: model 142, and the Bellagon family (command 3 in tracker mode).
    void DecodeRawData();
    void DecodeRawDataFulcra();

private:
    // Tools and buttons.
    unsigned long ToolForContact(int contactIndex) const;
    void SendToolChange(bool sideAChanged, bool sideBChanged, int source, bool midStream, int contactIndex,
                        bool forceSend, int mode);
    bool HandleTwoButtonGesture(unsigned long mask);
    // Moves the two-button state on by one report of the pair (no timer: a press and hold is the
    // second report with both down, or the release of a pair not yet reported); true when the
    // press and hold fires.
    bool StepTwoButtonState(bool first, bool second);
    bool CheckContactsBeforeToolChange(int contactIndex, unsigned long tool);
    void DecodePellionPenTrayButtons(unsigned char bits);
    void DecodePellionPenTrayTools(unsigned char bits);
    void DecodePodiumAppButtons(unsigned char bits);
    void DecodePodiumPenToolButtons(unsigned char bits);
    // The keyboard and mouse pair of the Pellion tray and the podium (buttons 1 and 2 latches).
    void HandleKeyboardAndMouseButtons(bool button1, bool button2, bool& latch1, bool& latch2);
    void HandleKeyboardAndMouseButtonInPellion(unsigned char bits);
    void HandleKeyboardAndMouseButtonInPodium(unsigned char bits);
    void CheckButtonToTurnOnLockedInkMode(unsigned char bits);
    void EndLockedInkMode();
    bool IsPellionPentrayAddress(unsigned char address) const;
    unsigned char PellionPentrayAddress() const;
    void DecodeThresholdReply(const protocol2::PayloadView& payload, int at, bool flag);
    void SendThresholdCommand(unsigned char kind, bool flag, const unsigned char* values, int count);
    // LEDs: the byte the tool state shows on a model's LEDs (computing for another model than the
    // device's own leaves the stored model alone).
    void UpdateLEDStateForModel(unsigned char model);
    void ResendLEDsAfterRefusal();
    // Device information.
    void DecodeDeviceInfoString(const protocol2::PayloadView& data, unsigned char item);
    // The board serial number to the SDK clients.
    void SendBoardSerialNumber(const char* text);
    // A text of item 1 or 2 asked for again starts from nothing: marked on the sender's thread,
    // done on the data thread before the next reply of the item is read.
    void ForgetDeviceInfoString(unsigned char item);
    void DecodeFirmwareApplicationVersion(const protocol2::PayloadView& data);
    void DecodeFirmwareImageVersion(const protocol2::PayloadView& data, unsigned char kind);
    void DecodeFirmwareChecksum(const protocol2::PayloadView& data, unsigned char item);
    void DecodePellionChecksums(const protocol2::PayloadView& data);
    void ReportPrimaryController(const protocol2::PayloadView& data);
    void ConfirmPentray(const protocol2::PayloadView& data);
    // A tracker value to the board; a value that is not finite or does not fit is not seen.
    void SendTrackerValue(unsigned char code, float value);

    // Tool state (data thread).
    unsigned long m_nSideATool = 0;
    unsigned long m_nSideBTool = 0;
    uint64_t m_nToolTick = 0;
    uint64_t m_nPentrayButtonTick = 0;
    // When each tool (entries 1..5: eraser, black, blue, red, green) was taken out; 0 in the tray.
    uint64_t m_nToolFirstSeen[6] = {};
    unsigned long m_nLastButtonMask = 0;
    unsigned char m_nTwoButtonState = 0;
    bool m_bButton2LED = false;
    unsigned long m_nToolOperatingMode = 0;
    uint64_t m_nToolOperatingModeTick = 0;
    unsigned char m_nLastToolByte = 0;
    unsigned char m_nLastModeByte = 0;
    std::atomic<bool> m_bKraitanButtonsSuppressed{false};
    unsigned long m_nLockedInkButton = 0;
    unsigned long m_nLockedInkLEDPattern = 0;
    unsigned long m_nLockedInkLEDBit = 0;
    // Left pen, right pen, eraser: 1 out of the tray.
    unsigned char m_PellionPentrayState[3] = {};
    bool m_bPellionButtonLatch[8] = {};
    bool m_bPodiumButtonLatch[6] = {};
    std::atomic<int> m_nBellagonBattery[4] = {{-1}, {-1}, {-1}, {-1}};
    // LEDs.
    std::atomic<unsigned long> m_nLastLEDByte{0};
    bool m_bFirstHeadsetReport = true;
    // Device information (data thread, but the version and running image are read anywhere).
    std::atomic<unsigned long> m_nDeviceVersion{0};
    std::atomic<unsigned long> m_nFirmwareVersionWords[2] = {0, 0};
    std::atomic<unsigned long> m_nFirmwareChecksum{0};
    std::atomic<unsigned char> m_nRunningImage{0xFF};
    char m_szHardwareVersion[16] = {};
    char m_szSerialNumber[32] = {};
    char m_szBoardSerialNumber[32] = {};
    char m_szChecksumText[33] = {};
    // Per item 1..13: the total length announced and the characters received.
    unsigned char m_nStringTotal[14] = {};
    unsigned char m_nStringCount[14] = {};
    // Bit n: the text of item n is to start again.
    std::atomic<unsigned int> m_nStringsToForget{0};
    // Written by the tracker start too.
    std::atomic<uint64_t> m_nRawDataTime{0};
    std::vector<unsigned char> m_EEpromImage;

    // ===== contact reports (Sp2Contacts*.cpp) =====
public:
    // Hovering single pointers are reported while on (on at construction); any thread.
    void SetHover(bool on) { m_bHover.store(on); }
    // Decodes the tagged multi-contact report in the current frame (command 4, or 212 whose tokens
    // begin two bytes later) and hands its contacts to the board as one list per frame. False
    // when the frame check drops the packet. An item that runs past the payload ends the parse
    // there; what came before it is reported. Data thread.
    bool DecodeDeviceDataPacketFormat3();

private:
    // One block of a tagged report, while its items are read.
    struct Format3Block;
    // What one tagged report collects.
    struct Format3Packet;
    // Formats 0 to 2: one pointer's down/up, position or hover.
    void DecodeSinglePointer(unsigned char status, long x, long y);
    // The frame check of a split frame; false drops the packet.
    bool CheckFrameMarker(unsigned int frame, unsigned char count, unsigned char index);
    // Decodes the item of type `type` whose data start at payload index `at`; returns the index
    // after it, -1 for a type that is not an item, -2 when its data run past the payload.
    int DecodeFormat3Item(unsigned char type, const protocol2::PayloadView& payload, int at, Format3Block& block,
                          Format3Packet& packet);
    void DecodeFormat3PointerState(unsigned char state, Format3Block& block);
    void DecodeFormat3Position(unsigned char type, long x, long y, Format3Block& block, Format3Packet& packet);
    // The counted and composite items; `data` holds the whole item after its type byte.
    void DecodeFormat3Vertices(const unsigned char* data, Format3Block& block, Format3Packet& packet);
    void DecodeFormat3Shape(const unsigned char* data, Format3Packet& packet);
    void DecodeFormat3SensorFractions(const unsigned char* data, const Format3Block& block, Format3Packet& packet);
    void DecodeFormat3Targets(const unsigned char* data, const Format3Block& block, Format3Packet& packet);
    void DecodeFormat3ToolType(unsigned char toolType, const Format3Block& block);
    void DecodeFormat3Proximity(unsigned char value);
    // Reports the contacts and camera data of a packet that completed its frame.
    void ReportFormat3Packet(Format3Packet& packet);
    // The controller corrects its coordinates or not: told to the board on change.
    void UpdateHardwareCorrection(bool raw);

    // ===== camera side: engine set-up, pen tip switches, camera observations, viewer feeds
    // (Sp2MultiTouchSetUp.cpp, Sp2PenTips.cpp, Sp2CameraObservations.cpp). Data thread only, except the engine, which locks itself. =====
public:
    // The camera multi-touch engine, built for two cameras; set-up calls may come from any thread.
    CBellagonMultiTouch& GetBellagonMultiTouch() { return m_BellagonMultiTouch; }
    // The engine's geometry from the board's settings (Sp2MultiTouchSetUp.cpp); each leaves the
    // engine's value when the setting has none. Any thread.
    void SetMultiTouchDisplayRegistrationVectorFromSettings();
    void SetMultiTouchAspectRatioFromSettings();
    void SetMultiTouchCameraRegistrationVectorFromSettings();
    void SetMultiTouchBoardSizeFromSettings();
    // A camera's lens data as the controller reports them, to the engine (in argument order); a
    // camera the engine does not have, or a value that is not finite, changes nothing. Any thread.
    void SetMultiTouchCameraPrinciplePoint(unsigned char camera, float x, float y);
    void SetMultiTouchCameraFocalLength(unsigned char camera, float focalLength);
    void SetMultiTouchCameraDistortionCoefficients(unsigned char camera, float a, float b, float c);
    void SetMultiTouchCameraUndistortionCoefficients(unsigned char camera, float a, float b, float c);
    // Two cameras' 2 x 3 projection matrices after a big-endian byte count (96 to 103 bytes), to
    // the board and the engine; any other count, or fewer than `length` bytes holding them,
    // changes nothing.
    void GetBellagonProjectionMatrix(const unsigned char* data, int length);

private:
    // Pen or finger, per contact index.
    enum BellagonContactStateValue : int32_t {
        kContactIdle = 0,
        kContactQueuing = 1,
        kContactIgnoring = 2,
        kContactReporting = 3,
    };
    // State of the camera observation stream.
    enum BellagonSensorStateValue : int32_t {
        kSensorIdle = 0,
        kSensorStarted = 1,
        kSensorIgnored = 2,
        kSensorReported = 3,
    };
    void AddPenTipSwitchDownToQueue(unsigned char toolType);
    void MatchPenTipSwitchToContact();
    // Press matching by tick; true when the press at `pressTick` makes contact `contact` a pen.
    bool PenTipSwitchFitsContact(uint32_t pressTick, int contact) const;
    void MatchPenTipSwitchToCameraSensorData(bool fromPenTipSwitch);
    void MatchPenTipSwitchBeforeThrowingItAway(int toolType);
    void SwitchContactToReportingState(int contact, int toolType);
    // Contact `contact` becomes a finger: tool mode, window, state, head filtering.
    void SwitchContactToFinger(int contact, bool filterSensorData);
    void ProcessPenTipSwitchUp(unsigned char toolType);
    void HandleBellagonPenButtonStatus(unsigned char toolType, bool lost);
    void EndBellagonContact(int contact);
    void DoToolOperatingModeChangeForBellagonPenButtonStatus(int contact, unsigned char toolType, bool skip);
    void HeadFilterMultiTouchContactsAndSensorData(int contact, bool filterSensorData);
    void SendBellagonTrianglesToViewer(unsigned char camera, unsigned char count, unsigned char index,
                                       unsigned char flag, double x0, double y0, double x1, double y1, double x2,
                                       double y2);
    void ProcessCameraData(CameraObservations& observations);
    // The first step of ProcessCameraData: the stream's state from how many cameras see something.
    void UpdateSensorState(const CameraObservations& observations);
    // Queues the engine's touches of one frame; answers the viewer triangles built.
    void QueueEngineTouches(std::vector<std::queue<CTouch>>& touches, std::vector<BellagonViewerTriangles>& triangles);
    void ProcessWaitingTouches();
    // Takes contact `contact`'s next waiting touch into `contacts`; answers how many stay queued.
    size_t TakeWaitingTouch(int contact, int frame, std::vector<CContactPoint>& contacts);
    // Frame skipping: true when the contacts of the frame differ from the previous frame's.
    bool ContactsChanged(const std::vector<CContactPoint>& contacts, bool previous[2]);
    void SendPellionTrianglesToViewer(CameraTargets& targets);

    CBellagonMultiTouch m_BellagonMultiTouch{kNumberOfCameras};
    std::deque<CBellagonPenTipSwitch> m_queuePenTipSwitchDown;
    CBellagonMultiTouchContactState m_BellagonContactState[2];
    uint32_t m_nPenMatchWindow = 120;
    bool m_bPenButtonState[11] = {true, true, true, true, true, true, true, true, true, true, true};
    int32_t m_nSensorState = kSensorIdle;
    uint32_t m_nSensorStartTick = 0;
    int32_t m_nCatchUpCount = 0;
    std::vector<std::deque<CTouch>> m_WaitingTouches = std::vector<std::deque<CTouch>>(2);
    std::deque<CameraObservations> m_SensorFrames;

    // Data thread only.
    CContactPoint m_LastContactPoint[8];
    uint32_t m_nFrameNumber = 0xFFFFFFFF;
    uint8_t m_nFramePacketCount = 1;
    int16_t m_nLastFramePacket = 0;
    std::vector<CContactPoint> m_BankedContacts;
    uint8_t m_nProximityState = 0;
    bool m_bLeftButton = false;
    bool m_bPrevLeftButton = false;
    uint32_t m_nPenTipSwitchDownCount = 0;

    // ===== error logs, statistics and their data files (Sp2Errors*.cpp, Sp2Statistics*.cpp).
    // Decoders and the chains run on the data thread; the senders on any thread. The text tables
    // are filled by the constructor and only read afterwards. =====
public:
    // One statistic's description: value bytes, value type ("float..." or an unsigned integer),
    // and the log text ("Reserved" marks a gap).
    struct STATINFO {
        int size = 0;
        CAtlString type;
        CAtlString text;
    };
    typedef std::map<int, CAtlString> ErrorTextTable;
    typedef std::map<int, STATINFO> StatTable;

    // An error chain that heard nothing for this long is over.
    static constexpr uint64_t kErrorChainStallMs = 5000;

    void SendErrorStatusClear(unsigned char deviceType, unsigned char deviceId);
    void SendNextPellionErrorQuery(unsigned char deviceType, unsigned char deviceId);
    // Texts of an error code; empty when no table knows it.
    CAtlString GetPellionErrorString(unsigned short code, unsigned char deviceType, unsigned char deviceId);
    CAtlString GetErrorString(unsigned char tableId, unsigned short code) const;
    static CAtlString OstrelErrors(unsigned short code, unsigned char deviceType, unsigned char deviceId);
    static unsigned char ConvertDeviceIdToCameraNum(unsigned char deviceId);
    bool IsErrorQueryInProgress() const { return m_bErrorQueryInProgress.load(); }

    // The data files: "<Drivers Directory>/bin/" of the machine scope ("/bin/" when unset), and the
    // text of a scrambled file (empty when it cannot be read).
    static CAtlString GetErrorStatsPath();
    static std::string ElucidateData(const CAtlString& path);
    // Fill the tables from the data files (constructor); true when a table was read. Texts whose
    // placeholders do not fit the arguments they are given are logged and left out.
    bool LoadErrorDataFromXml();
    bool LoadStatsDataFromXml();
    StatTable GetDeviceTypeStats(unsigned char tableId) const;

    // Statistics.
    void SendQueryStatsAll();
    void SendQueryStatsTableSize(unsigned char deviceType, unsigned char deviceId);
    void SendQueryStatsItem(unsigned char deviceType, unsigned char deviceId, unsigned short first,
                            unsigned char count);
    void SendSecurityLevel(unsigned char first, unsigned char second, unsigned char third);
    void LogStatStrings(const std::vector<unsigned char>& bytes, unsigned short first, unsigned short count,
                        unsigned char tableId, unsigned char deviceId);

private:
    // Starts an error chain for a status report with the error flag, unless one runs (a stalled one
    // is ended first).
    void StartErrorChainFromStatus(unsigned char deviceType);
    void DecodeErrorTableReply(const protocol2::PayloadView& data);
    void DecodeFlashErrorLog(const protocol2::PayloadView& data);
    void DecodeStatsTableSizeSubCommand(const protocol2::PayloadView& data);
    void DecodeStatItemSubCommand(const protocol2::PayloadView& data);
    void DecodePellionMasterStat(const std::vector<unsigned char>& bytes, unsigned short first, unsigned short count);
    void DecodePellionCameraStat(const std::vector<unsigned char>& bytes, unsigned char deviceType,
                                 unsigned char deviceId, unsigned short first, unsigned short count, bool asic);
    // Asks for the next part of a table read (at most one reply's worth).
    void RequestNextStatItems();

    std::map<int, ErrorTextTable> m_ErrorTexts;
    std::map<int, StatTable> m_StatTables;
    std::atomic<uint64_t> m_nErrorChainTick{0};
    int m_nFlashErrorIndex = 0;
    std::atomic<bool> m_bQueryAllStats{false};
    // The table read under way (data thread): device, next statistic to ask for, bytes left of the
    // table and of the outstanding request, and the bytes collected for it.
    unsigned char m_nStatDeviceType = 0;
    unsigned char m_nStatDeviceId = 0;
    unsigned int m_nStatNextIndex = 0;
    unsigned int m_nStatTableRemaining = 0;
    unsigned int m_nStatBytesRemaining = 0;
    unsigned short m_nStatStartIndex = 0;
    std::vector<unsigned char> m_StatBytes;

    // ===== firmware upgrade of one device (Sp2Upgrade.cpp). The image is read and checked whole
    // before the device hears anything; then one record, or one 8-byte chunk on a report-based
    // port, goes out per device answer. Start and resume run on the caller's thread, the answers
    // on the data thread; both take m_csFlash. Progress leaves through OnDeviceFlashPercentage,
    // OnDeviceFlashStep and OnDeviceFlashError, called under m_csFlash (they must not start or
    // resume an upgrade), except the verified image's 100 % and last step, called outside it. =====
public:
    // Upgrade states (GetFlashStatus).
    enum FlashState : int {
        kFlashIdle = 0,
        kFlashOpening = 1,
        kFlashRequested = 2,
        kFlashPointerSent = 3,
        kFlashDataSent = 4,
        kFlashChecksumRequested = 5,
    };
    // Refused file pointers or data are repeated at most this often between two accepted data
    // steps; the next refusal ends the upgrade (its error, state 0).
    static constexpr int kMaxFlashRepeats = 5;
    // Bytes of the low addresses kept as the shadow image.
    static constexpr int kShadowImageSize = 32768;

    // Starts writing the image at `path` into the device (type, id, image kind). An image that
    // cannot be read reports error 3, one that fails its check error 4; both leave state 0 with
    // nothing sent. Otherwise asks the device for its upgrade mode (state 2).
    // Flashes the image at `path`, or `checked` (already read from it) when given.
    void DeviceUpgrade(CAtlString path, unsigned char deviceType, unsigned char deviceId, unsigned char kind,
                       const HexImage* checked = nullptr);
    // Repeats the current step after reporting its error (state 2: 9, 3: 7, 4: 8, 5: 10); in any
    // other state only returns to state 0.
    void DeviceFlashResume();
    int GetFlashStatus() const { return m_nFlashState.load(); }
    void ResetFlashSttus();
    // A copy of the shadow image: the image's bytes within its low addresses, 0xFF elsewhere.
    std::vector<unsigned char> GetShadowImage();
    // 0xF4 with the low byte of `value`, and 0xF5 for the sector: to the device of the last
    // upgrade, else to the analyser's device (id 0, kind 0).
    void SendRequestBootloaderUpgrade(int value);
    void SendFactoryDefaultsReset(unsigned char sector);
    // The name of a factory defaults sector as logged.
    static CAtlString FactoryDefaultsSectorName(unsigned char sector);

private:
    // Steps; the caller holds m_csFlash.
    void NextLine();
    void SendRequestFirmwareUpgrade(bool start);
    void SendPointer();
    void SendData();
    void RequestChecksum();
    // The record goes out in 8-byte chunks (report-based port, long record, not model 142).
    bool IsChunked() const;
    // The percentage of a device flash address, by model.
    int FlashPercentage(int64_t pointer) const;
    // Reports the percentage and keeps it as the last reported.
    void ReportFlashPercentage(int percent);
    // Whether an answer is for the device being written, in the state that awaits it.
    bool IsFlashAnswer(const protocol2::PayloadView& data, int state, int length, const wchar_t* decoder);
    // Counts a refusal: true when the step may be repeated; else reports `error`, ends the upgrade.
    bool MayRepeatRefusedStep(int error);
    void SendFlashCommand(unsigned char command, const std::vector<unsigned char>& payload);

    CSCriticalSection m_csFlash;
    std::atomic<int> m_nFlashState{kFlashIdle};
    // Guarded by m_csFlash.
    HexImage m_UpgradeImage;
    size_t m_nNextRecord = 0;
    unsigned char m_nFlashDeviceType = 0;
    unsigned char m_nFlashDeviceId = 0;
    unsigned char m_nFlashKind = 0;
    bool m_bFlashTargetKnown = false;
    uint32_t m_nRecordAddress = 0;  // the device's address of the current record (halved for 142)
    const std::vector<unsigned char>* m_pRecordData = nullptr;
    int m_nRecordLength = 0;
    int m_nRecordSent = 0;
    int m_nChunkStart = 0;
    uint32_t m_nPointerSent = 0;
    int64_t m_nDevicePointer = -1;
    int m_nLastFlashPercentage = 0;
    int m_nFlashRepeats = 0;
    std::vector<unsigned char> m_ShadowImage = std::vector<unsigned char>(kShadowImageSize, 0xFF);

    // ===== diagnostics: blocking tests, resistive-board test data, camera information and image
    // view, wireless-pen and security tests (Sp2Diagnostics.cpp). A test resets the answer event,
    // sends its query and waits for its own answer; answers nobody waits for signal nothing, so a
    // late one never ends the next wait. Decoders run on the data thread. =====
public:
    // Device information query (1000 ms).
    bool KavioInfoTest(unsigned char deviceType, unsigned char deviceId, unsigned char selector);
    // Camera settings and sensor register queries (1000 ms); false at once on a model without
    // cameras.
    bool CameraInfo(unsigned char camera);
    bool SensorInfo(unsigned char camera, unsigned char item);
    // Resistive-board test data of the selector (3000 ms); 255 asks for the aspect ratio and the
    // board size and waits for both answers.
    bool OrvaneTest(unsigned char selector);
    // 0x30 with the selector; 0xA0 (device type, 0, selector) on models 152 and 154.
    void SendQueryCalibrationData(unsigned char selector);
    void SendQueryKavioSensorControl(unsigned char deviceType, unsigned char camera, unsigned char item);
    // Camera image view: view mode on for a camera (4: both, one after the other), then the
    // image in 246-byte pieces, each requested when the last arrived, through OnArbxPxlRequest;
    // view mode off.
    void SendQueryArbxView2(unsigned char deviceType, unsigned char camera);
    void SendSetArbxViewDone2(unsigned char deviceType);
    void SendKavioPixelRequest(unsigned char deviceType);
    // The security query of the board tests (0x31); its answer is passed on as board test 69.
    void SendQuerySecurity(unsigned char value);
    // 0xA7 with the first two bytes, and the third only when the first is 4.
    void SendQueryFindBezelStartRow(unsigned char first, unsigned char second, unsigned char third);
    // Camera texts from the board's raw answers: the `number` bytes of a lens parameter (0xAC) or
    // sensor register (0xA6) reply, or (255) the NUL-terminated serial number of camera `number`.
    // A stored answer signals the answer event; one of another device type, too short, or of an
    // unknown command stores nothing and signals nothing.
    void SetCameraInfo(int command, unsigned char* data, int number);

private:
    // Answers a test can wait for (bits).
    enum TestAnswer : unsigned int {
        kCalibrationDataAnswer = 1u << 0,
        kAspectRatioAnswer = 1u << 1,
        kBoardSizeAnswer = 1u << 2,
        kSensorAnswer = 1u << 3,
        // Answers that reach the event through the board's setters (device information, camera
        // settings): any of them ends the wait.
        kAnyAnswer = 0,
    };
    // Awaits `answers`, resets the event, runs `send` and waits; the caller holds m_csBlockingTest.
    bool WaitForTestAnswer(unsigned int answers, unsigned long timeoutMs, const std::function<void()>& send);
    // An answer arrived: the event is set when it was the last one awaited.
    void NoteTestAnswer(unsigned int answer);
    // The device type of camera queries by model; 0 for a model without cameras.
    unsigned char CameraQueryDeviceType() const;
    // A board test or the start-up tests run: the report sentences are written.
    bool IsReportingTests();
    // The parts of a test data answer whose values begin at `at`; true when the answer is whole.
    bool DecodeElectrodeVoltages(const protocol2::PayloadView& data, int at, int electrodes, bool threeSheet);
    bool DecodeSheetResistances(const protocol2::PayloadView& data, int at, bool rawOhms, bool threeSheet);
    bool DecodeSupplyVoltages(const protocol2::PayloadView& data, int at);
    // Logs the value's sentence and stores it in the report slot (none outside the table).
    void StoreVoltageSentence(int slot, const wchar_t* label, double volts, double min, double max);
    void StoreResistanceSentence(int slot, const wchar_t* label, int ohms, int min, int max);

    static bool InRangeOfCameras(int camera) { return camera >= 0 && camera < kNumberOfCameras; }

    std::atomic<unsigned int> m_nAwaitedAnswers{0};
    std::atomic<int> m_nAwaitedSelector{-1};
    // The next electrode of a voltage answer that may come in several parts (data thread).
    int m_nElectrodeIndex = 0;
    // A test's new query: the next voltage answer starts again at the first electrode; an answer
    // being read meanwhile is read whole.
    std::atomic<bool> m_bElectrodeRestart{false};

    // Camera image view: the piece the camera answers next (data thread).
    void StartViewCamera(unsigned char camera);
    void RequestNextViewPiece();
    std::atomic<unsigned char> m_nViewWantedCamera{0};
    unsigned char m_nViewCamera = 0;
    unsigned short m_nViewOffset = 0;
    unsigned short m_nViewLength = 0;

    // ===== smaller device commands: board test settings, reboot, interface and pass-through,
    // room control, debug text, forwarded replies and raw commands (Sp2RawCommands.cpp).
    // Senders run on any thread; decoders on the data thread. =====
public:
    void SendSound(unsigned char sound);
    // The value, or no payload for 0 (a query).
    void SendPointRate(unsigned char rate);
    void SendDeadZoneFilterSize(unsigned char size);
    void SendDoubleClickFilter(unsigned char value);
    void SendWatchdogTest(unsigned char deviceType, unsigned char deviceId);
    // Port and (multiplier x 4) | setting; no payload for port 0.
    void SendConfigureUART(unsigned char port, int setting, int multiplier);
    void SendMasterInterfaceSwitch(unsigned char value);
    void SendPassThroughSwitch(unsigned char port, bool on);
    // The data in frames of the port and at most 13 bytes each; nothing for a length of 0.
    void SendPassThroughData(unsigned char port, int length, const unsigned char* data);
    void SendResetToHIDMouseMode();
    // Kind 0 boot loader, 1 application, 255 hold in reset; a switch to the image not running
    // goes through the upgrade request (to the boot loader) or the checksum request.
    void SendReboot(unsigned char deviceType, unsigned char deviceId, unsigned char kind);
    // The room control accessory (0x90); the text commands are logged as sent.
    void SendQueryUsbAndVideoMap(unsigned char deviceType);
    void SendUsbAndVideoMap(unsigned char deviceType, unsigned char usb1, unsigned char usb2, unsigned char usb3);
    void SendQueryControlDeviceSuspended(unsigned char deviceType);
    // Values above 240 are sent as 240.
    void SendControlDeviceSuspended(unsigned char deviceType, unsigned char value);
    void SendQueryProximityControl(unsigned char deviceType);
    void SendProximityControl(unsigned char deviceType, bool on);
    // A raw command from an SDK client: bytes[0] the command, the rest its payload. A count of 0
    // or less, no bytes, or a payload above 255 bytes sends nothing (logged, false).
    bool SendRawDataToController(const unsigned char* bytes, int count);

private:
    void SendOptionalByte(unsigned char command, unsigned char value);
    void SendRoomControl(unsigned char deviceType, unsigned char subCommand,
                         const std::vector<unsigned char>& arguments);
    void SendRoomText(unsigned char deviceType, const char* text);
    void DecodeRoomTextPiece(const protocol2::PayloadView& data);
    void DecodeQVTUsbCommandRspString(CAtlString text);
    // Hands the first `count` payload bytes to OnRawData; a shorter payload is dropped (logged).
    void ForwardReply(unsigned char command, int count, const wchar_t* decoder);

    // The room control text response collected so far (data thread).
    CAtlString m_QvtResponseText;
};
