#pragma once
// The service's object for one board: made by the board router when the board comes on line and
// deleted when it goes off line. It is every analyser of the board at once (so whichever analyser
// decodes the data calls back into this object) and its data thread: the thread opens the board's
// connection (retried every 5 s), then waits on the stop event, the connection's read event and
// its work event with a 500 ms time-out, hands each packet read to the analyser dispatch, decodes
// raw input from SDK clients and applies changed tuning settings when its work event is set, and
// runs the idle check on each time-out. So all decoding happens on the data thread. A remote board's
// thread waits on the stop event and the work event, which a queued remote event sets.
//
// The connection belongs to the board's settings record, not to this object. The router stops and
// joins the data thread before it deletes the board.
//
// Threads: the data thread runs Run, the dispatch and the analysers' callbacks; the router, the
// SDK server and the report thread call the status, tool and identity operations from theirs.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "BoardTypes.h"
#include "CAtanWithAvgFilter.h"
#include "CAtlString.h"
#include "CContactHandler.h"
#include "CCorrector.h"
#include "CDraviumRK640StreamAnalyzer.h"
#include "CFarpaneStreamProtocolAnalyzer.h"
#include "CMasterAudioVolume.h"
#include "CMouseHandler.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "CStickyFingerFilter.h"
#include "CThreadBase.h"
#include "CWirelessSlateStreamAnalyzer.h"
#include "CZENTABoardStreamAnalyzer.h"
#include "IBoardPropertiesAndCallbacks.h"
#include "CommandStripMgr.h"
#include "CZENTATableStreamAnalyser.h"
#include "IToolMapper.h"
#include "PointerTracker.h"
#include "SerialSwitch.h"
#include "WinGeometry.h"

class CDevice;
class CMultiPointContactHandler;
class CZBIOPacket;
class IZBConnection;
enum ZB_PRODUCT_FAMILY : int32_t;

// One event the remote-annotation SDK feeds into a remote board (a board without a device).
struct tagBOARDEVENT {
    enum : uint32_t { kContact = 0, kTool = 1 };
    uint32_t kind = kContact;
    int32_t x = 0;  // contact position in desktop pixels
    int32_t y = 0;
    int32_t state = 0;  // contact: 1 down, 2 move, 3 up
    uint16_t tool = 0;  // SDK tool of a tool event
    uint32_t colour = 0;
    int32_t width = 0;
    uint8_t transparent = 0;
    uint8_t filled = 0;
    int32_t pointerId = 0;
};

class CZENTABoard : public CZENTABoardStreamAnalyzer,
                    public CSerialProtocol2StreamAnalyzer,
                    public CDraviumRK640StreamAnalyzer,
                    public CFarpaneStreamProtocolAnalyzer,
                    public CWirelessSlateStreamAnalyzer,
                    public CZENTATableStreamAnalyser,
                    public CThreadBase,
                    public IBoardPropertiesAndCallbacks {
public:
    // How long the data thread waits between two open attempts and for data before the idle check.
    static constexpr unsigned long kOpenRetryMs = 5000;
    static constexpr unsigned long kIdleTimeoutMs = 500;
    // Without data for longer than this a board is marked as having no data.
    static constexpr unsigned long kNoDataMs = 3000;
    // The line rate of the serial protocol 2.
    static constexpr int kBaudProtocol2 = 19200;
    // The camera bar's master device.
    static constexpr unsigned char kMaster = 8;
    // The log text of a board mode switched on or off.
    static constexpr unsigned int kSetModeMessage = 104;
    // How soon a remote board takes events that wait after a pass (behind a tool event, or while
    // a screen capture pauses contacts).
    static constexpr unsigned long kRemotePollMs = 10;

    // Takes the board's connection from its settings record (none for a remote board) and
    // configures the analysers from the board's settings.
    explicit CZENTABoard(int boardNumber);
    // Stops and joins the data thread when it still runs.
    ~CZENTABoard() override;

    // --- data thread ---
    int Run() override;
    // Opens the connection and sets the status; false when the board cannot be used yet.
    bool Open();
    // Closes an open connection (keeping its serial settings) and clears the control variables.
    void Close();
    bool IsOpen();
    // The connection; null for a remote board.
    IZBConnection* GetPort() { return m_pPort; }
    // Reads the connection's HID report lengths into the protocol-2 analyser.
    void SetPacketSize();
    // The idle check of the data thread, on each 500 ms time-out.
    void OnIdle();
    // The per-packet dispatch; the caller deletes the packet afterwards.
    void OnReadEvent(CZBIOPacket* packet);
    // Decodes the protocol-2 input queued and sets the status from the result.
    void ProcessProtocol2Input();
    void ClearControlVariables();
    void SetBlockProcessingInputData(bool block) { m_bBlockProcessingInputData.store(block); }

    // --- identity and status ---
    int GetBoardNumber() override { return m_nBoardNumber; }
    // The status stored in the board's record.
    BOARD_STATUS GetBoardStatus() override;
    // Stores, saves and logs a new status; clears the tool when the board goes away.
    void ChangeBoardStatus(BOARD_STATUS status) override;
    // The log text of a status ("BOARD_OPEN" ...).
    static const wchar_t* GetBoardStatusDesc(BOARD_STATUS status);
    CAtlString GetFriendlyPortName() override;
    unsigned char GetModelNumber() override;
    // The display name of a model number (empty for an unknown one).
    CAtlString GetModelString(unsigned char model) override;
    // The device table's row of a protocol-2 model (system vendor, product family 3); false when
    // there is no table or the model has no row.
    static bool FindProtocol2ModelRow(unsigned char model, CDevice* row);
    CAtlString GetHardwareVersion();
    bool IsConnectedToPoweredHub() override;

    // --- tools and buttons ---
    unsigned short GetCurrentTool() override { return m_nCurrentTool.load(); }
    // Clears the tool's source and mode and gives the analyser of the board's protocol the
    // virtual tool (a protocol-2 controller shows it on its LEDs).
    void SetCurrentTool(unsigned short sdkTool) override;
    // Buttons: board tests take them first, then an active serial switch; a release without
    // either goes to the applications.
    void OnButtonDown(int button) override;
    void OnButtonUp(int button) override;
    // Both pen-tray buttons held: this board's orientation starts (not while a switch is active).
    void OnTwoButtonPressAndHold() override;
    // The user asked for alignment: an orientation under way is stopped, then the legacy window
    // starts it for this board.
    void OnUserActivateAlignment() override;
    // A diagnostics test is running.
    bool IsTesting() override { return m_nCurrentTest.load() != 0; }
    // Moves the master volume by step / 30, kept within 0..1.
    void OnVolumeChange(short step) override;

    // --- platform actions ---
    void OnHalcyraRoomControlBtn() override;
    void OnOrvaneHelpBtn() override;
    void OnMenuButton() override;
    void RegistryCustomHelpButton(CAtlString text) override;
    void TranslatePtToDisplay(tagPOINT* point, tagRECT* display);
    bool DoesHandleMatch(void* handle);
    void RegisterConnectionHandleNotification();
    void ShowUVCDriverUpdateBubble();
    void ShowUVCFilterDriverUpdateBubble();
    void SetComputerStateToStandby();

    // --- device reports the board passes on ---
    void OnPenTrayExists(bool exists) override;
    void OnXMinusVoltage(float volts) override;
    void OnYMinusVoltage(float volts, bool left) override;
    void OnYPlusVoltage(float volts, bool left) override;
    void OnXPlusVoltage(float volts) override;
    void OnUSBPower(float volts) override;
    void OnPwrIn(float volts) override;
    void OnVDD(float volts) override;
    void OnResistanceX(double ohms) override;
    void OnResistanceY(double ohms, bool left) override;
    void OnBoardAspectRatio(int ratio) override;
    void OnBoardSizeInches(int inches) override;
    void OnHalcyraTestResult(unsigned char a, unsigned char b, unsigned char c, unsigned char d) override;
    void OnBellagonCalibrationDone() override;

    // --- output ---
    // Writes the bytes to the connection as one packet (with the report id when asked); nothing
    // without a connection.
    void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId) override;

    // --- connection set-up, identification, recovery and raw trace (data thread) ---
    // Once after each successful open: announces the models the device cannot report, queries
    // device information, settles the serial line and puts the device families that need it into
    // their reporting mode. Nothing when the board is not open.
    void InitializeConnection();
    // A client asked to detect the serial line again (nothing unless open or on USB).
    void DoPnPEnumeration();
    // Sets the line to the speed of `code` (8 data bits, no parity, one stop bit); always true.
    bool SetCommBaudRate(int code);
    // Writes the two-byte feature report (report id, value).
    void SendSetFeature(unsigned char reportId, unsigned char value) override;
    // Logs the line settings: kind 1 detected, 2 not detected, other set.
    void LogBaudRate(tagPORTINFO port, int kind);
    // The controller named its model: per-model settings, hover, tool mapper, back from "not
    // responding". A repeated model (`isNewModel` false) only does the last.
    void OnModelNumber(CAtlString modelText, unsigned char subModel, unsigned char modelNumber,
                       bool isNewModel) override;
    // No identity or data in time: "not responding", then baud cycles and resets in turn.
    void OnModelNumberTimeout() override;
    // Re-applies the spike-filter switch of the contact handlers (see IsSpikeFilterOn).
    void UpdateSpikeFilter();
    // Whether the contact handlers' spike filter is to be on, as UpdateSpikeFilter last decided.
    bool IsSpikeFilterOn() const { return m_bSpikeFilterOn.load(); }
    void OnControllerSWVersion(unsigned short version) override;
    void OnControllerSWExtraVersion(unsigned short version) override;
    void OnControllerHWVersion(wchar_t* text) override;
    void OnChecksum(unsigned short checksum) override;
    void OnFrameMode(unsigned char mode) override;
    void OnBoardSize(int code) override;
    // The board number stored in the USB adapter cable.
    void OnUSBDongleDeviceId(unsigned char id) override;
    // The adapter cable has no controller behind it; from the third report on, status 9.
    void OnUSBDongleQCMissing() override;
    // The tool map the model chose (empty for most models).
    boost::shared_ptr<IToolMapper> GetToolMapper() const { return m_pToolMapper; }
    // Raw trace: the bytes (and, for legacy frames, the command's name) with trace flag 0x8.
    void OnRawPacket(unsigned char* bytes, unsigned int count, bool incoming, bool verboseOnly) override;
    bool PreprocessPacket(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3) override;
    void TraceBuffer(unsigned char* bytes, unsigned int count, bool incoming, bool verboseOnly,
                     const CAtlString& description);
    // True for hiddev and raw USB connections, which trace their own traffic; gives the connection
    // this board's number on the way.
    bool IsTraceBufferImplementedInHAL(bool incoming);
    // The name of a legacy command ("ZB_XY_MSG" ...), empty for an unknown one.
    static CAtlString GetDebugMessageDescription(unsigned char code);

    // --- display control and plasma ---
    // Posts display command 20 (on) or 21 (off) to the board's display control window.
    void OnDisplaySleep(bool on);
    // Posts the command to the window of class "ZENTA_PLASMA_CONTROL_CLASS" titled with the board
    // number, when there is one; from the main thread while a Qt application runs, else at once.
    void PostDisplayCommand(unsigned int command, long value);
    // The legacy analyser found (or lost) a flat-panel display.
    void ChangePlasmaStatus(bool plasma);

private:
    // The reset of the no-response recovery: connection set-up with plug-and-play and line
    // detection forced.
    void ResetConnection();
    // The stored port settings with the connection's current line in them; false when the
    // connection does not report its line.
    bool ReadLineSettings(tagPORTINFO* port);
    // The speed detection of the set-up and of DoPnPEnumeration.
    void AutoDetectLine(bool rtsReset);
    void LogPlugAndPlayString();
    // The per-model steps of a new model number.
    void ApplyModelSettings(unsigned char model);
    // A projected board's input waits while a screen capture pauses contacts.
    bool ContactEventsPaused();
    // Sets the status from the analysers' verdict on the data.
    void TakeDataVerdict(bool valid);

    // Open until it succeeds or the thread is told to stop.
    void RunOpen();
    // The read loop; ends on the stop event or a failed wait (true), or when the device of a
    // serial line went away and its connection closed by itself (false).
    bool RunBoards();
    // A remote board: waits for its stop event.
    void RunRemoteBoards();
    // Configures the analysers from the board's settings.
    void ConfigureAnalyzers();
    // What the work event announced: client raw input, tuning changes.
    void DoDataThreadWork();
    // The idle call's checks by product family.
    void IdleChecks();
    // Whether the idle call runs the legacy controller's checks and the camera bar wizard's steps.
    bool RunsLegacyChecks() const;

    const int m_nBoardNumber;
    IZBConnection* m_pPort;  // not owned; null for a remote board
    // Set once by the constructor; read by any thread through copies of its own.
    CAtlString m_strFriendlyPortName;
    CMasterAudioVolume m_masterVolume;  // used on the data thread only
    std::atomic<BOARD_STATUS> m_eRemoteBoardStatus{BOARD_STATUS_DEVICE_NOT_PRESENT};
    std::atomic<uint64_t> m_lastDataMs{0};  // device clock
    std::atomic<bool> m_bBlockProcessingInputData{false};
    std::atomic<unsigned short> m_nCurrentTool{0};
    // The board speaks protocol 2 ("IsSerialProtocol2", read at construction; a line speed
    // detection on the data thread sets it to what it found).
    std::atomic<bool> m_bIsSerialProtocol2{false};
    // The board is a wireless slate ("IsWirelessSlate", read once at construction).
    bool m_bIsWirelessSlate = false;
    // Set when work waits for the data thread: an SDK client's raw input (either protocol), a
    // changed tuning setting, a remote board's event. Reset by the data thread before it looks.
    CWaitEvent m_dataThreadWork{false};
    // No-response recovery (data thread): time-outs since the last baud cycle ended, the one reset
    // of a board without line detection, and adapter reports of a missing controller.
    int m_nNoResponseCount = 0;
    bool m_bNoResponseResetDone = false;
    unsigned int m_nAdapterMissingCount = 0;
    // Chosen on the data thread by the model number; read there.
    boost::shared_ptr<IToolMapper> m_pToolMapper;
    // The contact handlers' spike-filter switch; on, as theirs is, until UpdateSpikeFilter.
    std::atomic<bool> m_bSpikeFilterOn{true};
    bool m_bPlasma = false;  // data thread
    const unsigned int m_uPlasmaControlMsg;

    // --- legacy controller tuning (CZENTABoardLegacyTuning.cpp) ---
public:
    // Hands the board's tuning settings (points per second, A/D timing, noise threshold) to the
    // legacy analyser's clamping setters; the constructor calls it, and the data thread on a change.
    void ApplyLegacyTuningSettings();
    // Any thread (the router, under its board lock): a tuning setting changed. The data thread
    // takes the settings again and sends the changed value to the controller; nothing else is done
    // on the caller's thread, so no analyser lock is taken under the router's.
    void ChangeLegacyTuning(LegacyTuning which);

private:
    // Data thread: the changes queued by ChangeLegacyTuning.
    void ApplyPendingLegacyTuning();
    // One bit per LegacyTuning value.
    std::atomic<unsigned> m_nPendingLegacyTuning{0};

    // --- packets of the slate, pen display, table and touch frame; per-packet checks
    // (CZENTABoardMinorFamilies.cpp) ---
public:
    // The input queues of the analysers of the slate, the pen display (positions and buttons),
    // the table and the touch frame.
    enum class MinorInput { Slate, PenDisplayXY, PenDisplayButtons, Table, TouchFrame };
    static bool IsMinorFamily(ZB_PRODUCT_FAMILY family);

protected:
    // Hands the bytes to the input's analyser.
    virtual void MinorFamilyDataIn(MinorInput input, const unsigned char* bytes, int count);
    // Decodes what the input's analyser holds; true when valid data was analysed.
    virtual bool ProcessMinorFamilyData(MinorInput input);
    // The touch frame's set-up once its connection opened, with the report id it is to use.
    virtual void InitializeTouchFrame(unsigned char reportMode);
    // 6, or 0 for the frames that report in their own mode (HID usage 1 of page 0xFFA0 with
    // product id 0x66 or 0x67).
    unsigned char TouchFrameReportMode() const;

private:
    // OnReadEvent of a slate board ("IsWirelessSlate") or of the families IsMinorFamily names.
    void DispatchMinorFamilyPacket(ZB_PRODUCT_FAMILY family, CZBIOPacket& packet);
    // A pen display's second interface without its board yet: links the present board of its
    // associated device path.
    void LinkPenDisplayBoard();
    // After every packet not dropped: the spike filter's held first point, and the soft serial
    // switch at most every 500 ms.
    void AfterPacketChecks();
    // The guest-laptop serial switch's checks (after a packet, on each idle call), when one is attached.
    void CheckSerialSwitch();
    // The slate's connection watch of the idle call ("VerifyBluetoothConnection").
    void SlateIdleCheck();
    // How long the data thread may wait: `idleMs`, or less when a touch-frame command falls due
    // sooner.
    unsigned long MinorFamilyWaitMs(unsigned long idleMs);
    // Writes the touch-frame commands that are due (data thread).
    void SendDueTouchFrameCommands();

    // --- remote-board events (CZENTABoardRemoteEvents.cpp) ---
public:
    // Queues an event for the remote board's data thread and wakes it (any thread); the queue
    // owns the event.
    void AddBoardEventFromRemote(tagBOARDEVENT* event);
    // The oldest queued event (null when none) and how many remain (when `remaining` is given).
    std::unique_ptr<tagBOARDEVENT> GetNextRemoteBoardEvent(unsigned int* remaining);
    // Data thread of a remote board: handles queued events, up to and including the first tool
    // event, 12 ms apart. A contact goes to the registered window under its down, else it moves
    // the service's mouse as this board's pointer; a tool event becomes the board's current tool
    // and that tool's settings (colour, width, fill, transparency; an eraser's fixed size) and
    // description.
    void ProcessRemoteBoardEvents();

private:
    bool HasRemoteBoardEvents();
    // A contact goes to the registered window found at its down, else it moves the mouse.
    void HandleRemoteContact(const tagBOARDEVENT& event);
    void MoveMouseForRemoteContact(const tagBOARDEVENT& event, tagPOINT point);
    void HandleRemoteTool(const tagBOARDEVENT& event);
    // Sends the current tool, or "no tool", through the router.
    void SendRemoteToolChange();

    std::mutex m_csRemoteEvents;  // guards m_remoteEvents
    std::deque<std::unique_ptr<tagBOARDEVENT>> m_remoteEvents;

    // --- multi-point contacts (CZENTABoardMultiPoint.cpp) ---
public:
    // One list of every contact of a scan (data thread): logged, axes swapped as set, then to the handler.
    void OnXYMessageList(std::vector<CContactPoint>& contacts,
                         std::vector<std::vector<std::pair<double, double>>>* cameraData) override;
    // Ends one multi-point contact (the tool is a virtual tool); whether it was live.
    bool EndMultiPointContact(int contactIndex, unsigned long virtualTool) override;
    // Ends every multi-point contact.
    void EndMultiPointContacts() override;
    // Stops the gesture thread of the multi-point handler, which calls back into the board.
    void StopMultiPointGestures();
    // After each packet: while the analog-resistive spike filter is on, the live contacts are sent
    // again when no list came for 500 ms.
    void CheckMultiPointSpikeFilter();
    // The model became known: the handler drops its filter sets and re-reads its settings.
    void ReloadMultiPointSettings();
    CMultiPointContactHandler& GetMultiPointContactHandler() { return *m_pMultiPointHandler; }
    // Camera parameters the analyser reports go to the handler's camera gesture stage
    // (CZENTABoardGestureProperties.cpp).
    void OnCameraPrinciplePoint(unsigned char camera, float x, float y) override;
    void OnCameraFocalLength(unsigned char camera, float length) override;
    void OnCameraUndistortionCoefficients(unsigned char camera, float k1, float k2, float k3) override;
    void OnBellagonProjectionMatrix(int camera, std::vector<std::vector<double>>& matrix) override;
    // Switches of the SDK server and the router: touch-and-hold on the single-pointer handlers and
    // the multi-point handler (the first argument is not used); the multi-point handler's mouse
    // gestures.
    void OnSetTouchHold(int unused, int enable);
    void SetMouseGestures(bool on);

private:
    std::shared_ptr<CMultiPointContactHandler> MakeMultiPointHandler();
    // Made with the board; its operations lock for themselves.
    const std::shared_ptr<CMultiPointContactHandler> m_pMultiPointHandler = MakeMultiPointHandler();

    // --- single-pointer road: contacts, axes, correction and tools -------------------------------
    // The analysers call these on the data thread. The settings a position needs are read when
    // they change (PointerSettings), never per position; correction data have their own lock
    // (m_correctionLock) and tools theirs (m_toolLock), so the road takes no router lock.
public:
    // What the pointer road reads per position; replaced whole when a setting changes.
    struct PointerSettingsSnapshot {
        bool projected = true;
        bool swapAxis = false;
        bool swapHorizontal = false;
        bool swapVertical = false;
        bool orientCorrection = false;
        bool tiled = false;
        int tiledDisplays = 0;
        tagRECT displayRect = {0, 0, 0, 0};
        std::vector<tagRECT> tileRects;
        std::vector<bool> tileOriented;
        int doubleClickZone = 0;
        bool doubleClickAssist = false;
        bool killProjectedEvents = false;
        bool mouseGestures = false;
        bool muted = false;
        unsigned char modelNumber = 0;
        bool draviumRK640 = false;
        tagFULLSCALECALDATA fullScale = {0, 0, 0, 0};
        MouseInjectorIdentity identity;
    };
    std::shared_ptr<const PointerSettingsSnapshot> PointerSettings() const;
    // Re-reads the snapshot at once; each contact handler's filter settings are read again on the
    // data thread while it runs (a handler's lock is never taken under the router's board lock).
    void LoadFilterSettings();
    // Re-reads the snapshot alone (a display's rectangle or rotation changed).
    void ReloadPointerSettings();

    // A muted board consumes the position; the first, and then one a second at most, becomes a
    // bubble to the applications at its display point.
    bool HandleBoardMute(long x, long y);
    bool PreprocessXY(unsigned char code, long x, long y) override;
    bool PreprocessTool(unsigned long tool) override;
    bool PreprocessButton(unsigned long button) override;
    bool PreprocessMultiTouchXY(std::vector<CContactPoint>& contacts) override;
    void OnXYMessage(unsigned int contactId, long x, long y, long z) override;
    void OnXYHover(long x, long y, short contactIndex, bool flag) override;
    void OnXYRight(long x, long y) override;
    void OnXYMiddle(long x, long y) override;
    void OnXYFullScale() override;
    void OnContactDown() override;
    void OnContactUp() override;
    void HandleLostContact(unsigned short contactId);
    bool CheckForConstantContact(long x, long y);
    // Handler index 0 or 1 of a contact id 0..2 (assigned on first use).
    int MapContactID(unsigned short contactId);
    // Each handler starts a contact whose lone first point waited too long.
    void CheckSpikeFilter();

    void ChangeBoardAxis(float& x, float& y) override;
    void ChangeBoardAxis(long* x, long* y) override;
    bool CorrectRawPoint(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, int* displayIndex) override;
    void StabCoord2DisplayCoord(tagPOINT* point, int displayIndex) override;
    bool IsOriented(int displayIndex) override;
    bool DoesBoardHavePressureInfo() override { return false; }
    // False when the position is to be dropped.
    bool Raw2CalibAndDisplay(tagPOINT raw, tagPOINT* calibrated, tagPOINT* display, tagPOINT* display2);
    void UpdateTiledMode();
    void LoadOrientData();

    // Handler i (0..2), and what the mouse gestures ask of it.
    CContactHandler* GetContactHandler(unsigned short i);
    bool HasMouseDown(unsigned short i);
    tagPOINT GetLastDisplayPoint(unsigned short i);
    // A contact of this board went down: the board becomes current and the one the injector names.
    void OnPointerContactDown();
    // The port name for log lines of the road (copied once at construction).
    const wchar_t* PortNameForLog() const { return m_strPointerPortName.GetString(); }

    // Tools of the contacts.
    static unsigned long VirtualToolToSDKTool(unsigned long virtualTool);
    // SDK tools 1-5 by the tool table; 10 by the colour this board stores for it; others 0.
    unsigned long SDKToolToVirtualTool(unsigned short sdkTool) override;
    static bool CompareColorsForSimilarity(unsigned long a, unsigned long b);
    void OnNewTool(unsigned long virtualTool, int source, bool midStream, int contactIndex, bool forceSend,
                   _TOOL_MODE mode, bool useBoardTool) override;
    void OnNewToolSDKTool(unsigned long virtualTool, unsigned long sdkTool, int source, bool midStream,
                          int contactIndex, bool forceSend, _TOOL_MODE mode, bool useBoardTool) override;
    void SetToolForContact(int contactIndex, unsigned int sdkTool, int source, _TOOL_MODE mode);
    bool GetToolForContact(int contactIndex, unsigned int& tool) override;
    _TOOL_MODE GetToolMode(int contactIndex) override;
    unsigned short GetTool() override;
    unsigned long GetLastSoftwareTool() override;
    unsigned long GetLastPenTrayTool();
    unsigned long GetLastPenTrayToolTime();
    // Replaces *sdkTool and *time by the tool the pen tray last reported (not "no tool") when it
    // came after *time (tick count); false in every case (callers read the outputs).
    bool HasNewerTool(unsigned short* sdkTool, unsigned long* time);

    // --- contacts over a window switched between SDK and mouse delivery (CZENTABoardPointer.cpp) ---
    // The single-contact handler of the pointer id's contact slot (bits 8 to 15; -1: all three),
    // then the multi-point handler.
    void CheckContactHandlersForSwitchToSDK(const CZBSDKWnd& window, int pointerId);
    void CheckContactHandlersForSwitchToMouse(const CZBSDKWnd& window, int pointerId);
    // Any thread: the switch above, run on the board's data thread (at once when no data thread
    // runs), so a client's request never races the contacts the data thread is handling.
    void RequestContactHandlerSwitch(const CZBSDKWnd& window, int pointerId, bool toSdk);
    // Any thread: an unregistered window. Each contact handler that came down on it forgets it
    // (a contact holding a mouse button ends first), on the data thread as the switch above.
    void ClearHeedraWindow(const CZBSDKWnd& window);

    // --- tools replayed to an SDK application (CZENTABoardSdkTools.cpp) ---
    struct ContactToolRecord {
        int contactIndex;
        unsigned long tool;
        int source;
        _TOOL_MODE mode;
        unsigned long time;  // when the contact took the tool (tick count)
    };
    struct ToolReplay {
        std::vector<ContactToolRecord> contacts;  // increasing contact index
        int lastContactIndex = 0;
        int source = 0;
        _TOOL_MODE mode = TM_UNKNOWN;
    };
    // A copy under the tool lock: each contact's tool, and the current tool's source, mode and
    // contact index.
    ToolReplay GetToolReplay();

private:
    struct ToolInfo {
        unsigned long tool = 0;
        int source = 0;
        unsigned long time = 0;
        _TOOL_MODE mode = TM_UNKNOWN;
    };
    std::shared_ptr<const PointerSettingsSnapshot> ReadPointerSettings();
    bool InitPointerRoad();
    // SetToolForContact's per-contact record, repeat rules and current tool (under m_toolLock).
    void RecordToolForContact(int contactIndex, unsigned int sdkTool, int source, _TOOL_MODE mode);
    void EndHandlerOfSlot(int slot);
    // A right- or middle-button position: that click next, then contact 0's position.
    void HandleButtonXY(int button, long x, long y);
    // Whether an application captures this board's projected contacts with the top priority, so
    // that they reach it untouched.
    bool ContactsCapturedWhole();
    // The contact, tool and orientation state a closed connection leaves behind, cleared.
    void ClearPointerRoadState();
    // The display wakes up at a contact, at most once in 10 s.
    void WakeDisplayForContact();
    // The diagnostics program's message of a board test.
    void ReportTestButton(int button, bool down);
    // The bubble notification of a muted board to the applications (when the SDK server runs).
    void SendMuteBubble(int type, long x, long y);

    // The registry's flag of a capture that takes this board's contacts whole (read lock-free).
    const std::atomic<bool>& m_capturedWhole;
    // Set once by InitPointerRoad; read only afterwards.
    CAtlString m_strPointerPortName;
    // Written by LoadFilterSettings (any thread) with std::atomic_store; read with atomic_load.
    std::shared_ptr<const PointerSettingsSnapshot> m_pointerSettings;
    CContactHandler m_contactHandler0{this, 0};
    CContactHandler m_contactHandler1{this, 1};
    CContactHandler m_contactHandler2{this, 2};
    // Data thread only.
    unsigned short m_contactSlots[3] = {0, 0, 0};
    bool m_bPendingLostContact = false;
    unsigned int m_nLastContactId = 0;
    unsigned long m_dwContactDownTime = 0;
    unsigned int m_nProcessedPoints = 0;
    long m_nConstantX = 0;
    long m_nConstantY = 0;
    int m_nConstantCount = 0;
    bool m_bLastPointInTile = false;
    tagPOINT m_ptLastTileDisplay = {0, 0};
    tagPOINT m_ptLastTileDisplay2 = {0, 0};
    int m_nLastTile = 0;
    // The position a test of the contact's place keeps for its contact up (data thread).
    tagPOINT m_ptLastTestXY = {0, 0};
    // The last display wake-up a contact caused (data thread).
    bool m_bDisplayWoken = false;
    uint64_t m_lastDisplayWakeMs = 0;
    // The last mute bubble of a position (data thread).
    bool m_bMuteBubbleSent = false;
    uint64_t m_lastMuteBubbleMs = 0;
    // Guards m_correctors, m_bOriented and m_bTiledMode.
    mutable std::mutex m_correctionLock;
    std::vector<CCorrector> m_correctors;
    bool m_bOriented = false;
    bool m_bTiledMode = false;
    // Guards the tool members below.
    mutable std::mutex m_toolLock;
    std::map<int, ToolInfo> m_pointerTools;
    int m_nCurrentToolSource = 0;
    _TOOL_MODE m_eCurrentToolMode = TM_UNKNOWN;
    unsigned long m_dwCurrentToolTime = 0;
    unsigned long m_dwLastSoftwareToolTime = 0;
    int m_nLastToolContactIndex = 0;
    unsigned long m_nLastSource1Tool = 0;
    unsigned long m_nLastSoftwareTool = 0;
    unsigned long m_nLastPenTrayTool = 0;
    unsigned long m_dwLastPenTrayToolTime = 0;
    // Last member: reads the settings and orientation data once the members above exist.
    bool m_bPointerRoadReady = InitPointerRoad();

    // --- drag assist (data thread) ---
public:
    CStickyFingerFilter* GetStickyFingerFilter() { return m_pStickyFingerFilter.get(); }
    // Puts `held` into the pending-lost-contact flag and contact slots 0 and 2; returns what
    // they were.
    CStickyFingerFilter::HeldUp ExchangeHeldUp(const CStickyFingerFilter::HeldUp& held);
    // How long the data thread may wait for input: `idleMs`, or less when a held up falls due
    // sooner.
    unsigned long DragAssistWaitMs(unsigned long idleMs);
    // Plays a held up whose time has come; true while an up was held (played now or not).
    bool PlayDueHeldUp();

private:
    const std::unique_ptr<CStickyFingerFilter> m_pStickyFingerFilter = std::make_unique<CStickyFingerFilter>(this);

    // --- camera board group (CZENTABoardCameraGroup.cpp); data thread ---
public:
    // The model of the large camera boards that make one wall together.
    static constexpr unsigned char kWallCameraModel = 149;
    // A wall board: makes its camera records and, unless it is a member already, joins the
    // router's group (so its status reports do not restart its angle-report cycle).
    void JoinCameraGroup();

    // --- pen-tray tool maps and client tool changes (CZENTABoardToolMaps.cpp) ---
    // The analysers call the tray callbacks on the data thread, the SDK server ProcessXMLToolChange
    // on its own: the tray state is guarded by m_penTrayLock and the tool map is used only under
    // m_toolMapLock (both leaf locks, never held while the router is called).
public:
    // Store or look up a pair in the board's tool map; false without a map (or, for MapTool,
    // when the key is not found).
    bool SetToolMap(const CToolMapperTool& key, const CToolMapperTool& value);
    bool MapTool(const CToolMapperTool& key, CToolMapperTool& value);
    // The Pellion tray: a pen button, a map update by virtual or SDK tool, a tool-mode update, the
    // tray state (each argument nonzero when that tool is out), and the clear of the map's pen.
    void OnPenTrayToolButtonFromPellion(unsigned long tool) override;
    void OnUpdateToolMapForPellion(unsigned long virtualTool, _TOOL_MODE mode, const wchar_t* xml) override;
    void OnUpdateToolMapForPellionSDKTool(unsigned long sdkTool, _TOOL_MODE mode, const wchar_t* xml);
    void OnToolUpdateFromPellion(unsigned long tool, unsigned long unused, int contact, _TOOL_MODE mode) override;
    void OnPenEvent(unsigned char rightPen, unsigned char leftPen, unsigned char eraser) override;
    void OnClearPellionToolMap(bool clearMap) override;
    // Whether an SDK tool stands for a tray pen (SDK tool 10 only when its XML is a plain pen).
    bool IsValidPellionPenTool(unsigned long sdkTool);
    // The virtual tool of the last valid tray pen; the black pen (2) while the tray named none.
    unsigned long GetLastValidPellionPenTool() override;
    // The other families' maps: key (mode, any tool), with the pen number in the key for ZB6.
    void OnUpdateToolMapForTessalySDKTool(unsigned long sdkTool, _TOOL_MODE mode, const wchar_t* xml);
    void OnUpdateToolMapForZB6(unsigned long virtualTool, _TOOL_MODE mode, const wchar_t* xml, int pen);
    void OnUpdateToolMapForZB6SDKTool(unsigned long sdkTool, _TOOL_MODE mode, const wchar_t* xml, int pen);
    void OnPenTrayToolFromZB6(unsigned long tool, int pen) override;
    // A client set a tool as XML (SDK server thread): stores the XML, updates the family's map,
    // gives the contact its tool and reports the change to the router.
    void ProcessXMLToolChange(CAtlString clientXml, CAtlString toolXml, int contact, _TOOL_MODE mode, int tool);
    // A contact without a tool of its own: the board's current tool goes to the router again.
    void OnToollessBoardContactDown(int contact) override;
    void OnActivePenButtonDown(int button) override;
    void OnActivePenButtonUp(int button) override;
    int GetCurrentToolSource();
    _TOOL_MODE GetCurrentToolMode();
    int GetLastToolContactIndex();
    // The tray's virtual tool of an SDK tool: 1..5 by the tool table, 10 by its colour's
    // likeness to tools 3, 4, 5 and 2; 0 otherwise.
    unsigned long SDKToolToVirtualToolUsingPenTray(unsigned short sdkTool);

private:
    // The Pellion tray tool that was lifted last (0 left pen, 1 eraser, 2 right pen), or -1.
    int NewestTrayTool() const;
    std::mutex m_penTrayLock;  // guards the four members below
    unsigned long m_nLastValidPellionPenTool = 2;
    unsigned long m_trayTicks[3] = {0, 0, 0};  // left pen, eraser, right pen; 0 while in the tray
    bool m_bPenLifted = false;
    std::mutex m_toolMapLock;  // guards m_pToolMapper and the map it points at

    // --- edge correction and hardware alignment points (CZENTABoardAlignment.cpp) ---
    // The edge filter is replaced whole (the contact handlers switch under their own locks, so
    // the old one is freed only once no handler uses it); the alignment points are guarded by
    // m_alignmentLock. Any thread.
public:
    // Builds the edge filter from the board's stored edge points (enable state kept).
    void ApplyNewEdgeCorrectionData();
    // The edge filter follows "EdgeOrientEnable".
    void ApplyEdgeCorrectionEnableSetting();
    // The display points copied, the raw points through the edge filter; out may be in.
    void EdgeCorrectPoints(const tagCORRECTINFO* in, int count, tagCORRECTINFO* out);
    // Any thread: one point through the current edge filter; true when the filter moved it.
    bool EdgeFilterPoint(const tagPOINT& in, tagPOINT& out);
    // The controller's alignment points: the full corrector grid when the controller aligns
    // itself or no corner grid can be taken, else the corrector grid of the stored grid's corners.
    void ChooseHardwareAlignmentPoints();
    // Replaces the board's copy (nothing for null points or a negative count).
    void SetHardwareAlignmentPoints(const tagCORRECTINFO* points, int count);
    // The count; *points (when given) the board's copy, valid until the points are next replaced.
    int GetHardwareAlignmentPoints(tagCORRECTINFO** points) override;
    bool GetSuppressHardwareAlignmentCorrection() override;
    // A protocol-2 board with orient point correction tells its controller to correct again.
    void ResetXYAlignmentCorrectionSuppression();
    // The full corrector grid of display 0 (x-major, with its extrapolated ring) and its sizes.
    tagCORRECTINFO* OnGetCorrectorInfo() override;
    int OnGetCorrectorInfoWidth();
    int OnGetCorrectorInfoHeight();

private:
    // Made by the member initialiser below, once the contact handlers exist.
    bool InitEdgeCorrection();
    // A copy of display 0's corrector cells with the grid's sizes (empty when not oriented).
    std::vector<tagCORRECTINFO> CorrectorGrid(int* width, int* height);
    std::mutex m_edgeLock;  // guards the two members below
    std::unique_ptr<CAtanWithAvgFilter> m_pEdgeFilter;
    bool m_bEdgeFilterDisabled = false;
    std::mutex m_alignmentLock;  // guards the two members below
    std::vector<tagCORRECTINFO> m_hardwareAlignmentPoints;
    std::vector<tagCORRECTINFO> m_correctorInfo;  // what OnGetCorrectorInfo last handed out
    bool m_bEdgeCorrectionReady = InitEdgeCorrection();

    // --- display tool bar input questions of the router (CZENTABoardInputMode.cpp); any thread ---
public:
    // False only for a projected display-tool-bar board whose bar's input mode is 4 or more.
    bool IsInRGBInputMode();
    // A projected board without data (status 5) whose bar is in RGB input mode.
    bool IsPentrayInactive();
    // --- board modes, soft serial switch, command strips and pointer tracker
    // (CZENTABoardModes.cpp, CZENTABoardPointerTracker.cpp) ---
public:
    // Any thread: loads "MultiPointerMode" and tells the device in its protocol (not a slate).
    void SendSetMultiPointerMode();
    bool GetMultiPointerMode();
    // Any thread: loads "OverlappedBoardMode", has the pointer tracker rebuilt and tells a camera
    // bar.
    void SendSetOverlappedBoardMode();
    // Rebuilds the pointer tracker (one only while overlapped and projected). Called off the data
    // thread while that runs, it only asks the data thread to do it.
    void AddToPointerMap();
    // Data thread: the tracker; null when none.
    PointerTracker* GetPointerTracker() { return m_pPointerTracker.get(); }
    // Any thread: the soft serial switch. A guest-laptop switch exists only while the display's
    // control window does; the active switch is null (the host computer) or that switch.
    void LoadSoftSerialSwitches();
    void SetSoftSwitch(ZENTABoardPrivate::SERIAL_SWITCH_SETTING setting, bool on);
    // No active switch any more, and the board lets go of its guest-laptop switch; the switch goes
    // when the last thread using it lets go too.
    void RemoveGuestLaptopSwitch();
    void SendKeyboardEvent(bool down, unsigned char key);
    std::shared_ptr<SerialSwitch> GetActiveSerialSwitch() const;
    std::shared_ptr<SerialSwitch> GetGuestLaptopSwitch() const;
    // 5000 ms after the last soft-switch message.
    unsigned long GetLastSerialSwitchMessageTimeout() const;
    // The display's control window (class "ZENTA_PLASMA_CONTROL_CLASS", titled with the board
    // number); null when it does not run.
    HWND FindDisplayControlWindow() const;
    void UpdateDblClickZone();
    unsigned short GetDblClickZone() const { return m_nDblClickZone.load(); }
    // The strips; the router rebuilds one with SetupButtonStrip on a setting change.
    CommandStripMgr& GetCommandStripMgr() { return m_commandStrips; }

private:
    // Data thread: a single-pointer position the strips or the active switch take.
    bool PreprocessStripsAndSwitch(unsigned char code, long x, long y);
    // Data thread: the contact's down and up for the active switch; an up that ends a strip
    // contact or goes to the switch is taken (true).
    void SwitchContactDown();
    bool TakeContactUp();
    // Data thread: the tracker rebuild that AddToPointerMap asked for.
    void ApplyPendingPointerMap();
    void RebuildPointerTracker();

    std::atomic<bool> m_bOverlappedBoardMode{false};
    std::atomic<bool> m_bPointerMapPending{false};
    // Data thread (or before it runs): the handler filter reload that LoadFilterSettings asked for.
    void ApplyPendingFilterSettings();
    void LoadHandlerFilterSettings();
    std::atomic<bool> m_bFilterSettingsPending{false};
    std::unique_ptr<PointerTracker> m_pPointerTracker;  // data thread (or before it runs)
    // Guards the two switch pointers.
    mutable std::mutex m_switchLock;
    std::shared_ptr<SerialSwitch> m_pActiveSerialSwitch;
    std::shared_ptr<SerialSwitch> m_pGuestLaptopSwitch;
    std::atomic<uint32_t> m_dwLastSerialSwitchMessageTime{0};
    // Data thread: when a packet last ran the serial switch's checks.
    uint32_t m_dwLastPacketSerialSwitchCheck = 0;
    std::atomic<unsigned short> m_nDblClickZone{0};
    CommandStripMgr m_commandStrips;

    // Work on the contact handlers asked for from other threads, done on the data thread.
    struct PendingContactWork {
        enum Kind { kSwitchToSdk, kSwitchToMouse, kForgetWindow } kind;
        CZBSDKWnd window;
        int pointerId;
    };
    void QueueContactWork(const PendingContactWork& work);
    void DoContactWork(const PendingContactWork& work);
    void ForgetHeedraWindow(const CZBSDKWnd& window);
    // Data thread: the work QueueContactWork queued.
    void ApplyPendingContactWork();
    std::mutex m_pendingContactWorkLock;
    std::vector<PendingContactWork> m_pendingContactWork;  // guarded by m_pendingContactWorkLock

    // --- device reports: firmware, registers and LEDs, display tool bar, camera bar
    // (CZENTABoardFirmware.cpp, CZENTABoardRegisters.cpp, CZENTABoardDisplayToolBar.cpp,
    // CZENTABoardCameraBar.cpp) ---
    // The analysers and the flash wizard call these on the data thread (CheckForFWUpdates comes from
    // an SDK server thread). Each logs with the friendly port name first; SDK events go out only
    // while the SDK server exists.
public:
    // Kind 1: the USB adapter cable against "USB_WIZ" (its update program, or message 116 or 119);
    // kind 2: the camera bar's flash wizard program once (message 117 while one is up). Nothing
    // unless the board is open on a connection.
    void CheckForFWUpdates(int kind);
    // The number a "USB_WIZ" version text compares as: "7" 7, "2.3" 0x23, "1.2.3" 0x123, none 0.
    static unsigned short AdapterFirmwareFileVersion(const CAtlString& text);
    // One camera-bar version report fills one target of the flash wizard's plan.
    void OnArbxCheckForFwUpgrade_Ver2(unsigned char device, unsigned char codeType, int major, int minor) override;
    void OnArbxFirmwareVersion(unsigned char device, unsigned char codeType, int major, int minor) override;
    void OnArbxBuildVersion(unsigned char device, unsigned char codeType, int build, int revision) override;
    void LogFirmwareVersion(unsigned char device, unsigned char codeType, const wchar_t* text);
    void OnArbxChecksum(unsigned char device, unsigned char codeType, unsigned long checksum) override;
    void OnFirmwareChecksum(unsigned char device, unsigned char codeType, const char* text) override;
    void OnFPFirmwareVersion(unsigned char major, unsigned char minor, unsigned char unused) override;
    void OnFPDriverVersion(unsigned char a, unsigned char b, unsigned char c, unsigned char d) override;
    void OnArbxFlashPercentage(int percent) override;
    void OnArbxFlashTotalPercentage(int percent) override;
    void OnArbxFlashInfoDeviceTargetSectorInProgress(unsigned char device, unsigned char target, int sector) override;
    void OnArbxFlashWizardResult(int result) override;
    void OnArbxFlashWizardFileNotFound(const wchar_t* path) override;
    void OnArbxFlashAllCamsAlive(bool alive) override;
    void OnArbxFWUpgrading(unsigned char device, unsigned char target, bool version1) override;
    void OnArbxResetComm() override;
    void OnArbxTraceData(int value) override;

    // Controller registers, voltages, A/D timing and events.
    void OnLEDOn(int led) override;
    void OnLEDOff(int led) override;
    // The pen-tray LEDs of a legacy controller for the current tool (changes only).
    void OnSetLEDs() override;
    // The pen-tray LEDs of a Pellion-family controller for the current tool; nothing for others.
    void OnSetLEDsSP2();
    void OnLEDBrightness(unsigned char value) override;
    void OnIRSensorFault() override;
    void OnHover(bool on) override;
    void HandleKeyboardEvent(bool down, unsigned char key) override;
    void OnPNDNoiseThreshold(unsigned char value) override;
    void OnPNDNoiseThresholdAck(unsigned char value, unsigned char type) override;
    void OnPlasmaDetected(bool plasma) override;
    void OnElectrodeMeasurmentXM(unsigned short value) override;
    void OnElectrodeMeasurmentYM(unsigned short value) override;
    void OnElectrodeMeasurmentYP(unsigned short value) override;
    void OnElectrodeMeasurmentXP(unsigned short value) override;
    void OnVoltageVA(float volts, bool outOfRange) override;
    void OnVoltageVD(float volts, bool outOfRange) override;
    void OnVoltageVS(float volts, bool outOfRange) override;
    void OnVoltageVP(float volts, bool outOfRange) override;
    void OnOrvaneVoltage(CAtlString name, float volts, bool outOfRange) override;
    void OnA2DStabilizationDelay(unsigned char kind, unsigned char value) override;
    void OnA2DSampleDelay(unsigned char kind, unsigned char value, bool newRange) override;
    void OnA2DStepSize(unsigned char kind, unsigned char value) override;
    void OnA2DContactDelay(unsigned char kind, unsigned char value) override;
    // Codes 1 to 7 (1200 to 57600 8N1) also switch the board's own port; others leave it alone.
    void OnBaudRateChange(unsigned char code) override;
    void OnQCXModeChange(unsigned char mode) override;
    void OnQCInternalError(unsigned char a, unsigned char b, unsigned char c) override;
    void OnPointsPerSecondRate(unsigned char value, bool isQC7) override;
    void OnUnhandledData(unsigned char c, unsigned char d1, unsigned char d2, unsigned char d3) override;
    void OnDebugStatement(wchar_t* text) override;

    // Display tool bar reports.
    void OnQBarPresent(const wchar_t* name, int value) override;
    void OnQBarNotPresent() override;
    void OnQBarChecksum(unsigned short checksum) override;
    void OnQBarUserChecksum(unsigned short checksum) override;
    void OnQBarFWVersion(int major, int minor) override;
    void OnQBarHWModel(int a, int b) override;
    void OnQBarSource(const wchar_t* source, bool on) override;
    void OnQBarBrightness(unsigned char value) override;
    void OnQBarContrast(unsigned char value) override;
    void OnQBarVolume(unsigned char value) override;
    void OnQBarXPortState(bool internal) override;
    void OnQBarPowerState(bool on) override;
    void OnQBarFanOffTimer(unsigned char minutes) override;
    void OnQBarLampHours(unsigned short hours) override;
    // The module text: "| Projector", "| Audio", "| RS232", "| Fan", "| Video", "| Room Control"
    // for bits 7 down to 2.
    void OnQBarXPort20State(unsigned char bits) override;
    static CAtlString XPort20ModuleText(unsigned char bits);
    void OnQBarBootVersion(int major, int minor) override;
    void OnQBarOperationalMode(int mode) override;
    void OnQBarEventNotify(int button) override;

    // Camera bar reports.
    void OnArbxOrientToGoToNextPoint() override;
    void OnArbxOrientFailed() override;
    void OnCalibrateTargetColorChange(int colour) override;
    void OnArbxOrientCameraEnumerationState(int state) override;
    void OnArbxTracker(unsigned char a, unsigned char b, unsigned char c) override;
    void OnArbxTrackerEx(int count, CZBSDKCameraTargetList* targets) override;
    void OnProximityStateChange(ZBSDK_PROXIMITY_STATE state) override;
    void OnArbxRawWidthHeight(int width, int height, unsigned short contactId) override;
    void OnArbxAspectRatioAndDeltaAngles(double d1, double d2, double d3, double d4, double d5) override;
    void OnArbxCameraPostions(float a, float b, float c, float d) override;
    void OnArbxPxlRequest(unsigned char* pixels, int length, unsigned char camera, bool last) override;
    void OnArbxGetSerialNumberA(unsigned char device, const char* hardwareVersion, const char* serial) override;
    void OnArbxSystemTypeID(unsigned char device, unsigned char cameraCount) override;
    void OnArbxRowDelay(unsigned char camera, unsigned short value) override;
    void OnArbxFrameDelay(unsigned char camera, unsigned short value) override;
    void OnArbxStartColRow(unsigned char camera, unsigned short column, unsigned short row) override;
    void OnArbxAtoDGain(unsigned char camera, unsigned char atod, unsigned char gain) override;
    void OnArbxIntegration(unsigned char camera, unsigned short value) override;
    void OnArbx3CameraSupportMode(bool on) override;
    // Device in the low nibble of b1, detail 1 in its high nibble; the level by the system type.
    void OnArbxError(unsigned char b1, unsigned char code, unsigned char detail0) override;
    void OnBeginCameraEnumeration() override;
    void OnEndCameraEnumeration() override;
    void OnBeginCameraCalibration() override;
    void OnEndCameraCalibration() override;
    void OnBeginTrackerMode() override;
    void OnEndTrackerMode() override;
    // Ends contact 2 when bit 1 is clear, contact 0 when bit 0 is clear after a two-pointer
    // position.
    void OnKavioLostContactMsg(unsigned char bits) override;
    // The registered message posted to every top-level window at each orientation step.
    static unsigned int OrientPointMessage();

private:
    // The file's version compared with the adapter's: update program, or message 116 or 119.
    void CheckAdapterCableUpdate();
    // The flash plan's transition images, once the second report finds them needed.
    void PlanMasterTransition();
    void PlanCameraTransition();
    // The camera-bar names of messages 140 and 143 to 146 ("" for other devices).
    static CAtlString KavioDeviceName(unsigned char device);
    // The flash wizard's diagnostic store kind of a code type: boot, manufacturing or application.
    static FIRMWARE_VERSIONS VersionStoreKind(unsigned char codeType);
    static FIRMWARE_VERSIONS ChecksumStoreKind(unsigned char codeType);
    // Logs message `id` with the port name and the A/D value, range and default.
    void LogA2D(unsigned int id, unsigned char value, int low, int high, int defaultValue);
    void LogVoltage(unsigned int goodId, unsigned int outId, float volts, bool outOfRange, double low, double high);
    // A camera-bar error line at level 2 when the system type expects it, else 1.
    void LogArbxError(bool expected, unsigned int id, unsigned int a, unsigned int b, unsigned int c,
                      unsigned int d = 0);

    // --- device reports, tests, audio and identity (CZENTABoardDeviceFlash.cpp, CZENTABoardTests.cpp,
    // CZENTABoardControllerEvents.cpp, CZENTABoardAudio.cpp, CZENTABoardIdentity.cpp) ---
    // Progress and results are logged and, while the SDK server exists, broadcast to its clients.
public:
    // Display tool bar and device firmware: checks (SDK thread), flashes, and the analysers'
    // progress reports (data thread).
    void CheckQBarUpgrade() override;
    void OnBeginQBarFlashWizard() override;
    virtual void OnQBarCheckUpgrade(int result);
    void OnQBarFlashPercentage(int percent) override;
    void OnQBarFlashStep(int step) override;
    void OnQBarFlashError(int error) override;
    void CheckDeviceUpgrade(unsigned char address, unsigned char subAddress, unsigned char item) override;
    void OnBeginDeviceFlashWizard(unsigned char address, unsigned char subAddress, unsigned char item);
    // A model family's firmware file and, when it passed CheckFile, the image read. CheckFirmwareFile
    // reads the whole file, so callers run it outside the board-object lock and hand the result to the
    // overloads below, which take it when it names the file they look up (a flash then sends that image).
    struct FirmwareFileCheck {
        CAtlString file;
        std::shared_ptr<const HexImage> image;  // null when the file is missing or bad
    };
    static FirmwareFileCheck CheckFirmwareFile(unsigned char model);
    void CheckDeviceUpgrade(unsigned char address, unsigned char subAddress, unsigned char item,
                            const FirmwareFileCheck& checked);
    void OnBeginDeviceFlashWizard(unsigned char address, unsigned char subAddress, unsigned char item,
                                  const FirmwareFileCheck& checked);
    virtual void OnDeviceCheckUpgrade(int deviceVersion, int fileVersion);
    void OnDeviceFlashPercentage(int percent) override;
    void OnDeviceFlashStep(int step) override;
    void OnDeviceFlashError(int error) override;
    // True when every line of the file is an Intel hex record whose bytes sum to 0; false for a
    // file that cannot be opened.
    static bool CheckFile(const CAtlString& path);
    void OnBeginViewPixelRequest() override;
    void OnEndViewPixelRequest() override;
    void OnEndFlashWizard() override;
    // The display tool bar's firmware version (major in the high byte).
    unsigned short GetQBarFirmwareVersion() { return GetQBarFWVersion(); }

    // Test commands of the diagnostics programs (SDK thread) and their reports.
    void BoardTestCommand(int test, int value);
    // The test the board runs; 0 when none.
    int GetCurrentTest() const { return m_nCurrentTest.load(); }
    void OnBoardTestMsg(int test, int value) override;
    // Destination 0: the bytes go to the controller unchanged; others: nothing.
    void RawDataToController(int destination, unsigned char* data, int length);
    void OnRawData(int id, unsigned char* data, int length) override;
    void OnRequestedRawData(int id, unsigned char* data, int length) override;
    void OnModeSwitchThreshold(int penFinger, int fingerEraser, bool flag) override;
    void OnModeSwitchThresholdMinMax(int penFinger, int fingerEraser, bool flag) override;
    void OnModeSwitchThresholdDefault(int penFinger, int fingerEraser, bool flag) override;
    // The board's device type in the device table (system vendor, product family 3, model
    // number); the model number itself when the table has no entry. *found tells which.
    unsigned char FindDeviceType(bool* found);

    // Touch-frame, button-panel and controller events (data thread).
    void OnFPSerialNumber(unsigned int product, unsigned long serial) override;
    void OnFPCalibrationStarted() override;
    void OnFPCalibrationCanceled() override;
    void OnFPCalibrationFinished() override;
    void OnFPCalibrationStatus(unsigned char status, unsigned char point) override;
    void OnFPCalibrationPoints(int count, float (*points)[2]) override;
    void OnFPReportMode(unsigned char mode) override;
    void OnFPBuzzerTime(unsigned char time) override;
    void OnZENTABoardCommand(unsigned char command, unsigned char b2, unsigned char b3) override;
    void OnKavioResetCommand(unsigned char target, unsigned char kind, unsigned char stage,
                             unsigned char aborted) override;
    void OnArbxMinSWVersion(int major, int minor, int build) override;
    void OnArbxMultPointerModeChange(bool mode) override;
    void ServiceLogTraceNormal(const wchar_t* format, ...) override;
    // The router's screen-saver notice (1 running, 2 not, 3 from the legacy window): display
    // power saving of display tool bar boards. Any thread.
    void EventNotify(int event);
    // On close: a protocol-2 controller back to HID mouse mode; false without a device-table entry
    // or protocol 2.
    bool ResetBoardToHIDMouseMode();
    // On close: models 152 and 154 leave multi-pointer mode.
    void ResetMultiPointerMode();

    // Audio, power button and bubbles. Volumes and mute flags are single atomic bytes written by
    // the SDK server's thread and the data thread.
    static constexpr unsigned char kMaxVolume = 63;
    static constexpr int kAudioDevices = 5;
    void SendSetVolumeControl(int device, float fraction);
    void SendSetMuteVolumeControl(int device, bool mute);
    void OnVolumeControl(_ZBSDK_VOLUME_DEVICE device, unsigned char value) override;
    unsigned char GetVolume(int device) const;
    bool GetMute(int device) const;
    // The master volume the wheel moves, over another control (data thread, or before it runs).
    void SetMasterVolumeControl(boost::shared_ptr<IVolumeControl> control)
    {
        m_masterVolume = CMasterAudioVolume(std::move(control));
    }
    // Applies "BoardMute" (touch-frame report mode, clients told).
    void OnBoardMute();
    void OnPowerButton() override;
    // Sent at most once per 30 minutes per type (5 minutes for type 13); true when sent.
    bool HandleBubbleNotification(_ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int a, int b) override;
    // The tick source of the bubble limit and the display power saving (tests replace it).
    void SetTickSource(std::function<uint32_t()> ticks);

    // Identity, device state and capabilities.
    void SetBoardModelNumber(unsigned char model);
    unsigned long GetFwCheckSum();
    void OnUpdateBatteryStatus(int a, int b) override;
    void OnUpdateFulcraStatus(int a, int b) override;
    void OnGetFulcraStateUpdate();
    void OnGetBatteryStateUpdate();
    void OnGetStylusTipStateUpdate();
    void OnStylusTipConfigChange(int pressure);
    void OnArbxCalibration(unsigned char* data, int length) override;
    void OnUpdateBellagonBatteryStatus(int pen) override;
    void OnToolOperatingModeSupported() override;
    void OnBoardEnableHardwareFilters(bool on) override;
    void OnBoardOrientPointCorrectionEnabled(bool enabled) override;
    void OnPenFingerMode(int mode);
    void OnDeviceCapabilityDualTouch(bool on) override;
    void OnDeviceCapability25PtCalibration(bool on) override;
    void OnDeviceCapabilityAsicCameraImplementation(bool on) override;
    void OnDeviceCapabilityProximityImplementation(bool on) override;
    void OnUsbAndVideoMap(unsigned char a, unsigned char b, unsigned char c) override;
    void OnControlDeviceSuspended(unsigned char value) override;
    void OnProximityControl(unsigned char value) override;
    void SetGestureAspectRatioFromSettings();
    void SetRemoteBoardStatus(BOARD_STATUS status) { m_eRemoteBoardStatus = status; }

private:
    uint32_t Ticks();
    // Level 4 log of a message-table text with the port name and one value.
    void LogProgress(unsigned int message, int value);
    // Whether the board is a wireless slate or an RK640 lectern.
    bool HasStylusTip();

    std::atomic<int> m_nCurrentTest{0};
    std::atomic<unsigned char> m_volumes[kAudioDevices] = {31, 31, 31, 31, 31};
    std::atomic<bool> m_muted[kAudioDevices] = {false, false, false, false, false};
    std::mutex m_tickLock;  // guards m_tickSource
    std::function<uint32_t()> m_tickSource;
    std::mutex m_bubbleLock;  // guards m_bubbleTimes
    std::map<int, uint32_t> m_bubbleTimes;
    std::mutex m_displaySavingLock;  // guards the two members below
    uint32_t m_dwDisplayIdleTick = 0;
    // Taken as off until the screen saver is first seen idle: that check switches the display on.
    bool m_bDisplayOff = true;
};
