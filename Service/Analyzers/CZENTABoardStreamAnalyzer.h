#pragma once
// The analyser of the legacy 6-byte-frame controllers; the first base of the board object. It cuts
// frames out of the port's byte stream, follows and negotiates the controller's frame mode, decodes
// contacts, buttons, tools and LEDs, keeps the list of commands that wait for an answer and polls the
// controller with its status checker. Everything it learns goes out through virtual callbacks whose
// defaults do nothing (the Preprocess operations return false); the board overrides them.
//
// Threads: DataIn and ProcessData run on the board's data thread; GiveRawInput on an SDK server
// thread (it only queues once the board has set a poster); FrameAndSendData and the Send operations on any thread; PauseStatusChecker and
// ResumeStatusChecker on any thread. Decoding (ProcessData's frames and GiveRawInput) is serialised
// by the decode lock, which is held while the decoding callbacks run: a callback may send, pause or
// resume, but must not call DataIn, ProcessData or GiveRawInput from another thread and wait for it.
// Time-out reactions and the status checker run after the decode lock is released. The display
// tool bar, camera bar, orientation and tuning operations called from other threads take the decode
// lock too, so they wait while a pass decodes.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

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
    static constexpr unsigned char kCameraControllerModel = 139;
    // The format marks of a camera bar's calibration record: the wide form (aspect words in
    // 1/8192) and the narrow one.
    static constexpr unsigned short kWideFormatMark = 781;
    static constexpr unsigned short kNarrowFormatMark = 526;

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
    // Lock-free (the SDK asks under the router's board-object lock).
    uint32_t GetCurrentVTool() const;
    void SetCurrentVTool(uint32_t tool);
    // When the current tool was lifted later than `time`: writes it and its lift time, true.
    bool HasNewerVTool(uint32_t& tool, uint64_t& time) const;
    void SetVToolStackTime(uint32_t tool, uint64_t time);
    int GetBoardSize() const { return m_nBoardSize.load(); }
    void SetBoardSize(int size) { m_nBoardSize.store(size); }
    // An SDK client's payload decoded as if the controller had sent it (the port's bytes are dropped
    // meanwhile and the status checker paused); `end` ends the injection. Queued for the data
    // thread once a poster is set (SetLegacyRawInputPoster).
    void GiveRawInput(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3, bool end);

    // --- the flash wizards' needs ---
    void SendSetBaudRateCmd(unsigned char code) override;
    int GetNumberOfAliveCameras() override;
    int GetNumberOfAliveCamerasSysTypeID() override;
    int GetSystemTypeID() override;
    void SendQueryArbxSystemTypeID(unsigned char target) override;
    void SendSetArbxDeviceReset(unsigned char target) override;

    // --- controller diagnostics and tuning (callable from any thread) ---
    void SendQueryDiagHoverCmd() { FrameAndSendData(0x16, 0x10, 0, 0); }
    // Sent only to controller models 135 and 139.
    void SendSetDiagHoverCmd(bool on);
    void SendSetA2DStabilizationDelay(unsigned char v) { FrameAndSendData(0x17, 0x01, 0x01, v); }
    void SendSetA2DPreQC7SampleDelay(unsigned char v) { FrameAndSendData(0x17, 0x02, 0x01, v); }
    void SendSetA2DStepSize(unsigned char v) { FrameAndSendData(0x17, 0x03, 0x01, v); }
    void SendSetA2DContactDelay(unsigned char v) { FrameAndSendData(0x17, 0x04, 0x01, v); }
    void SendSetA2DQC7SampleDelay(unsigned char v) { FrameAndSendData(0x17, 0x05, 0x01, v); }
    void SendSetPointsPerSecondRate(unsigned char rate) { FrameAndSendData(0x21, 0, 0, rate); }
    void SendSetUSBSerialMode(bool on) { FrameAndSendData(0x4A, 0, 0, on ? 1 : 8); }
    void SendSetPNDPreQC7NoiseThreshold(unsigned char v) { FrameAndSendData(0x95, 0x00, 0, v); }
    void SendSetPNDNoiseThreshold(unsigned char v) { FrameAndSendData(0x95, 0x01, 0, v); }
    void SendSetUSBDongleId(unsigned char id) { FrameAndSendData(0x99, 0x02, 0x01, id); }
    // Tuning values the board writes from its settings; each is clamped to its range.
    void SetPointsPerSecondRate(bool automatic, int rate, int qc7Rate);
    void SetA2DStabilizationDelay(int v);
    void SetA2DContactDelay(int v);
    void SetA2DStepSize(int v);
    void SetA2DSampleDelay(int v, int qc7V);
    void SetPNDNoiseThreshold(int v, int qc7V);
    unsigned short GetQCCheckSum() const { return m_nChecksum.load(); }
    bool IsPlasmaMode() const;

    // --- display tool bar (commands from any thread) ---
    void SendQueryQBarPresence() { SendQueryQBar(0x00); }
    void SendQueryQBarChecksum() { SendQueryQBar(0x01); }
    void SendQueryQBarFWVersion() { SendQueryQBar(0x02); }
    void SendQueryQBarHWModel() { SendQueryQBar(0x03); }
    void SendQueryQBarMode() { SendQueryQBar(0x04); }
    void SendQueryQBarBrightness() { SendQueryQBar(0x05); }
    void SendQueryQBarContrast() { SendQueryQBar(0x06); }
    void SendQueryQBarVolume() { SendQueryQBar(0x07); }
    void SendQueryQBarXPortState() { SendQueryQBar(0x08); }
    void SendQueryQBarPowerState() { SendQueryQBar(0x09); }
    void SendQueryQBarLampHours() { SendQueryQBar(0x0B); }
    void SendQueryQBarXPort20Module() { SendQueryQBar(0x0C); }
    void SendQueryQBarOperationalMode() { SendQueryQBar(0x11); }
    void SendQueryQBarBootVersion();
    void SendSetQBarMode(unsigned char v) { FrameAndSendData(0x80, 0x04, 0x01, v); }
    void SendSetQBarBrightness(unsigned char v) { FrameAndSendData(0x80, 0x05, 0x01, v); }
    void SendSetQBarContrast(unsigned char v) { FrameAndSendData(0x80, 0x06, 0x01, v); }
    void SendSetQBarVolume(unsigned char v) { FrameAndSendData(0x80, 0x07, 0x01, v); }
    // Only 0, 1 or 2.
    void SendSetQBarXPortState(unsigned char v);
    // Only 0 to 3, and only to a present bar with a projector.
    void SendSetQBarPowerState(unsigned char v);
    void SendSetQBarFanOffTimer(unsigned char v) { FrameAndSendData(0x80, 0x0A, 0x01, v); }
    void SendSetQBarOperationalMode(unsigned char v) { FrameAndSendData(0x80, 0x11, 0x01, v); }
    void SendSetQBarQuitBootloader() { FrameAndSendData(0x81, 0x00, 0x01, 0x02); }
    // These four, and the power-state send's check, take no lock: the router asks them while it
    // holds its board-object lock, which the data thread takes under the decode lock.
    bool GetBoardIsQuintrel() const;
    unsigned char GetQBarInputMode() const;
    bool GetQBarPowerState() const;
    unsigned short GetQBarFWVersion() const;
    int GetQBarVolume() const;
    int GetQBarBrightness() const;
    int GetQBarContrast() const;
    int GetQBarProjector() const;
    int GetQBarOperationalMode() const;
    int GetQBarLampHours() const;
    // Firmware 3.0 or later, or a hardware model 0x2000 to 0x2F00.
    bool IsQuintrelVerGtOrEqTo3() const;

    // --- camera bar (commands from any thread; a target outside its set sends nothing) ---
    // Targets: cameras 0 to 3, 4 = every camera, 8 = the bar's controller.
    static bool IsValidArbxCamera(unsigned char t) { return t < 4; }
    static bool IsValidArbxCameraIncludingAllCameras(unsigned char t) { return t < 5; }
    static bool IsValidArbxTarget(unsigned char t) { return t < 5 || t == 8; }
    void SendSetArbxBkgrndUpdate(unsigned char t, unsigned char v);
    void SendSetArbxFullImage(bool on) { FrameAndSendData(0xB0, 0x08, 0x02, on ? 34 : 0); }
    void SendSetArbxImageProc(unsigned char cam, bool on);
    void SendSetArbxAutoExposureOnOff(unsigned char cam, bool on);
    void SendQueryArbxCameraSettings(unsigned char cam);
    void SendSetArbxAutoExposeCamera(unsigned char cam);
    void SendSetArbxFindSurface(unsigned char cam) { FrameAndSendData(0xB0, cam, 0x07, 0); }
    void SendSetArbxDeltaAngle(unsigned char cam, bool on) { FrameAndSendData(0xB0, cam, 0x09, on); }
    void SendSetArbxAlignmentMode(bool on) { FrameAndSendData(0xB0, 0x04, 0x0A, on); }
    void SendSetArbxForceBoot(unsigned char t);
    void SendQueryArbxFirmwareVersion(unsigned char target, unsigned char kind);
    void SendQueryArbxBootFirmwareVersion(unsigned char t) { FrameAndSendData(0xB0, t, 0x10, 0); }
    void SendQueryArbxMinSWVersion() { FrameAndSendData(0xB0, 0x08, 0x11, 0); }
    void SendSetArbx3CameraSupportMode(bool on);
    void SendQueryKavio3CameraSupportMode();
    // Stores n (2, 3 or 4 only) as the camera count and tells the bar.
    void SetSystemTypeID(unsigned char n);
    void SendQueryArbxSystemTypeIDAllCamsTimeOut();
    void SendSetArbxRawMode(bool on) { FrameAndSendData(0xB0, 0x08, 0x61, on); }
    void SendSetArbxResetComm();
    void SendQueryArbxStatusReport(unsigned char n);
    void SendQueryArbxFullReport(unsigned char n, unsigned char v);
    void SendQueryArbxTestSensor(unsigned char cam);
    void SendQueryArbxCalcChecksum(unsigned char t);
    void SendQueryArbxSerialNumber(unsigned char target);
    void SendQueryArbxCalibData(unsigned char cam);
    // Writes text, a zero byte and the stored second text to the target's serial area; -1 (nothing
    // sent) for an invalid target, a null or over-long text.
    int SendSetArbxSerialNumberA(unsigned char t, const char* text);
    // Writes the decoded calibration values of `cam` (4: each camera) that changed.
    void SendSetArbxCalibData(unsigned char cam);
    void SendQueryArbxView(unsigned char cam);
    void SendQueryArbxFirstCameraView();
    void SendSetArbxViewDone();
    void SendSetArbxRowDelay(unsigned char cam, unsigned short v);
    void SendSetArbxFrameDelay(unsigned char cam, unsigned short v);
    void SendSetArbxIntegration(unsigned char cam, unsigned short v);
    void SendSetArbxStartRow(unsigned char cam, unsigned short column, unsigned char row);
    void SendSetArbxAtoDGain(unsigned char cam, unsigned char a, unsigned char b) { FrameAndSendData(0xC7, cam, a, b); }
    void SendSetArbxReferenceImage(unsigned char cam, bool on) { FrameAndSendData(0xC8, cam, 0x0C, on); }
    void SendSetArbxMultiPointerMode(bool on);
    void SendSetArbxSendRawCmd(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3)
    {
        FrameAndSendData(c, d1, d2, d3);
    }
    void SendQueryArbxTestWatchDog(unsigned char) {}
    // The version camera 0 to 3 or the master (8) reported for kind 0, 2 or 3 (0 and 0 otherwise,
    // and until then).
    void GetArbxFirmwareVersion(unsigned char target, unsigned char kind, int& major, int& minor) const;
    // The largest major and minor among the cameras' kind-2 (not 0.0) and kind-0 versions.
    void GetKavioCameraFirmwareVersion(int& major, int& minor) const;
    void ClearKavioFirmwareVersions();
    void ClearKavioSensorSettings(unsigned char cam);
    // Asks every expected camera for its system type; silent cameras time out after 5 s.
    void CheckNumberOfAliveCameras();
    void BeginCameraEnumeration(int version);
    // One step of a running enumeration: an answer (code, sub-command, camera) or a status tick.
    void ContinueCameraEnumeration(bool tick, unsigned char c, unsigned char sub, unsigned char camera);
    bool IsCameraEnumerationRunning() const;
    void StartTrackerMode();
    void StopTrackerMode();
    void SetArbxTrackerMode(bool on);
    // The decoded calibration record of camera 0 to 3 (10 values) and the bar's aspect ratio.
    double GetArbxCalibrationValue(unsigned char cam, int index) const;
    float GetArbxAspectRatio() const;

    // --- camera bar orientation ---
    // Starts an orientation: 0, or the number of cameras not alive (nothing started).
    int SendQueryArbxRawDataRequest();
    void SendQueryArbxStopOrientationProcess();
    void SendQueryArbxGoBackOnePoint();
    void SendSetArbxPointFind(bool on);
    void SendSetArbxPointFindV3(bool on);
    bool IsArbxOrientationFinished() const;
    // Called when a fit gives no usable constants: nothing is written to the EPROM.
    virtual void OnArbxOrientFailed() {}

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
    // Data thread: a confirmed mode change sets the full scale.
    void SetFullScale(long x, long y)
    {
        m_nFullScaleX = x;
        m_nFullScaleY = y;
    }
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
    // Stores a reported firmware version of a valid target under kind 2, 0 or 3.
    virtual void OnArbxFirmwareVersion(unsigned char target, unsigned char kind, int major, int minor);
    virtual void OnArbxBuildVersion(unsigned char, unsigned char, int, int) {}
    virtual void OnArbxResetComm() {}
    virtual void OnArbxAutoExposureComplete() {}
    virtual void OnArbxPxlRequest(unsigned char*, int, unsigned char, bool) {}
    virtual void OnArbxGetSerialNumberA(unsigned char, const char*, const char*) {}
    virtual void OnArbxCalibration(unsigned char*, int) {}
    virtual void OnArbxChecksum(unsigned char, unsigned char, unsigned long) {}
    virtual void OnArbxRowDelay(unsigned char, unsigned short) {}
    virtual void OnArbxFrameDelay(unsigned char, unsigned short) {}
    virtual void OnArbxStartColRow(unsigned char /*camera*/, unsigned short /*column*/, unsigned short /*row*/) {}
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
    // A trace line at the normal level; printf-style wide format.
    virtual void ServiceLogTraceNormal(const wchar_t* format, ...);

protected:
    // --- camera bar flash wizard: its section and paused steps ---
    // The wizard's operations run under the decode lock.
    void RunExclusive(const std::function<void()>& operation) override;
    // Runs the wizard's paused steps that have come due (any thread; takes the decode lock).
    void CheckFlashWizardPauses();
    // How long the data thread may wait before the next paused step or held send is due, at most
    // `idleMs`.
    unsigned long FlashWizardWaitMs(unsigned long idleMs);

    // --- the controller's settling pauses, kept without blocking the data thread ---
    // Holds every send back for `ms`, then runs `next`; sends made meanwhile follow it in order.
    void PauseThen(int ms, std::function<void()> next);
    // Runs the held sends that have come due (data thread, under the decode lock).
    void RunDueHeldSends();
    // When the next held send is due (device clock, ms); 0 when none waits.
    uint64_t NextHeldSendMs();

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

    // --- decoders of other controller answers (their own modules) ---
    virtual void DecodeDiagnosticMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodeA2DStatusMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodeBaudStatusMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodeQCXModeMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodeQCInternalErrorMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodePPSRateMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodeQBarMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodeQBar2Message(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodeUSBDongleMessage(unsigned char d1, unsigned char d2, unsigned char d3);
    virtual void DecodeArbxMessage(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3);
    // One row step of the camera image transfer for `camera` (also the retry of a silent row).
    virtual void DecodeArbxPxlRequest(unsigned char camera, unsigned char status, unsigned char d3);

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
    bool WaitsForCameraEnumeration(int step) const;
    void RunPeriodicActivities();
    void SendQueryQBar(unsigned char what);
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

    // Sends held behind a pause, in order (a pause where step is empty), and when the first may go.
    // The lock is never held while a step runs.
    struct HeldSend {
        int pauseMs = 0;
        std::function<void()> step;
    };
    void SendFrame(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3);
    std::mutex m_heldSendsLock;  // guards the two below
    std::deque<HeldSend> m_heldSends;
    uint64_t m_heldSendsResumeMs = 0;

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
    // Display tool bar state: written under m_csDecode; these five are read without it.
    std::atomic<bool> m_bQBarPresent{false};
    std::atomic<bool> m_bQBarPowerOn{false};
    std::atomic<unsigned short> m_nQBarFWVersion{0x0300};
    std::atomic<int> m_nQBarProjector{0};
    std::atomic<unsigned char> m_nQBarInputMode{1};
    // The rest under m_csDecode.
    int m_nQBarVolume = 0;
    int m_nQBarContrast = 0;
    int m_nQBarBrightness = 0;
    unsigned short m_nQBarHWModel = 0xFFFF;
    int m_nQBarOperationalMode = 0;
    int m_nQBarLampHours = 0;

    // --- controller diagnostics and tuning (under m_csDecode) ---
    void DecodeVoltage(int supply, unsigned short value);
    bool UpdatePointsPerSecondRate();
    bool UpdateA2DStabilizationDelay();
    bool UpdateA2DContactDelay();
    bool UpdateA2DStepSize();
    bool UpdateA2DSampleDelay();
    bool UpdatePNDNoiseThreshold();
    std::atomic<unsigned short> m_nChecksum{0};
    unsigned char m_nPNDThreshold = 0;
    bool m_bPlasmaMode = false;
    unsigned short m_Electrodes[4] = {0, 0, 0, 0};
    float m_Voltages[4] = {0, 0, 0, 0};
    bool m_VoltageOutOfRange[4] = {false, false, false, false};
    bool m_bAutoPPS = false;
    int m_nPPSRate = 4;
    int m_nPPSRateQC7 = 2;
    int m_nA2DStabilizationDelay = 7;
    int m_nA2DContactDelay = 0;
    int m_nA2DStepSize = 3;
    int m_nA2DSampleDelay = 4;
    int m_nA2DSampleDelayQC7 = 0;
    int m_nPNDNoiseThreshold = 100;
    int m_nPNDNoiseThresholdQC7 = 16;

    // --- camera bar (under m_csDecode) ---
    struct SensorSettings {
        bool valid = false;
        unsigned short rowDelay = 0;
        unsigned short frameDelay = 0;
        unsigned short startColumn = 0;
        unsigned short startRow = 0;
        unsigned char gain[2] = {0, 0};
        unsigned short integration = 0;
    };
    static const int kTargetSlots = 5;
    static const int kSerialBytes = 32;
    static const int kViewRowBytes = 216;
    static const int kViewRows = 63;
    static const int kViewCameraBytes = kViewRows * kViewRowBytes;
    static int TargetSlot(unsigned char t) { return t == 8 ? 4 : t; }
    int CameraFirmwareMajor() const;
    void DecodeArbxSystemType(unsigned char d1, unsigned char d3);
    void DecodeArbxChecksum(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeArbxSerialBytes(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeArbxEprom(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeArbxCalibWord(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeArbxPixels(unsigned char d1, unsigned char d2, unsigned char d3);
    void DecodeArbxCalibrationRecord(int cam);
    void ReportAspectAndDeltaAngles();
    void CompleteSerialArea(unsigned char target);
    void StopViewTransfer();
    void EnumerationStepV1(bool tick, unsigned char c, unsigned char sub, unsigned char camera);
    void EnumerationStepV2(bool tick, unsigned char c, unsigned char sub, unsigned char camera);
    void NextEnumerationState(int state);
    void FinishCameraEnumeration();
    void SendEpromWrite(unsigned char t, unsigned char kind, const unsigned char* bytes, int count);
    unsigned char m_nCameraCount = 4;
    unsigned char m_nAliveCount = 0;
    bool m_bAliveCheck = false;
    int m_FirmwareVersions[kTargetSlots][3][2] = {};
    SensorSettings m_Sensors[4];
    char m_SerialArea[kTargetSlots][kSerialBytes] = {};
    char m_SerialText[kTargetSlots][kSerialBytes] = {};
    char m_SecondText[kTargetSlots][kSerialBytes] = {};
    bool m_bEpromPending = false;
    unsigned char m_nEpromKind = 0;
    bool m_ChecksumToggle[kTargetSlots] = {true, true, true, true, true};
    unsigned long m_Checksums[2][kTargetSlots] = {};
    short m_CalibWords[4][16] = {};
    double m_CalibValues[4][10] = {};
    int m_AspectFormat[4] = {0, 0, 0, 0};
    float m_fAspectRatio = 1.59f;
    bool m_bViewActive = false;
    unsigned char m_nViewCamera = 5;
    unsigned char m_nRequestedCamera = 5;
    unsigned char m_nViewRow = 5;
    std::vector<unsigned char> m_PixelBuffer; // empty: none held
    int m_nPixelCount = 0;
    int m_nPixelRetries = 0;
    int m_nRawWidth = 0;
    int m_nRawHeight = 0;
    bool m_bTrackerMode = false;
    int m_nEnumState = -1;
    int m_nEnumAnswers = 0;
    int m_nEnumTicks = 0;
    int m_nEnumVersion = 0;
    // A status report asked for OnSetLEDs, which ProcessData calls once the decode lock is let go:
    // a flat board's LEDs follow the newest tool of the flat boards, read under the router's
    // board-object lock, under which the SDK server takes the decode lock.
    bool m_bSetLedsDue = false;

    // --- camera bar orientation (under m_csDecode) ---
    struct RawOrientPoint {
        struct Camera {
            short raw[4] = {0, 0, 0, 0};      // kinds 0, 2, 1, 3
            float angle[4] = {0, 0, 0, 0};    // the same / 16384
            bool valid[4] = {false, false, false, false}; // kinds 0, 1, 2, 3
        } camera[4];
    };
    void DecodeArbxRawData(unsigned char d1, unsigned char d2, unsigned char d3);
    bool CheckIfRawAnglesAreStable() const;
    bool AreAllArbxAnglesValid() const;
    void SaveArbxRawOrientPoint();
    RawOrientPoint GetRawCurrentAngles() const;
    int GetOrientDataListIndex() const;
    void SetArbxCurrentOrientPointState(bool valid);
    bool IsArbxOrientPointGood();
    bool CheckForGhostPoiners(RawOrientPoint& point);
    bool DoArbxRoughEstimateXY(int& x, int& y, const RawOrientPoint& point);
    static int DistanceBetweenPoints(int x1, int y1, int x2, int y2);
    bool CalculateArbxOrientationConstants();
    bool CalculateArbxOrientationConstants1();
    bool CalculateArbxOrientationConstants2();
    bool StoreOrientationResults(const double* deltas, double aspect);
    void SendSetArbxOrientDeltaAngleAndAspectRatio();
    RawOrientPoint m_CurrentPoint;
    RawOrientPoint m_StableSnapshot;
    int m_nStableCount = 0;
    RawOrientPoint m_OrientPoints[8];
    bool m_bOrientationFinished = true;
    int m_nOrientPointIndex = 0;
    int m_nOrientPointCount = 4;
    int m_OrientDeltas[4] = {0, 0, 0, 0};
    int m_nOrientAspectInverse = 0;
    int m_nOrientAspect = 0;
    int m_nOrientFormat = 0;

    // Guards the status checker's state; never held while sending or calling back.
    mutable std::mutex m_csStatusChecker;
    bool m_bStatusPaused = false;
    std::optional<uint64_t> m_nStatusCheckDueMs; // empty: no model query due
    int m_nModelTimeouts = 0;

    // Guards the last LED command's bytes.
    std::mutex m_csLEDCommand;
    unsigned char m_LastLEDCommand[3] = {0, 0, 0};

    // --- raw input of SDK clients on the board's data thread (LegacyRawInput.cpp) and tuning
    // changes of a running board (LegacyDiagnostics.cpp) ---
public:
    // At most this many payloads wait; more are dropped (an end call is still taken).
    static constexpr size_t kMaxQueuedRawInput = 1024;
    // Once a poster is set (by the board, before raw input can arrive), GiveRawInput queues each
    // call and calls the poster, and the data thread decodes the queue with ProcessRawInput.
    void SetLegacyRawInputPoster(std::function<void()> poster);
    // Data thread: takes the queued calls in order; true when there was one.
    bool ProcessRawInput();
    // Changes of the tuning values of a running board: sends the stored (clamped) value when the
    // controller's version takes it. The board stores the values first with the setters above.
    enum class LegacyTuning { NoiseThreshold, PointsPerSecond, ContactDelay, StepSize, SampleDelay, StabilizationDelay };
    void SendLegacyTuning(LegacyTuning which);

private:
    struct RawInputCall {
        unsigned char payload[4];
        bool end;
    };
    // What one call does: the payload decoded (or the injection ended) here.
    void TakeRawInput(const RawInputCall& call);
    // Guards the raw-input queue, its poster and the dropped flag.
    std::mutex m_csRawInput;
    std::deque<RawInputCall> m_RawInput;
    std::function<void()> m_legacyRawInputPoster;
    bool m_bRawInputDropLogged = false;

    // --- command strips ---
protected:
    // A strip took the position: the contact still counts as down, so its up reaches the board.
    void MarkLegacyContactDown() { m_bContactDown = true; }
};
