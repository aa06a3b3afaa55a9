#pragma once
// The analyser of the legacy 6-byte-frame controllers; the first base of the board object. It cuts
// frames out of the port's byte stream, follows and negotiates the controller's frame mode, decodes
// contacts, buttons, tools and LEDs, keeps the list of commands that wait for an answer and polls the
// controller with its status checker. Everything it learns goes out through virtual callbacks whose
// defaults do nothing (the Preprocess operations return false); the board overrides them.
//
// Threads: DataIn and ProcessData run on the board's data thread; GiveRawInput on an SDK server
// thread; FrameAndSendData and the Send operations on any thread; PauseStatusChecker and
// ResumeStatusChecker on any thread. Decoding (ProcessData's frames and GiveRawInput) is serialised
// by the decode lock, which is held while the decoding callbacks run: a callback may send, pause or
// resume, but must not call DataIn, ProcessData or GiveRawInput from another thread and wait for it.
// Time-out reactions and the status checker run after the decode lock is released.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "CAtlString.h"
#include "CFWKavioFlashWizard.h"
#include "CFWQBarFlashWizard.h"
#include "CSCriticalSection.h"
#include "IDeviceClock.h"
#include "LegacyToolStack.h"
#include "LegacyTwoButtonGesture.h"
#include "LegacyWaitList.h"
#include "ToolMode.h"

class CZENTABoardStreamAnalyzer : public CFWKavioFlashWizard, public CFWQBarFlashWizard {
public:
    // Frame layouts of the legacy controllers; 0 while none is known.
    enum FRAME_MODE : uint8_t {
        FRAME_MODE_UNKNOWN = 0,
        FRAME_MODE_55_AA_DATA = 1,
        FRAME_MODE_55_DATA_AA = 2,
        FRAME_MODE_CHECKSUM = 3,
        FRAME_MODE_AA_AA_DATA = 4,
    };
    // The controller model of the camera bar.
    static const unsigned char kCameraControllerModel = 139;

    // Takes the device clock current at construction; arms the first model query 5 s later.
    CZENTABoardStreamAnalyzer();
    ~CZENTABoardStreamAnalyzer() override;
    CZENTABoardStreamAnalyzer(const CZENTABoardStreamAnalyzer&) = delete;
    CZENTABoardStreamAnalyzer& operator=(const CZENTABoardStreamAnalyzer&) = delete;

    // --- framing ---
    // Queues the port's bytes; drops them while raw input is injected.
    virtual void DataIn(unsigned char* bytes, unsigned int count);
    // Decodes every whole frame queued, then handles time-outs and the status checker. False when a
    // byte had to be dropped or a frame could not be decoded.
    virtual bool ProcessData();
    // Wraps one payload in the output frame mode and sends it (nothing for an output mode of 0).
    void FrameAndSendData(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3) override;
    // Asks the controller for frame mode `mode`, once per pending request (answer awaited 1000 ms).
    void SendSetFrameModeCmd(unsigned char mode);

    // The mode the controller is taken to send in (0 when none yet), the one the service wants, and
    // the one outgoing payloads are wrapped in.
    unsigned char GetCurrentFrameMode() const { return m_nCurrentFrameMode.load(); }
    void SetCurrentFrameMode(unsigned char mode) { m_nCurrentFrameMode.store(mode); }
    unsigned char GetPreferredFrameMode() const { return m_nPreferredFrameMode.load(); }
    void SetPreferredFrameMode(unsigned char mode) { m_nPreferredFrameMode.store(mode); }
    unsigned char GetOutputFrameMode() const { return m_nOutputFrameMode.load(); }
    void SetOutputFrameMode(unsigned char mode) { m_nOutputFrameMode.store(mode); }
    // The controller is on USB: outgoing frames carry report id 0.
    void SetLegacyIsUsb(bool usb) { m_bIsUsb.store(usb); }

    // --- controller identity and settings the board writes ---
    // The model number the controller reported (0 unknown).
    unsigned char GetLegacyModelNumber() const { return m_nModelNumber.load(); }
    void SetLegacyModelNumber(unsigned char model) { m_nModelNumber.store(model); }
    // The hardware version text built from the controller's answer (empty until then); a copy.
    CAtlString GetLegacyHardwareVersion();
    void SetLegacyHardwareVersion(const CAtlString& text);
    // The controller's software version (0 unknown).
    unsigned short GetControllerSWVersion() const { return m_nSWVersion.load(); }
    void SetControllerSWVersion(unsigned short version) { m_nSWVersion.store(version); }
    void SetHover(bool on) { m_bHover.store(on); }
    void SetQCXMode(unsigned char mode) { m_nQCXMode.store(mode); }
    void SetBaudRate(bool set, unsigned char code);

    // --- status checker ---
    void PauseStatusChecker() override;
    void ResumeStatusChecker() override;
    bool IsStatusCheckerPaused() const;
    // Unless paused: the next model query is due at once.
    void ResetStatusChecker();
    // Unless paused: the next model query is due `seconds` from now.
    void AdvanceStatusChecker(int seconds);

    // --- contacts, buttons, tools ---
    // True when the last XY report came from the camera bar.
    bool IsCameraContact() const { return m_bCameraContact.load(); }
    uint32_t GetCurrentVTool() const;
    void SetCurrentVTool(uint32_t tool);
    // When the current tool was lifted later than `time`: writes it and its lift time, true.
    bool HasNewerVTool(uint32_t& tool, uint64_t& time) const;
    void SetVToolStackTime(uint32_t tool, uint64_t time);
    int GetBoardSize() const { return m_nBoardSize.load(); }
    void SetBoardSize(int size) { m_nBoardSize.store(size); }
    // An SDK client's payload decoded as if the controller had sent it (the port's bytes are dropped
    // meanwhile and the status checker paused); `end` ends the injection.
    void GiveRawInput(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3, bool end);

    // --- the flash wizards' needs ---
    void SendSetBaudRateCmd(unsigned char code) override;
    int GetNumberOfAliveCameras() override { return 0; }
    int GetNumberOfAliveCamerasSysTypeID() override { return 0; }
    int GetSystemTypeID() override { return 0; }
    void SendQueryArbxSystemTypeID(unsigned char) override {}

    // --- callbacks the board overrides ---
    virtual void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId);
    virtual bool PreprocessXY(unsigned char, long, long) { return false; }
    virtual bool PreprocessTool(unsigned long) { return false; }
    virtual bool PreprocessButton(unsigned long) { return false; }
    // Clears the wait-list records the payload answers and offers XY reports to PreprocessXY; true
    // when the payload is consumed.
    virtual bool PreprocessPacket(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void OnRawPacket(unsigned char*, unsigned int, bool, bool) {}
    virtual void OnXYMessage(unsigned int, long, long, long) {}
    virtual void OnXYFullScale() {}
    // --- read by the board's pointer road ---
    long GetFullScaleX() const { return m_nFullScaleX; }
    long GetFullScaleY() const { return m_nFullScaleY; }
    virtual void OnKavioLostContactMsg(unsigned char) {}
    virtual void OnButtonDown(int) {}
    virtual void OnButtonUp(int button);
    virtual void OnTwoButtonPressAndHold() {}
    virtual void OnNewTool(unsigned long, int, bool, int, bool, _TOOL_MODE, bool) {}
    virtual void OnContactDown() {}
    virtual void OnContactUp() {}
    virtual void OnLEDOn(int) {}
    virtual void OnLEDOff(int) {}
    virtual void OnSetLEDs() {}
    virtual void OnBoardSize(int) {}
    virtual void OnIRSensorFault() {}
    virtual void OnChecksum(unsigned short) {}
    virtual void OnControllerSWVersion(unsigned short) {}
    virtual void OnControllerHWVersion(wchar_t*) {}
    virtual CAtlString GetModelString(unsigned char model);
    virtual void OnModelNumber(CAtlString, unsigned char, unsigned char, bool) {}
    virtual void OnFrameMode(unsigned char) {}
    virtual void OnPNDNoiseThreshold(unsigned char) {}
    virtual void OnPNDNoiseThresholdAck(unsigned char, unsigned char) {}
    virtual void OnPlasmaDetected(bool) {}
    virtual void OnElectrodeMeasurmentXM(unsigned short) {}
    virtual void OnElectrodeMeasurmentYM(unsigned short) {}
    virtual void OnElectrodeMeasurmentYP(unsigned short) {}
    virtual void OnElectrodeMeasurmentXP(unsigned short) {}
    virtual void OnVoltageVA(float, bool) {}
    virtual void OnVoltageVD(float, bool) {}
    virtual void OnVoltageVS(float, bool) {}
    virtual void OnVoltageVP(float, bool) {}
    virtual void OnHover(bool) {}
    virtual void HandleKeyboardEvent(bool, unsigned char) {}
    virtual void OnControllerSWExtraVersion(unsigned short) {}
    virtual void OnA2DStabilizationDelay(unsigned char, unsigned char) {}
    virtual void OnA2DSampleDelay(unsigned char, unsigned char, bool) {}
    virtual void OnA2DStepSize(unsigned char, unsigned char) {}
    virtual void OnA2DContactDelay(unsigned char, unsigned char) {}
    virtual void OnQCXModeChange(unsigned char) {}
    virtual void OnQCInternalError(unsigned char, unsigned char, unsigned char) {}
    virtual void OnPointsPerSecondRate(unsigned char, bool) {}
    virtual void OnXYHover(long, long, short, bool) {}
    virtual void OnXYRight(long, long) {}
    virtual void OnXYMiddle(long, long) {}
    virtual void OnUSBDongleQCMissing() {}
    virtual void OnQBarPresent(const wchar_t*, int) {}
    virtual void OnQBarNotPresent() {}
    virtual void OnQBarChecksum(unsigned short) {}
    virtual void OnQBarUserChecksum(unsigned short) {}
    virtual void OnQBarFWVersion(int, int) {}
    virtual void OnQBarHWModel(int, int) {}
    virtual void OnQBarSource(const wchar_t*, bool) {}
    virtual void OnQBarBrightness(unsigned char) {}
    virtual void OnQBarContrast(unsigned char) {}
    virtual void OnQBarVolume(unsigned char) {}
    virtual void OnQBarXPortState(bool) {}
    virtual void OnQBarPowerState(bool) {}
    virtual void OnQBarFanOffTimer(unsigned char) {}
    virtual void OnQBarLampHours(unsigned short) {}
    virtual void OnQBarXPort20State(unsigned char) {}
    virtual void OnQBarBootVersion(int, int) {}
    virtual void OnQBarOperationalMode(int) {}
    virtual void OnQBarEventNotify(int) {}
    virtual void OnLEDBrightness(unsigned char) {}
    virtual void OnUnhandledData(unsigned char, unsigned char, unsigned char, unsigned char) {}
    virtual void OnModelNumberTimeout() {}
    virtual void OnArbxResetDevice(unsigned char, unsigned char, unsigned char) {}
    virtual void OnArbxError(unsigned char, unsigned char, unsigned char) {}
    virtual void OnArbxLEDCoord(unsigned char, unsigned char, unsigned char) {}
    virtual void OnArbxSystemTypeID(unsigned char, unsigned char) {}
    virtual void OnArbxFirmwareVersion(unsigned char, unsigned char, int, int) {}
    virtual void OnArbxBuildVersion(unsigned char, unsigned char, int, int) {}
    virtual void OnArbxResetComm() {}
    virtual void OnArbxAutoExposureComplete() {}
    virtual void OnArbxPxlRequest(unsigned char*, int, unsigned char, bool) {}
    virtual void OnArbxGetSerialNumberA(unsigned char, const char*, const char*) {}
    virtual void OnArbxCalibration(unsigned char*, int) {}
    virtual void OnArbxChecksum(unsigned char, unsigned char, unsigned long) {}
    virtual void OnArbxRowDelay(unsigned char, unsigned short) {}
    virtual void OnArbxFrameDelay(unsigned char, unsigned short) {}
    virtual void OnArbxStartColRow(unsigned char, unsigned short, unsigned short) {}
    virtual void OnArbxAtoDGain(unsigned char, unsigned char, unsigned char) {}
    virtual void OnArbxIntegration(unsigned char, unsigned short) {}
    virtual void OnArbxOrientToGoToNextPoint() {}
    virtual void OnArbxOrientCameraEnumerationState(int) {}
    virtual void OnArbxTracker(unsigned char, unsigned char, unsigned char) {}
    virtual void OnArbxAspectRatioAndDeltaAngles(double, double, double, double, double) {}
    virtual void OnArbxRawWidthHeight(int, int, unsigned short) {}
    virtual void OnArbxStartColRowTimeout() {}
    virtual void OnArbxAutoExposeTimeout() {}
    virtual void OnArbxEpromAccessTimeout(unsigned char) {}
    virtual void OnUSBDongleDeviceId(unsigned char) {}
    virtual void OnDebugStatement(wchar_t*) {}
    virtual void OnArbx3CameraSupportMode(bool) {}
    virtual void OnBeginCameraEnumeration() {}
    virtual void OnEndCameraEnumeration() {}
    virtual void OnBeginCameraCalibration() {}
    virtual void OnEndCameraCalibration() {}
    virtual void OnBeginTrackerMode() {}
    virtual void OnEndTrackerMode() {}
    virtual void OnBeginViewPixelRequest() {}
    virtual void OnEndViewPixelRequest() {}
    virtual void OnArbxCheckForFwUpgrade_Ver1(unsigned char, unsigned char, int, int) {}
    virtual void OnArbxCheckForFwUpgrade_Ver2(unsigned char, unsigned char, int, int) {}
    virtual void OnZENTABoardCommand(unsigned char, unsigned char, unsigned char) {}
    virtual void OnKavioResetCommand(unsigned char, unsigned char, unsigned char, unsigned char) {}
    virtual void OnArbxMinSWVersion(int, int, int) {}
    virtual void OnArbxMultPointerModeChange(bool) {}

protected:
    // --- framing ---
    // Follows a frame of `mode` (restart or negotiation); false only for mode 0.
    bool ValidateNewFrameMode(unsigned char mode);
    // Decodes the frame `frame` found in `mode`; false for a mode outside 1 to 4.
    bool ProcessPacket(const unsigned char* frame, unsigned char mode);

    // --- wait list and status checker ---
    void AddResponseToWaitList(const tagWAITRESPONSE& record);
    void RemoveResponseFromWaitList(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3);
    bool MatchResponseInWaitList(const tagWAITRESPONSE& probe) const;
    // Reacts to every record whose deadline has passed, in list order.
    void CheckTimeoutsInWaitList();
    // Sends the model query when it is due.
    void DoStatusChecker();
    // One step of the start-up query sequence, then of the periodic polling; re-arms the checker.
    // The model answer's decoder calls it.
    void RunTimerActivities();
    int GetTimerActivityStep() const;
    uint64_t NowMs() { return m_clock.NowMs(); }

    // --- commands ---
    void SendQueryDiagChecksumCmd() { FrameAndSendData(0x16, 0x00, 0, 0); }
    void SendQueryDiagSWVersionCmd() { FrameAndSendData(0x16, 0x01, 0, 0); }
    void SendQueryDiagHWModel();
    void SendQueryDiagPNDCardPresent() { FrameAndSendData(0x16, 0x0B, 0, 0); }
    void SendQueryDiagHWVersionCmd() { FrameAndSendData(0x16, 0x0D, 0, 0); }
    void SendSetQCXModeCmd(unsigned char mode) { FrameAndSendData(0x19, 0, 0, mode); }
    void SendQueryDiagUSBDongleId() { FrameAndSendData(0x99, 0x02, 0, 0); }
    void SendSetLEDCmd(unsigned char a, unsigned char b, unsigned char c);
    // Sends the LED command unless the last one had the same bytes.
    void UpdateLEDs(unsigned char a, unsigned char b, unsigned char c);

    // --- decoders of other controller answers, filled in by their own modules ---
    virtual void DecodeDiagnosticMessage(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodeA2DStatusMessage(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodeBaudStatusMessage(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodeQCXModeMessage(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodeQCInternalErrorMessage(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodePPSRateMessage(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodeQBarMessage(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodeQBar2Message(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodeUSBDongleMessage(unsigned char, unsigned char, unsigned char) {}
    virtual void DecodeArbxMessage(unsigned char, unsigned char, unsigned char, unsigned char) {}
    // Restarts the camera bar's pixel request for `camera`.
    virtual void DecodeArbxPxlRequest(unsigned char, unsigned char, unsigned char) {}

private:
    // --- dispatch (under m_csDecode) ---
    void Dispatch(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3);
    void ExtractXY(unsigned char d1, unsigned char d2, unsigned char d3, long* x, long* y) const;
    void DecodeXYMessage(unsigned char code);
    void DecodeXYFullScaleMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeXYHoverMessage(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeXYRightMouseMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeXYMiddleMouseMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeFrameModeMessage(unsigned char d3);
    void DecodeQC1StatusMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeQC4StatusMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeQC4ScanStatusMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeQC6StatusMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeLEDStatusMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    // The steps every status report shares; returns whether the tool mask was taken.
    bool TakeStatus(uint32_t buttons, uint32_t tools, bool contact);
    void AcknowledgeStatus(unsigned char ackCode, bool send);
    void SetContact(bool down);
    void UpdateButtonState(uint32_t mask);
    void UpdateToolState(uint32_t mask);
    void UpdateLEDState(uint32_t mask);

    // --- time-outs and timer activities ---
    void DecodeCommandTimeout(const tagWAITRESPONSE& record);
    void OnFrameModeCMDTimeout();
    void OnHWModelCMDTimeout();
    void OnQBarPowerCMDTimeout();
    bool RunTimerStep(int step);
    void RunPeriodicActivities();
    void SendQueryQBar(unsigned char what);
    void SendQueryArbxSerialNumber(unsigned char target);
    void SendQueryArbxFirmwareVersion(unsigned char target, unsigned char kind);
    void SendSetArbxPointFind(bool on);
    bool IsCameraController() const { return GetLegacyModelNumber() == kCameraControllerModel; }

    IDeviceClock& m_clock;
    CLegacyWaitList m_WaitList;

    std::atomic<unsigned char> m_nCurrentFrameMode{FRAME_MODE_UNKNOWN};
    std::atomic<unsigned char> m_nPreferredFrameMode{FRAME_MODE_CHECKSUM};
    std::atomic<unsigned char> m_nOutputFrameMode{FRAME_MODE_CHECKSUM};
    std::atomic<bool> m_bIsUsb{false};
    std::atomic<bool> m_bRawInput{false};
    std::atomic<unsigned char> m_nModelNumber{0};
    std::atomic<unsigned short> m_nSWVersion{0};
    std::atomic<bool> m_bHover{true};
    std::atomic<unsigned char> m_nQCXMode{6};
    std::atomic<bool> m_bCameraContact{false};
    std::atomic<int> m_nBoardSize{0};
    // Guards m_strHardwareVersion: written by the data thread, read by the report thread.
    CSCriticalSection m_csHardwareVersion;
    CAtlString m_strHardwareVersion;

    // Guards the input queue and the decoding state below; recursive so that a callback may read the
    // tool state back on the same thread.
    mutable std::recursive_mutex m_csDecode;
    std::deque<unsigned char> m_Input;
    long m_nFullScaleX = 4095;
    long m_nFullScaleY = 4095;
    long m_nLastX = 0;
    long m_nLastY = 0;
    bool m_bContactDown = false;
    uint32_t m_nButtonMask = 0;
    CLegacyTwoButtonGesture m_TwoButtons;
    uint32_t m_nLEDMask = 0;
    CLegacyToolStack m_ToolStack;
    int m_nTimerActivityStep = 0;
    bool m_bBaudRateSet = true;
    unsigned char m_nBaudCode = 4;
    // Display tool bar state the polling reads.
    bool m_bQBarPresent = false;
    bool m_bQBarPowerOn = false;
    unsigned short m_nQBarFWVersion = 0x0300;
    int m_nQBarProjector = 0;
    // Camera bar EPROM read in progress and its kind.
    bool m_bEpromPending = false;
    unsigned char m_nEpromKind = 0;
    // Camera bar orientation and pixel view.
    bool m_bOrientationFinished = true;
    int m_nPixelRetries = 0;
    unsigned char m_nViewCamera = 0;

    // Guards the status checker's state; never held while sending or calling back.
    mutable std::mutex m_csStatusChecker;
    bool m_bStatusPaused = false;
    std::optional<uint64_t> m_nStatusCheckDueMs; // empty: no model query due
    int m_nModelTimeouts = 0;

    // Guards the last LED command's bytes.
    std::mutex m_csLEDCommand;
    unsigned char m_LastLEDCommand[3] = {0, 0, 0};
};
