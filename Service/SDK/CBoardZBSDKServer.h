#pragma once
// The board service's SDK server: the one CZBSDKServer of the service, created at start-up and
// deleted at shutdown. While it exists it is the messaging layer's error logger, so the
// framework's error texts become service log lines.

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "CErrorLoggerIntf.h"
#include "CZBSDKServer.h"
#include "WinGeometry.h"

class CServiceSettings;
class CSdkDelayedWork;
class CZENTABoard;
class NewTCPHeedraApp;

// The board settings list from `settings` (see OnGetUpdatedBoardSettingsList).
void BuildBoardSettingsList(CServiceSettings& settings, std::list<tagZBSDK_BOARD_SETTINGS>& list);

class CBoardZBSDKServer : public CZBSDKServer, public CErrorLoggerIntf {
public:
    // Installs itself as error logger, logs its creation and starts the server. Throws the
    // CExceptionBase of a server that cannot listen (the logger is removed again first).
    CBoardZBSDKServer();
    // Logs, stops the server (dropping every client), removes itself as error logger.
    ~CBoardZBSDKServer() override;

    // Log lines of a client coming and going (level 32). A client that comes is registered as a
    // socket application taking projected and non-projected contacts. When it goes, each of its
    // windows is announced as deregistered (window state 1, flags 0, its client id) to the
    // clients that asked for window events, then the application and its windows are
    // unregistered, all under the registry lock.
    void OnClientConnected(int clientId, int clientVersion) override;
    void OnClientDisconnected(int clientId) override;
    // The program's version halves: major, minor from the high one, build, revision from the
    // low one; nothing when any pointer is null.
    void OnGetVersion(int* major, int* minor, int* build, int* revision) override;
    // Hands the path to the report thread and starts it unless it runs.
    void OnPrepareReportW(const wchar_t* path) override;

    // One record per board record of the service settings, board-number order.
    void OnGetUpdatedBoardSettingsList(std::list<tagZBSDK_BOARD_SETTINGS>& list) override;
    // The list, built now, as message 15 to the client with this id.
    void OnUpdateBoardSettings(int clientId);
    // The list, built now, as message 15 to every client.
    void OnUpdateDisplay();

    // Between the service's rectangles (left, top, right, bottom) and the SDK order (top, left,
    // bottom, right).
    static void GetTransformedDisplayRect(const tagRECT& rect, int32_t sdk[4]);
    static void SetTransformedDisplayRect(const int32_t sdk[4], tagRECT& rect);

    // A messaging error text (UTF-8) as the debug log line "ZBSDK: <text>" at level 32.
    void LogErrorString(char* text) override;

    // --- registration of applications and windows (CBoardZBSDKServerRegistration.cpp) ---
    // The client's socket application takes the process id (made when the client has none);
    // with processes attached it is sent the current tools when it wants them.
    void OnRegisterApplication(int clientId, int processId, bool flag, int type, int clientVersion) override;
    // Removes the client's raw-data requests and its application of that process.
    void OnDeregisterApplication(int clientId, int processId) override;
    // Type 0 a window, 1 the marker tool (no window), 2 a marker window. A window of another
    // client moves over only when that client allows it; window state 0 (and 1 for a moved
    // window) to the clients that asked for window events; the current tools when wanted.
    void OnRegisterProjectedWindow(int clientId, CZBSDKWnd window, bool xml, int type, int clientVersion) override;
    // The top-level window of that title registered as type 0; empty when none has it.
    CZBSDKWnd OnRegisterProjectedWindowByNameW(int clientId, const wchar_t* title, bool xml,
                                               int clientVersion) override;
    // A window the client registered: announced detached, then removed.
    void OnDeregisterProjectedWindow(int clientId, CZBSDKWnd window) override;
    void OnSetAsMonitorApp(int clientId, bool projected, bool nonProjected) override;
    // The orientation program's window and application; the protocol-2 boards are told.
    void OnRegisterOrient(int clientId, CZBSDKWnd window, int clientVersion) override;
    void OnDeregisterOrient() override;
    void OnSetMarkerApp(int clientId, bool on) override;
    // Every registered window, registry order, counted and copied under one holding of the lock.
    void OnGetAttachedWndList(int& count, CZBSDKWnd** windows) override;
    void OnGetAttachedWndListEx(int& count, _ZBSDK_WND_LIST_EX** records) override;
    void OnGetAttachedWndListEx2(int& count, _ZBSDK_WND_LIST_EX** records) override;

    // --- contact, mouse and gesture requests (CBoardZBSDKServerContacts.cpp) ---
    // Between the mouse handler's next click and the SDK's mouse state: unknown service values
    // give 7; SDK values 7 and above set no next click.
    static ZBSDK_MOUSE_STATE ServiceMouseStateToZBSDKMouseState(int service);
    static int ZBSDKMouseStateToServiceMouseState(ZBSDK_MOUSE_STATE sdk);
    ZBSDK_MOUSE_STATE OnGetMouseState() override;
    void OnSetMouseState(ZBSDK_MOUSE_STATE state) override;
    // Stores the subscription with the client's window, then switches the chosen boards'
    // contacts over the window (pointer -1: every board, else the board of its low 8 bits).
    void OnSendMouseEvents(int clientId, CZBSDKWnd window, ZBSDK_MOUSE_EVENT_FLAG flag, int pointerId) override;
    void OnSendMultiPointContacts(int clientId, bool on) override;
    void OnRequestRawData(int clientId, int board, int message, bool send) override;
    void OnSendGestures(int clientId, CZBSDKWnd window, ZBSDK_GESTURE_EVENT_FLAG flag, int board) override;
    void OnCaptureContacts(int clientId, int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority) override;
    void OnAllowFocusForSDKContacts(int clientId, CZBSDKWnd window, bool allow) override;
    // Proximity data of the client on or off, for a board that exists.
    void OnBoardStartProximityData(int clientId, int board) override;
    void OnBoardStopProximityData(int clientId, int board) override;
    // Protocol-2 boards: code 6 gathers four bytes, 2 to 5 gathers 0 to 3 more and delivers the
    // client's block (input processing blocked), 1 drops what the client gathered and unblocks.
    // Other boards take the four bytes as one legacy packet.
    void OnRawInput(int clientId, int board, unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3,
                    int code) override;
    // Message 0 to a protocol-2 board's controller; other ids are ignored.
    void OnRawDataToController(int board, int message, unsigned char* data, int length) override;

    // Button actions between the service's numbering and the SDK's; unknown values give 0.
    static ZBSDK_BUTTON_ACTION MapServiceBtnActionToZBSDKBtnAction(int service);
    static int MapZBSDKBtnActionToServiceBtnAction(ZBSDK_BUTTON_ACTION sdk);

    // Bytes one client may gather before its block is delivered; a larger block is dropped.
    static constexpr size_t kRawInputCap = 4096;

    // --- options (CBoardZBSDKServerOptions.cpp) ---
    // The mobile-device client: enabling starts its companion tool and writes its autostart entry.
    void OnGetPlexaSettings(int* enabled, int* takeOver) override;
    void OnSetPlexaSettings(int enabled, int takeOver) override;
    void OnGetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name) override;
    void OnSetPlexaBoardNameW(const wchar_t* name) override;
    // 1 while the mobile-device manager's autostart entry exists.
    int OnGetPDASetting() override;
    void OnSetPDASetting(int on) override;
    bool OnGetCalligraphicInkDefault() override;
    void OnSetCalligraphicInkDefault(bool on) override;
    // Service-wide, whatever board is named.
    void OnSetHardwarePopup(int board, int on) override;
    void OnGetHardwarePopup(int board, int* on) override;
    void OnSetTouchHold(int board, int on) override;
    void OnGetTouchHold(int board, int* on) override;
    void OnSetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action) override;
    ZBSDK_HALCYRA_PEN_ACTION OnGetHalcyraPenAction(int board) override;
    // Stored only as an absolute path to an existing executable regular file; else refused
    // and logged.
    void OnSetHalcyraRoomControlBtnAppW(int board, const wchar_t* path) override;
    void OnGetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path) override;
    // A protocol-2 board stores and sends the mode; others ignore it.
    void OnPenFingerMode(int board, int mode) override;
    // A board with an object stores, saves and sends the mode; the query answers the asking
    // client alone.
    void OnSetMultiPointerMode(int board, bool on) override;
    void OnGetMultiPointerMode(int clientId, int board) override;
    int OnGetPenFingerMode(int board) override;
    // The power-button light of models 143, 152 and 154 for projector states 0 to 3.
    void OnSetProjectorState(int board, ZBSDK_PROJECTOR_STATE state) override;
    // 0 window-registration override, 1 window events, 2 monitor (taking both kinds of contact).
    void OnSetApplicationSetting(int clientId, ZBSDK_APP_SETTING setting, int value) override;

    // --- tools sent to a registering application (CBoardZBSDKServerTools.cpp); registry lock held ---
    // The board's per-contact tools (but the last tool contact's), then its current tool, forced.
    static void SendToolsForBoardToApp(CZENTABoard* board, NewTCPHeedraApp* app);
    // The floating tools' tool; then, with a current board: for a window of type 0 the current
    // board's tools and those of every other board on line, for a process or the marker switch the
    // current board's current tool, for type 2 the tool of the board where the tool last changed
    // (nothing more for an empty window).
    static void SendInitialTools(NewTCPHeedraApp* app, int type, CZBSDKWnd window, bool windowRegistration);

    // --- board settings, identity and geometry (CBoardZBSDKServerSettings*.cpp,
    //     CBoardZBSDKServerIdentity.cpp) ---
    // Applies each record's masked fields (set, save, router notice), then one display change.
    // Orientation points are taken only as a grid of at most 80 points.
    void OnBoardSettingsChange(std::list<tagZBSDK_BOARD_SETTINGS>* list) override;
    // Numbered settings of a board (nothing above the board count; -1 for setting 60: every board).
    void OnSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int value) override;
    unsigned int OnGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board) override;
    // Setting 0: the camera board's aspect ratio, kept as a float.
    void OnSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value) override;
    void OnGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value) override;
    int OnGetCurrentBoard() override;
    void OnOrientDisplayRowsColumns(int rows, int columns) override;
    void OnGetOrientDisplayRowsColumns(int& rows, int& columns) override;
    int OnGetBoardIsAuto(int board) override;
    int OnGetBoardFirmwareVer(int board) override;
    int OnGetBoardIsUSB(int board) override;
    int OnGetBoardUSBDongleVer(int board) override;
    int OnGetBoardUSBProductID(int board) override;
    void OnGetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name) override;
    // Only a path resolving to a terminal character device; 0 otherwise.
    int OnAddBoardOnComPortRequestW(const wchar_t* path) override;
    void OnSetTiledMode(int board, int mode) override;
    int OnGetTiledMode(int board) override;
    void OnNewTiledModeRecord(int board, int displays) override;
    // Refused for a display index outside the board's displays.
    void OnSetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W* info) override;
    void OnSetBoardOrientAllow80(int board, int flag) override;
    int OnGetBoardOrientAllow80(int board) override;
    void OnGetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path) override;
    void OnGetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial) override;
    int OnGetBoardTiledModeTileCount(int board) override;
    // Zeros for a tile outside the board's displays.
    void OnGetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom, int& right) override;
    void OnSetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right) override;
    void OnGetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right) override;
    // Answers with event 302 to the asking client, whatever the outcome.
    void OnGetBoardCapabilities(int clientId, int board, ZBSDK_BOARD_CAPABILITIES capability) override;
    // --- tools set and asked for by clients (CBoardZBSDKServerToolRequests.cpp) ---
    // The record goes to the floating tools and the router's current board.
    void OnTool(tagZBSDK_TOOL* tool) override;
    // Board 0: the current board; -1: the floating tools only.
    void OnToolXMLW(int clientId, int board, wchar_t* xml) override;
    void OnSendCurrBoardTool(int clientId) override;
    void OnSendToolChange(int clientId, ZBSDK_TOOL_CHANGE_TYPE type) override;
    void OnSetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser) override;
    // Detail 0: every board's tools; 1: the newest tool last (newer pen trays); holds the
    // registry lock throughout.
    void OnSendToolChangesForAllBoards(int clientId, ZBSDK_TOOL_DETAIL detail) override;
    // --- remote boards and annotations (CBoardZBSDKServerAnnotations.cpp) ---
    // At most kRemoteBoardsPerClient a client at a time; a client's remote boards go off line
    // when it leaves, and their ids are given out again.
    int OnCreateRemoteBoard(int clientId) override;
    static constexpr size_t kRemoteBoardsPerClient = 16;
    // The remote annotation's result: 1, 2 or -1.
    int OnSendXMLAnnoW(unsigned int remoteId, const wchar_t* xml) override;
    // --- the pen tray (CBoardZBSDKServerPenTray.cpp); slots and buttons outside the store's
    //     ranges are ignored ---
    int OnGetPenTrayToolType(int board) override;
    void OnSetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, wchar_t* xml) override;
    void OnGetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml) override;
    void OnSetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action) override;
    ZBSDK_BUTTON_ACTION OnGetPenTrayButtonAction(int board, int button, bool projected) override;
    // --- command strips (CBoardZBSDKServerStrips.cpp); a strip name of letters and digits, at
    //     most 64 ---
    void OnSetBoardStripDimensionsW(int board, const wchar_t* strip, int top, int left, int bottom, int right,
                                    int buttonCount) override;
    void OnGetBoardStripDimensionsW(int board, const wchar_t* strip, int& top, int& left, int& bottom, int& right,
                                    int& buttonCount) override;
    void OnSetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, const wchar_t* type) override;
    void OnGetBoardStripButtonTypeW(int board, const wchar_t* strip, int button,
                                    CZBSDKStringT<wchar_t>& type) override;
    void OnSetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                          const wchar_t* properties) override;
    void OnGetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                          CZBSDKStringT<wchar_t>& properties) override;

    // Gathers the client's raw-input bytes for `code` (see OnRawInput); true with the block to
    // deliver. A client's gathering above kRawInputCap is dropped and logged.
    bool GatherRawInput(int clientId, const std::array<unsigned char, 4>& bytes, int code,
                        std::vector<unsigned char>* block);

    // --- device families and diagnostics (CBoardZBSDKServerDisplayToolBar.cpp, ...Camera.cpp,
    // ...Firmware.cpp, ...Calibration.cpp, ...Hardware.cpp, ...Audio.cpp, ...Diagnostics.cpp) ---
    // Each request acts on the board object of its number only after the checks of its family
    // (CBoardZBSDKServerDevices.h); none answers a failed check. No hook waits for a device while
    // it holds the board-object lock: what must wait (the second camera-settings query, the raw
    // reporting of a calibration start, the tool operating mode's query after its capability
    // query) or read a whole firmware image (the device upgrade check and flash) runs on the
    // server's delayed-work thread, which looks the board up again; a client's flash image is read
    // before the lock is taken.
    void OnQBarGetFwVersions(int board, int target) override;
    void OnQBarGetFwChecksums(int board) override;
    void OnQBarQueryPresence(int board) override;
    void OnCheckQBarUpgrade(int board) override;
    void OnBeginQBarFlashWizard(int board) override;
    void OnEndQBarFlashWizard(int board) override;
    void OnQBarQuery(_ZBSDK_QBAR_QUERY_TYPE query, int board) override;
    void OnQBarSet(_ZBSDK_QBAR_SET_TYPE setting, int board, int value) override;
    // 0 for an unknown board or value.
    int OnQBarGet(_ZBSDK_QBAR_GET_TYPE setting, int board) override;

    // Cameras: routed by model class (serial protocol 2 or the legacy camera bar).
    void OnKavioStartTrackerMode(int clientId, int board) override;
    void OnKavioStopTrackerMode(int clientId, int board) override;
    void OnKavioGetCameraView(int board, int target) override;
    void OnKavioCameraViewDone(int board) override;
    // Protocol-2 camera systems: camera 0's query now, camera 1's 300 ms later off this thread.
    void OnGetCameraSettings(int board) override;
    void OnKavioSendRawCmd(int board, int b1, int b2, int b3, int b4) override;
    void OnDoPnPEnumeration(int board) override;
    void OnReportDIPSwitches(int board) override;
    void OnSetKavio3CameraSupportMode(int board, bool on) override;
    void OnQueryKavio3CameraSupportMode(int board) override;
    // 4 for a board number above the count or without an object.
    int OnGetSystemType(int board) override;
    void OnKavioCheckNumAliveCams(int board) override;
    void OnSetSystemType(int board, int type) override;
    void OnGetCalibrationData(int board) override;
    // How long the second camera-settings query waits after the first.
    static constexpr int kCameraSettingsGapMs = 300;

    // Firmware of camera systems and protocol-2 devices.
    // The path is taken only as a client's file is (absolute, a regular file of this user or root,
    // not a link, within the image reader's size cap); a refused path is logged and flashes
    // nothing. The image is read once, before the board-object lock, and handed to the wizard.
    void OnKavioFWFlashW(int board, int target, int sector, int procedure, const wchar_t* path) override;
    void OnKavioStartFlashWizard(int board) override;
    void OnKavioStopFlashWizard(int board) override;
    void OnKavioLaunchedFlashWizard(int board) override;
    void OnKavioStartFlashApp(int board) override;
    void OnKavioStopFlashApp(int board) override;
    void OnKavioGetCamSerialNum(int board, int target) override;
    void OnKavioGetFwVersions(int board, int target) override;
    void OnKavioGetFwChecksums(int board, int target) override;
    // Four events 87 from the firmware ini file's camera entries.
    void OnKavioGetFwUpgradeInfo(int board) override;
    // The device address: type in bits 16 to 23, number in 8 to 15, information item in 0 to 7.
    void OnCheckDeviceUpgrade(int board, int address) override;
    void OnBeginDeviceFlashWizard(int board, int address) override;
    // Kind 1 the USB adapter cable, kind 2 the camera flash wizard program (the board decides).
    void OnCheckForFWUpdates(int board, int kind) override;
    // The board's test command; its answers come as events 143.
    void OnBoardTestCommand(int board, int command, int argument) override;

    // Calibration of camera boards and touch frames; registration vectors and points are
    // refused whole when their counts do not match what the message carries.
    void OnRequestCameraRawData(int board) override;
    void OnStopCameraRawData(int board) override;
    void OnGoBackOnePtInCalibration(int board) override;
    void OnBeginCameraEnumeration(int board, int cameras) override;
    void OnSetEdgeOrientPoints(int board, CEdgeOrientPoints& points) override;
    void OnGetBellagonBatteryStatus(int clientId, int board) override;
    void OnSetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height,
                                                    const float* columns) override;
    void OnSetBoardBellagonCalibrationPoints(int board, int width, int height, const float* points) override;
    void OnFPStartCalibration(int board) override;
    void OnFPCancelCalibration(int board) override;
    void OnFPQueryCalibrationStatus(int board) override;
    void OnFPQueryCalibrationPoints(int board) override;

    // Hardware parameters: queries by parameter and model; the answers come as events.
    void OnGetHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter) override;
    void OnSetHardwareParameter(int board, ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value) override;
    void OnQueryHardwareParameter(int board, ZBSDK_QUERY_HARDWARE_PARAMETER parameter) override;
    void OnGetIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter) override;
    void OnSetIntHardwareParameter(int board, ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter,
                                   unsigned int value) override;
    // Between the SDK's video-port codes and the controller's; unknown codes give 0.
    static unsigned char MapSDKVideoPortToHardwareVideoPort(ZBSDK_VIDEO_PORT_TYPE port);
    static ZBSDK_VIDEO_PORT_TYPE MapHardwareVideoPortToSDKVideoPort(unsigned char port);

    // Audio. Devices outside 0 to 4 and volumes that are no number are refused; others are clamped
    // to 0 .. 1.
    void OnSendVolumeMuteEvents(int clientId, bool on) override;
    void OnSetVolume(int clientId, int board, ZBSDK_VOLUME_DEVICE device, float volume) override;
    void OnSetMute(int clientId, int board, ZBSDK_MUTE_DEVICE device, bool mute) override;

    // Device states: the board object answers with its events where its device can.
    void OnGetBatteryStateUpdate(int board) override;
    void OnStylusTipConfigChange(int board, int configuration) override;
    void OnGetStylusTipStateUpdate(int board) override;
    void OnGetFulcraStateUpdate(int board) override;

    // Diagnostics: trace flags, the log and the usage monitor. The usage file name
    // is stored only when it is a client path the service would write (else logged, unchanged).
    void OnSetTraceFlags(unsigned int flags) override;
    unsigned int OnGetTraceFlags() override;
    void OnGetLogFilePathW(CZBSDKStringT<wchar_t>& path) override;
    void OnClearLogFile() override;
    void OnEnableUsageMonitor(int on) override;
    int OnGetEnableUsageMonitor() override;
    void OnUsageMonitorFileNameW(const wchar_t* name) override;
    void OnGetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name) override;
    void OnUsageMonitorCommand(ZBSDK_USAGE_MONITOR_COMMAND command) override;
    double OnGetUsageMetric(ZBSDK_USAGE_METRIC metric) override;

private:
    // Runs delayed board work (one thread, earliest first); pending work is dropped with the server.
    std::unique_ptr<CSdkDelayedWork> m_delayedWork;

private:
    void SetProximityData(int clientId, int board, bool on);

    std::mutex m_rawInputLock;
    std::map<int, std::vector<unsigned char>> m_rawInput;  // by client; guarded by m_rawInputLock
    // Takes the client's remote boards off line.
    void ReleaseRemoteBoards(int clientId);
    std::mutex m_remoteBoardsLock;
    std::map<int, std::vector<int>> m_remoteBoards;  // remote ids by client; guarded by m_remoteBoardsLock
};
