#pragma once
// The board service's SDK server: the one CZBSDKServer of the service, created at start-up and
// deleted at shutdown. While it exists it is the messaging layer's error logger, so the
// framework's error texts become service log lines.

#include <array>
#include <map>
#include <mutex>
#include <vector>

#include "CErrorLoggerIntf.h"
#include "CZBSDKServer.h"
#include "WinGeometry.h"

class CServiceSettings;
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
    // The floating tools' tool, then the current board's tools (a window of type 0 or a process
    // registration: then every other board on line too), or for a marker window of type 2 the
    // tool of the board where the tool last changed.
    static void SendInitialTools(NewTCPHeedraApp* app, int type, CZBSDKWnd window, bool windowRegistration);

    // --- video ports of board reports (CBoardZBSDKServerVideoPorts.cpp) ---
    // Hardware video-port codes 0, 1, 2, 8, 9, 10 as SDK codes 0, 1, 5, 4, 2, 3; others unchanged.
    static int MapHardwareVideoPortToSDKVideoPort(int code);

    // Gathers the client's raw-input bytes for `code` (see OnRawInput); true with the block to
    // deliver. A client's gathering above kRawInputCap is dropped and logged.
    bool GatherRawInput(int clientId, const std::array<unsigned char, 4>& bytes, int code,
                        std::vector<unsigned char>* block);

private:
    void SetProximityData(int clientId, int board, bool on);

    std::mutex m_rawInputLock;
    std::map<int, std::vector<unsigned char>> m_rawInput;  // by client; guarded by m_rawInputLock
};
