#pragma once
// The client core: finds the board service by discovery, connects and registers, sends
// requests, queues the service's events for the program's thread and hands them to the
// program's handlers, keeps what the client registered and replays it after a reconnection.
//
// Threads: the program's thread creates and deletes cores and calls requests (the shared-core
// functions take no lock). OnServerPortFound, ConnectToServer and the registration run on the
// finder's thread (or the start-up thread of a core made to connect later); OnMessageReceived and OnDisconnected on the messaging layer's delivery
// thread; ProcessData wherever the program calls it (its handlers run there).
// Locks: the connection lock guards the finders; the window lock the attached windows, the
// orientation state and the process list; the queue has its own. Order: CSCM_G, then the
// connection lock, then the window lock, then the queue's lock.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "CSCriticalSection.h"
#include "CVariableData.h"
#include "CServerFinder.h"
#include "CSmartPointer.h"
#include "CWinServerFinder.h"
#include "CZBSDKBoardSettingsCache.h"
#include "CZBSDKClientObject.h"
#include "CZBSDKEventQueue.h"
#include "CZBSDKHandlerSet.h"
#include "CZBSDKToolCache.h"
#include "CZBSDKWnd.h"
#include "MessageBufferIntf.h"
#include "MessageIntf.h"
#include "ZBSDKCatalogue.h"
#include "ZBSDKString.h"
#include "ZBSDKTypes.h"
#include "ZBSDKWindowList.h"

class CZBSDKInternal : public CServerFinderCallbackIntf, public CWinServerFinderCallbackIntf {
public:
    // Request results.
    static constexpr int RESULT_OK = 0;
    static constexpr int RESULT_BAD_ARGUMENT = -1;
    static constexpr int RESULT_NO_REPLY = -2;
    static constexpr int RESULT_NOT_CONNECTED = -3;
    static constexpr int RESULT_NOT_SUPPORTED = -4;
    // Time a blocking request waits for its reply.
    static constexpr unsigned long BLOCKING_TIMEOUT_MS = 10000;
    // Time the constructor's discovery waits for the service.
    static constexpr unsigned long DISCOVERY_TIMEOUT_MS = 2000;
    // Entries of the dispatch table.
    static constexpr int TABLE_SIZE = ZBSDKCatalogue::TABLE_SIZE;

    // The shared core, made with `clientVersion` on the first call; every call counts a user.
    static CZBSDKInternal* CreateSingleInstance(int clientVersion);
    // One user less; the last one deletes the shared core. Nothing when there is none.
    static void ReleaseSingleInstance();

    // Connects when discovery finds the service within DISCOVERY_TIMEOUT_MS, else starts a
    // finder that connects once the service announces itself. Never fails for want of a service.
    // A core made while SetConnectLater(true) holds waits for nothing: it discovers and
    // connects once the program calls StartConnecting.
    explicit CZBSDKInternal(int clientVersion);
    // Flushes (waiting up to BLOCKING_TIMEOUT_MS for the reply while connected), stops the
    // finders, drops the connection and every queued message.
    ~CZBSDKInternal() override;
    CZBSDKInternal(const CZBSDKInternal&) = delete;
    CZBSDKInternal& operator=(const CZBSDKInternal&) = delete;

    // Whether cores made from now on leave discovery and connection to StartConnecting (for a
    // program that shows its window first). Program's thread, before the first core is made.
    static void SetConnectLater(bool later);
    // A core made to connect later: runs the constructor's discovery and connection on a thread
    // of its own, and tells the program as a reconnection does (message 222 once connected; an
    // empty board list when discovery found nothing). Install the handlers first. Nothing for
    // another core or on a second call.
    void StartConnecting();
    // From the construction of a core made to connect later until its discovery ended
    // (connected, or no answer within DISCOVERY_TIMEOUT_MS); false for other cores.
    bool IsDiscovering() const { return m_discovering; }

    // Finder callbacks: ConnectToServer.
    void OnServerPortFound(unsigned short port) override;
    void OnWinServerPortFound(unsigned short port) override;
    // Connects to the service at `port` and queues the local re-registration message 222; 1 on
    // success, 0 for port 0, no manager or a failed (or refused) connection.
    int ConnectToServer(unsigned short port);
    // The connection is gone: searches again (unless shutting down), forgets the board list and
    // queues an empty board list for the program (a board-status event), unless shutting down.
    void OnDisconnected();

    // Event delivery: queues the buffer and tells the program (see the handler interfaces);
    // drains at once on this thread when the program's event handler answers false or no
    // handler is set.
    void OnMessageReceived(MessageBufferIntf* buffer);
    void QueueData(MessageBufferIntf* buffer);
    // Handles at most `count` queued messages (all for a negative count, none for 0); the
    // number still queued right after the last one was taken, 0 when the queue ran empty.
    int ProcessData(int count);
    // Messages waiting in the queue.
    std::size_t QueuedCount() { return m_queue.Count(); }

    // Handler registration; the core owns no handler.
    // Once the setter returns, the receiving thread no longer calls the handler it replaced.
    void SetZBSDK2EventHandler(CZBSDK2EventHandler* handler);
    void SetZBSDK2AdvancedEventHandler(CZBSDK2AdvancedEventHandler* handler) { m_handlers.advanced = handler; }
    void SetZBSDK2BoardSettingsEventHandler(CZBSDK2BoardSettingsEventHandler* handler)
    {
        m_handlers.boardSettings = handler;
    }
    void SetZBSDK2DiagEventHandler(CZBSDK2DiagEventHandler* handler) { m_handlers.diag = handler; }
    void SetZBSDK2TestEventHandler(CZBSDK2TestEventHandler* handler) { m_handlers.test = handler; }
    int SetZBSDK3MessageReceivedEventHandler(CZBSDK3MessageReceivedEventHandler* handler);
    int AddZBSDK3EventHandler(CZBSDK3EventHandler* handler);
    int AddZBSDK3AdvancedEventHandler(CZBSDK3AdvancedEventHandler* handler);
    int AddZBSDK3BoardSettingsEventHandler(CZBSDK3BoardSettingsEventHandler* handler);
    int AddZBSDK3DiagEventHandler(CZBSDK3DiagEventHandler* handler);
    int AddZBSDK3TestEventHandler(CZBSDK3TestEventHandler* handler);
    int RemoveZBSDK3EventHandler(CZBSDK3EventHandler* handler);
    int RemoveZBSDK3AdvancedEventHandler(CZBSDK3AdvancedEventHandler* handler);
    int RemoveZBSDK3BoardSettingsEventHandler(CZBSDK3BoardSettingsEventHandler* handler);
    int RemoveZBSDK3DiagEventHandler(CZBSDK3DiagEventHandler* handler);
    int RemoveZBSDK3TestEventHandler(CZBSDK3TestEventHandler* handler);

    // Requests of the core. -3 when not connected, -1 for a null output, -2 without a reply
    // within BLOCKING_TIMEOUT_MS, 0 with the outputs set.
    bool IsConnected();
    int GetSoftwareVersion(int* major, int* minor, int* build, int* revision);
    // Returns once the service has answered, or after BLOCKING_TIMEOUT_MS; at once when not
    // connected.
    void SendFlushMessage();
    int GetMyAppId(int& id);

    // The process list: registered with the service now and again after every reconnection.
    int AttachProcess(unsigned long pid, bool flag);
    // Empties the main window when `flag`; for a pid other than 0 deregisters it and drops its
    // first list entry. Returns 0.
    int DetachProcess(unsigned long pid, bool flag);

    // Windows: attached ones are kept, with their subscriptions, and registered again after a
    // reconnection in attach order. AttachHWND keeps the window also while not connected.
    int AttachHWND(CZBSDKWnd& wnd, bool xml);
    int DetachWnd(CZBSDKWnd& wnd);
    int AttachOrient(CZBSDKWnd& wnd, bool makeMain);
    int DetachOrient(CZBSDKWnd& wnd);
    int SetMarkerApp(bool on);
    int SendRegisterDataMonitor();
    int SendRegisterProcess(unsigned long pid, bool flag);
    int SendDeregisterProcess(unsigned long pid);
    CZBSDKWnd GetMainWnd();
    // Window level, focus, moves and the focused window are the desktop's business here: -4,
    // the service is not asked.
    int WindowLevel(CZBSDKWnd& /*wnd*/, int /*level*/) { return RESULT_NOT_SUPPORTED; }
    int WindowHasFocus(CZBSDKWnd& /*wnd*/, bool /*focus*/) { return RESULT_NOT_SUPPORTED; }
    int WindowMoved(CZBSDKWnd& /*wnd*/) { return RESULT_NOT_SUPPORTED; }
    int GetWindowWithFocusEx(CZBSDKWnd& /*wnd*/) { return RESULT_NOT_SUPPORTED; }
    // Blocking registration of the window with this title: 0 once answered (whether or not a
    // window was found), -1 for a reply that does not decode, -2 without a reply, -3 when not
    // connected.
    int SendRegisterProjectedWindowByNameW(const wchar_t* title, bool xml);
    int SendRegisterProjectedWindowByNameA(const char* title, bool xml);
    // The windows every program registered: -3, -2 as the blocking requests; 0 otherwise. The
    // array belongs to the core and stays valid until the next call of the same form (the Ex
    // and Ex2 forms count as one). GetAttachedWndList leaves both outputs as they were when
    // the answer holds no window; the Ex forms give null and 0 then (Ex: no application ids).
    int GetAttachedWndList(CZBSDKWnd** list, int& count);
    int GetAttachedWndListEx(_ZBSDK_WND_LIST_EX** list, int& count);
    int GetAttachedWndListEx2(_ZBSDK_WND_LIST_EX** list, int& count);

    // Contact, mouse and gesture requests. SendMouseEvents and SendGestures store the flag in
    // the window's entry first (also while not connected); a later call with the same pointer
    // (board) replaces it.
    int SendMouseEvents(CZBSDKWnd& wnd, int flag, int pointer);
    int SendGestures(CZBSDKWnd& wnd, int flag, int board);
    int SendMultiPointContacts(bool on);
    // Four input bytes for a board with their count code (request 128).
    int SendRawInput(int board, unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3, int code);
    // A block of input bytes for a protocol-2 board: chunks of four with code 6, the rest padded
    // with zeros with code 5, 4, 3 or 2 (which delivers the block), then code 1 when `unblock`.
    int SendRawInputSP2(int board, const unsigned char* data, int length, bool unblock);
    int CaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority);
    int AllowFocusForSDKContacts(CZBSDKWnd& wnd, bool allow);
    int RequestRawData(int board, int messageId, bool send);
    // The bytes go as they are (none for a null pointer).
    int SendRawDataToController(int board, int messageId, unsigned char* data, int length);
    int SetMouseState(ZBSDK_MOUSE_STATE state);
    // Blocking: 0 with the state, -1 for a reply that does not decode (state untouched).
    int GetMouseState(ZBSDK_MOUSE_STATE& state);
    int BoardStartProximityData(int board);
    int BoardStopProximityData(int board);
    // The window the contact of event 118 is for, inside the handler calls of that event only.
    CZBSDKWnd GetXYDestinationWnd() const { return m_xyDestination; }

    // The board-settings cache. No list since the connection was made: asks for one (a wait of
    // up to BLOCKING_TIMEOUT_MS while a connected service does not answer; none while not
    // connected).
    void CheckForFirstUpdate();
    void SendRequestBoardStatusUpdate();
    // The board's cached record, or the default one (after CheckForFirstUpdate).
    tagZBSDK_BOARD_SETTINGS FindZBSDKBoardSettings(int board);

    // Cached reads that never fail: the default record's values when not connected.
    int GetBoardCount();
    int GetConnectedBoardCount();
    ZB_BOARD_STATUS GetBoardStatus(int board);
    bool IsBoardProjected(int board);
    unsigned char GetBoardModelNumber(int board);
    bool IsBoardOrvane(int board);
    void GetBoardPenTrayStripRectangle(int board, int& top, int& left, int& bottom, int& right, int& buttons);
    void GetBoardDisplayStripRectangle(int board, int& top, int& left, int& bottom, int& right, int& buttons);
    void GetBoardCustomStripRectangle(int board, int& top, int& left, int& bottom, int& right);
    // Cached reads: -3 when not connected (outputs untouched), else 0.
    int GetBoardDisplayRectangle(int board, int* top, int* left, int* bottom, int* right);  // -6: a null output
    int GetBoardFullScaleCalData(int board, int& yOffset, int& xOffset, int& ySize, int& xSize);
    int GetBoardOrientationPrecision(int board, int& precision);
    int GetBoardIsSwapHorizontal(int board, bool& on);
    int GetBoardIsSwapVertical(int board, bool& on);
    int GetBoardIsSwapAxis(int board, bool& on);
    int GetBoardIsSwapAuto(int board, bool& on);
    int GetBoardDoubleClickZoneSize(int board, int& size);
    int GetBoardIsDoHover(int board, int& hover);
    int GetBoardIsMouseAssistOn(int board, bool& on);
    int GetBoardMouseAssistDoubleClickEdge(int board, int& edge);
    int GetBoardGestureRecognition(int board, bool& on);
    // Leaves the name as it was for a board that is not cached.
    int GetBoardDisplayNameW(int board, CZBSDKStringT<wchar_t>& name);

    // Cached writes: the field in the cache, then the whole list to the service with the field's
    // mask on this board only. -3 when not connected.
    int SetBoardStatus(int board, ZB_BOARD_STATUS status);
    int SetBoardIsProjected(int board, bool on);
    // -6, nothing changed or sent, for more than 80 points.
    int SetBoardOrientationPoints(int board, int width, int height, const tagZBSDK_ORIENT_PTS* points);
    int SetBoardDisplayRectangle(int board, int top, int left, int bottom, int right);
    int SetBoardDisplayNameW(int board, const wchar_t* name);
    int SetBoardPenTrayStripRectangle(int board, int top, int left, int bottom, int right, int buttons);
    int SetBoardDisplayStripRectangle(int board, int top, int left, int bottom, int right, int buttons);
    int SetBoardCustomStripRectangle(int board, int top, int left, int bottom, int right);
    int SetBoardFullScaleCalData(int board, int yOffset, int xOffset, int ySize, int xSize);
    int SetBoardOrientationPrecision(int board, int precision);
    int SetBoardIsMouseAssistOn(int board, bool on);
    int SetBoardIsDoHover(int board, int hover);
    int SetBoardDoubleClickZoneSize(int board, int size);
    int SetBoardMouseAssistDoubleClickEdge(int board, int edge);
    int SetBoardIsSwapHorizontal(int board, bool on);
    int SetBoardIsSwapVertical(int board, bool on);
    int SetBoardIsSwapAxis(int board, bool on);
    int SetBoardIsSwapAuto(int board, bool on);
    int SetBoardGestureRecognition(int board, bool on);
    int SetBoardModelNumber(int board, unsigned char model);

    // Board questions: -3 when not connected, -2 without a reply (outputs untouched), -1 for a
    // reply that does not decode, else 0 with the outputs set.
    int GetCurrentBoard(int& board);
    int GetOrientDisplayRowsColumns(int& rows, int& columns);
    int GetBoardIsAuto(int board, bool& on);
    int GetBoardFirmwareVersion(int board, unsigned short& version);
    int GetBoardIsUSB(int board, bool& on);
    int GetBoardUSBDongleVersion(int board, unsigned short& version);
    int GetBoardUSBProductID(int board, unsigned short& id);
    int GetBoardIsTiledModeOn(int board, bool& on);
    int GetBoardOrientAllow80Point(int board, bool& on);
    int GetBoardIntSetting(int setting, int board, unsigned int& value);
    // -1, output untouched, when the service could make no remote board.
    int CreateRemoteBoard(unsigned int& id);
    int GetBoardTiledModeTileCount(int board, int& count);
    int GetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom, int& right);
    int GetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right);
    int AddBoardOnComPortW(const wchar_t* path, int& board);
    // The string is emptied, then set to the reply's text when it holds one; left as it was
    // (and -1) when the reply does not decode.
    int GetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name);
    int GetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path);
    int GetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial);

    // Blocking: 0 with the value, -1 (value untouched) for a reply without a double.
    int GetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value);
    // Narrow forms of the string questions: the wide form's result; the string takes the wide
    // answer in UTF-8 when there is one, and is left as it was otherwise.
    int GetBoardFriendlyPortNameA(int board, CZBSDKStringT<char>& name);
    int GetBoardDevicePathA(int board, CZBSDKStringT<char>& path);
    int GetBoardSerialNumberA(int board, CZBSDKStringT<char>& serial);
    int GetBoardDisplayNameA(int board, CZBSDKStringT<char>& name);
    // The UTF-8 text converted for the wide form; -1, nothing sent, for a null text or one that
    // is not UTF-8 throughout.
    int AddBoardOnComPortA(const char* path, int& board);
    int SetBoardDisplayNameA(int board, const char* name);

    // Board messages without reply: -3 when not connected, else 0 once handed over.
    int SetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value);
    int SetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W& info);
    int SetOrientDisplayRowsColumns(int rows, int columns);
    int SetBoardIsTiledModeOn(int board, bool on);
    int NewTiledModeRecord(int board, int displays);
    int SetBoardOrientAllow80Point(int board, bool allow);
    int SetBoardIntSetting(int setting, int board, unsigned int value);
    int SetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right);
    // The answer comes later as OnBoardCapabilities.
    int GetBoardCapabilities(int board, int capability);

    // Tool caches (the thread that drains the queue; no lock).
    tagZBSDK_TOOL FindZBSDKTool(int board) const { return m_tools.Find(board); }
    void AddToolXMLW(int board, const wchar_t* xml) { m_tools.AddXMLW(board, xml); }
    // Nothing stored for a text that is not UTF-8 throughout.
    void AddToolXMLA(int board, const char* xml);
    const wchar_t* GetXMLToolW(int key) { return m_tools.GetXMLW(key); }
    // The UTF-8 form of GetXMLToolW, valid until the next call (null for a null text).
    const char* GetXMLToolA(int key);
    static int GetPointerIDFromXML(const wchar_t* xml) { return CZBSDKToolCache::PointerIdFromXML(xml); }
    void ClearToolXMLList() { m_tools.ClearXML(); }

    // Tool, pen-tray and annotation requests. Requests without reply: -3 when not connected,
    // else 0 once handed over. Narrow texts that are not UTF-8 throughout: -1, nothing sent.
    // Updates the cached record of the tool's board and sends the tool (nothing for null, and
    // no connection test).
    void SendTool(tagZBSDK_TOOL* tool);
    int GetCurrentTool();
    int SendToolXMLW(int board, const wchar_t* xml);
    int SendToolXMLA(int board, const char* xml);
    // Board 0 goes as -1: the floating tools only.
    int SendToolXMLExW(int board, const wchar_t* xml);
    int SendToolXMLExA(int board, const char* xml);
    // The type is kept (also while not connected) and sent again after every reconnection.
    int SendToolChanges(ZBSDK_TOOL_CHANGE_TYPE type);
    int SendToolChangesForAllBoards(ZBSDK_TOOL_DETAIL detail);
    int SetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser);
    // -6 for a null text (after the connection test; the narrow form before it).
    int SetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, const wchar_t* xml);
    int SetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, const char* xml);
    // Blocking: -3, -2; -1 for a reply that does not decode; 0 with the text (emptied when the
    // reply has none). The narrow form changes the string only when there is a converted text.
    int GetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml);
    int GetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<char>& xml);
    int GetPenTrayToolType(int board, ZBSDK_PEN_TRAY_TOOL& tool);
    int SetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action);
    // The action is 0 unless the reply came.
    int GetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION& action);
    // Blocking, without a connection test: the reply's integer, 0 when none came (or the text
    // could not be sent).
    int SendXMLAnnoW(unsigned int remoteId, const wchar_t* xml);
    int SendXMLAnnoA(unsigned int remoteId, const char* xml);

    // Command strips. Blocking getters: -3, -2; -1 for a reply that does not decode (outputs
    // untouched); 0 with the outputs (a string only when the reply holds one).
    int SetBoardStripDimensionsW(int board, const wchar_t* strip, int top, int left, int bottom, int right,
                                 int buttons);
    int SetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, const wchar_t* type);
    int SetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button, const wchar_t* properties);
    int GetBoardStripDimensionsW(int board, const wchar_t* strip, int& top, int& left, int& bottom, int& right,
                                 int& buttons);
    int GetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, CZBSDKStringT<wchar_t>& type);
    int GetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                       CZBSDKStringT<wchar_t>& properties);
    int SetBoardStripDimensionsA(int board, const char* strip, int top, int left, int bottom, int right,
                                 int buttons);
    int SetBoardStripButtonTypeA(int board, const char* strip, int button, const char* type);
    int SetBoardStripButtonPropertiesA(int board, const char* strip, int button, const char* properties);
    int GetBoardStripDimensionsA(int board, const char* strip, int& top, int& left, int& bottom, int& right,
                                 int& buttons);
    int GetBoardStripButtonTypeA(int board, const char* strip, int button, CZBSDKStringT<char>& type);
    int GetBoardStripButtonPropertiesA(int board, const char* strip, int button, CZBSDKStringT<char>& properties);

    // Display tool bar; the answers come as events. QBarQueryPresence makes no connection test.
    void QBarQueryPresence(int board);
    int QBarGetFwVersions(int board, int target);
    int QBarGetFwChecksums(int board);
    int QBarCheckUpgrade(int board);
    int QBarStartFlashApp(int board);
    int QBarStopFlashApp(int board);
    int QBarQueryValue(_ZBSDK_QBAR_QUERY_TYPE type, int board);
    int QBarSetValue(_ZBSDK_QBAR_SET_TYPE type, int board, int value);
    // Blocking: -3, -2 without a reply (value untouched), -1 undecodable, 0 with the value.
    int QBarGetValue(_ZBSDK_QBAR_GET_TYPE type, int board, int& value);

    // Camera boards, firmware and calibration; the answers come as events.
    int KavioStartTrackerMode(int board);
    int KavioStopTrackerMode(int board);
    int KavioCameraView(int board, KAVIO_TARGET target);
    int KavioCameraViewDone(int board);
    int KavioGetCameraSettings(int board);
    // Each command byte is cut to 8 bits.
    int KavioSendRawCmd(int board, int b1, int b2, int b3, int b4);
    int DoPnPEnumeration(int board);
    int ReportDIPSwitches(int board);
    int SetKavio3CameraSupportMode(int board, bool on);
    int GetKavio3CameraSupportMode(int board);
    int KavioRequestNumberAliveCameras(int board);
    int SetKavioSystemType(int board, int type);
    // Blocking: -3, -2, -1 undecodable; 0 with the type (untouched without a uint32 in the reply).
    int GetKavioSystemType(int board, int& type);
    int KavioGetCalibrationData(int board);
    int KavioFWFlashW(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure, const wchar_t* path);
    int KavioFWFlashA(int board, KAVIO_TARGET target, KAVIO_FW_SECTOR sector, bool procedure, const char* path);
    int KavioStartFlashWizard(int board);
    int KavioStopFlashWizard(int board);
    int KavioLaunchedFlashWizard(int board);
    int KavioStartFlashApp(int board);
    int KavioStopFlashApp(int board);
    int CheckForFWUpdates(int board, int kind);
    int KavioGetCamSerialNum(int board, KAVIO_TARGET target);
    int KavioGetFwVersions(int board, KAVIO_TARGET target);
    int KavioGetFwChecksums(int board, KAVIO_TARGET target);
    int KavioGetFwUpgradeInfo(int board);
    int DeviceCheckUpgrade(int board, int address);
    int DeviceStartFlashApp(int board, int address);
    int RequestCameraRawData(int board);
    int StopCameraRawData(int board);
    int GoBackOnePointInCameraCalibration(int board);
    int BeginCameraEnumeration(int board, int cameras);
    // The record goes as it stands; it is not changed.
    int SetEdgeOrientPoints(int board, CEdgeOrientPoints& points);
    int GetBellagonBatteryStatus(int board);
    // Board, camera, width, height as floats, then each column's two 32-bit values bit for bit.
    int SetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height,
                                                 const _ZBSDK_SENSOR_COLUMNS* columns);
    // Board, width, height as floats, then x and y of each point.
    int SetBoardBellagonCalibrationPoints(int board, int width, int height, const _ZBSDK_FPOINT* points);
    int StartFPCalibration(int board);
    int CancelFPCalibration(int board);
    int QueryFPCalibrationStatus(int board);
    int QueryFPCalibrationPoints(int board);
    // Whether the cached record's model is the legacy camera board (139).
    bool IsBoardKavio(int board);
    // Whether the cached record's model is 142.
    bool IsBoardHalcyra(int board);

    // Hardware parameters, audio, device states, options and diagnostics.
    int GetHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter);
    int SetHardwareParameter(int board, ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value);
    int QueryHardwareParameter(int board, ZBSDK_QUERY_HARDWARE_PARAMETER parameter);
    int GetIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter);
    int SetIntHardwareParameter(int board, ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter, unsigned int value);
    // Kept (also while not connected) and sent again after every reconnection while on.
    int SendVolumeMuteEvents(bool on);
    int SetVolume(int board, ZBSDK_VOLUME_DEVICE device, float volume);
    int SetMute(int board, ZBSDK_MUTE_DEVICE device, bool mute);
    int GetBatteryStateUpdate(int board);
    int StylusTipConfigChange(int board, int configuration);
    int GetStylusTipStateUpdate(int board);
    int GetFulcraStateUpdate(int board);
    int SetPlexaSettings(bool enabled, bool takeOver);
    int SetPlexaBoardNameW(const wchar_t* name);
    int SetPlexaBoardNameA(const char* name);
    int SetPDASetting(bool on);
    int SetCalligraphicInkDefault(bool on);
    int SetHardwarePopupsOn(int board, bool on);
    int SetTouchHoldOn(int board, bool on);
    int SetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action);
    int SetHalcyraRoomControlBtnAppW(int board, const wchar_t* path);
    int SetHalcyraRoomControlBtnAppA(int board, const char* path);
    int GetMultiPointerMode(int board);
    int SetMultiPointerMode(int board, bool on);
    int PenFingerMode(int board, int mode);
    int SetProjectorState(int board, ZBSDK_PROJECTOR_STATE state);
    // Settings 0 to 2 are kept (also while not connected) and sent again after every
    // reconnection.
    int SetApplicationSetting(ZBSDK_APP_SETTING setting, int value);
    int SetTraceFlags(unsigned int flags);
    int ClearLogFile();
    int PrepareReportFileW(const wchar_t* path);
    int PrepareReportFileA(const char* path);
    int SetEnableUsageMonitor(int on);
    int SetUsageMonitorFileNameW(const wchar_t* name);
    int SetUsageMonitorFileNameA(const char* name);
    int SendUsageMonitorCommand(ZBSDK_USAGE_MONITOR_COMMAND command);
    int BoardTestCommand(int board, int command, int argument);
    // Blocking: -3, -2 without a reply, -1 for a reply that does not decode, 0 with the outputs.
    // Once sent, both outputs are written: enabled false and take-over true unless answered.
    int GetPlexaSettings(bool* enabled, bool* takeOver);
    int GetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name);
    int GetPlexaBoardNameA(CZBSDKStringT<char>& name);
    int GetPDASetting(bool& on);
    int GetCalligraphicInkDefault(bool& on);
    int GetHardwarePopupsOn(int board, bool& on);
    int GetTouchHoldOn(int board, bool& on);
    int GetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION& action);
    int GetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path);
    int GetHalcyraRoomControlBtnAppA(int board, CZBSDKStringT<char>& path);
    int GetPenFingerMode(int board, int& mode);
    // The flags are 1 unless the reply came.
    int GetTraceFlags(unsigned int& flags);
    int GetLogFilePathW(CZBSDKStringT<wchar_t>& path);
    int GetLogFilePathA(CZBSDKStringT<char>& path);
    int GetEnableUsageMonitor(int& on);
    int GetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name);
    int GetUsageMonitorFileNameA(CZBSDKStringT<char>& name);
    int GetUsageMetric(ZBSDK_USAGE_METRIC metric, double& value);

private:
    using Decoder = void (CZBSDKInternal::*)(int id, MessageBufferIntf* buffer);

    struct AttachedWindow {
        CZBSDKWnd window;
        bool xml = false;
        std::vector<std::pair<int, int>> gestures;     // (board, flag)
        std::vector<std::pair<int, int>> mouseEvents;  // (pointer, flag)
    };

    // Connection. FindAndConnect: true when connected; its discovery ends early once
    // m_stopStarting is set.
    bool FindAndConnect(const char* address);
    // The start-up thread of a core made to connect later.
    void ConnectInBackground();
    // Connects to the service at `port`; false for port 0, no manager or a failed (or refused)
    // connection.
    bool Connect(unsigned short port);
    // Under the connection lock: starts the finder of the platform's kind. With `ask`, the
    // multicast finder also queries once, so that a service that announced itself before the
    // search began is found too; without, it waits for the next announcement (after a service
    // that answered could not be reached, so that one is not asked again and again).
    void StartSearch(bool ask);
    void StartWinServerFinder();
    void StopFinders();

    // Request forms: -3 when not connected, else sends and 0.
    int SendAsync(const CSmartPointer<MessageIntf>& message);
    // -3 when not connected, -2 without a reply, else 0 with the reply's buffer.
    int SendBlocking(const CSmartPointer<MessageIntf>& request, CSmartPointer<MessageBufferIntf>* reply);
    void Transmit(const CSmartPointer<MessageIntf>& message);

    // Registration replay.
    void ProcessReregisterWithServer(int id, MessageBufferIntf* buffer);
    void ReplayWindows();
    void AttachProcessInternal(unsigned long pid, bool flag);
    void SendRegisterProjectedWindow(const CZBSDKWnd& wnd, bool xml);
    void SendGesturesInternal(const CZBSDKWnd& wnd, int flag, int board);
    void SendMouseEventsInternal(const CZBSDKWnd& wnd, int flag, int pointer);
    // Under the window lock: the first entry for the window, or null.
    AttachedWindow* FindAttached(const CZBSDKWnd& wnd);

    // Dispatch table and decoders.
    void CreateJumpTable();
    void DestroyJumpTable();
    void ProcessOnXY(int id, MessageBufferIntf* buffer);
    void ProcessOnXYToWnd(int id, MessageBufferIntf* buffer);
    void ProcessOnXYNonProj(int id, MessageBufferIntf* buffer);
    void ProcessOnXYRaw(int id, MessageBufferIntf* buffer);
    void ProcessBoardTest(int id, MessageBufferIntf* buffer);
    void ProcessBoardSettingsChange(int id, MessageBufferIntf* buffer);
    void ProcessOnBoardCapabilities(int id, MessageBufferIntf* buffer);
    // Tools, buttons, annotations, contact lists, gestures, mouse state, raw data, windows.
    void ProcessOnTool(int id, MessageBufferIntf* buffer);
    void ProcessToolChangeXML(int id, MessageBufferIntf* buffer);
    void ProcessOnButton(int id, MessageBufferIntf* buffer);
    void ProcessPenTrayExists(int id, MessageBufferIntf* buffer);
    void ProcessOnXMLAnnot(int id, MessageBufferIntf* buffer);
    void ProcessBringUpAcetate(int id, MessageBufferIntf* buffer);
    void ProcessMouseStateChange(int id, MessageBufferIntf* buffer);
    void ProcessRawDataMessage(int id, MessageBufferIntf* buffer);
    void ProcessMultiPointContact(int id, MessageBufferIntf* buffer);
    void ProcessSendGestureEvent(int id, MessageBufferIntf* buffer);
    void ProcessSendGestureExEvent(int id, MessageBufferIntf* buffer);
    void ProcessProximityStateChange(int id, MessageBufferIntf* buffer);
    void ProcessSendWindowState(int id, MessageBufferIntf* buffer);
    // Camera boards and calibration.
    void ProcessKavioTrackerData(int id, MessageBufferIntf* buffer);
    void ProcessKavioRawWidthHeight(int id, MessageBufferIntf* buffer);
    void ProcessKavioAspectDelta(int id, MessageBufferIntf* buffer);
    void ProcessKavioMultiPointerMode(int id, MessageBufferIntf* buffer);
    void ProcessKavioCameraPositions(int id, MessageBufferIntf* buffer);
    void ProcessKavioTrackerDataEx(int id, MessageBufferIntf* buffer);
    void ProcessKavioCalibrateGotoNextPt(int id, MessageBufferIntf* buffer);
    void ProcessKavioCameraEnumerationState(int id, MessageBufferIntf* buffer);
    void ProcessKavio3CameraSupportMode(int id, MessageBufferIntf* buffer);
    void ProcessCalibrateTargetColorChange(int id, MessageBufferIntf* buffer);
    void ProcessKavioCalibrateError(int id, MessageBufferIntf* buffer);
    void ProcessBellagonBatteryStatus(int id, MessageBufferIntf* buffer);
    void ProcessOnFPCalibrationStarted(int id, MessageBufferIntf* buffer);
    void ProcessOnFPCalibrationCanceled(int id, MessageBufferIntf* buffer);
    void ProcessOnFPCalibrationFinished(int id, MessageBufferIntf* buffer);
    void ProcessOnFPCalibrationStatus(int id, MessageBufferIntf* buffer);
    void ProcessOnFPCalibrationPointQuery(int id, MessageBufferIntf* buffer);
    // Firmware.
    void ProcessKavioFWFlashCompletedPercentage(int id, MessageBufferIntf* buffer);
    void ProcessKavioFWFlashTotalPercentage(int id, MessageBufferIntf* buffer);
    void ProcessKavioFWFlashResult(int id, MessageBufferIntf* buffer);
    void ProcessKavioDeviceTargetSector(int id, MessageBufferIntf* buffer);
    void ProcessKavioFWFlashWizardResult(int id, MessageBufferIntf* buffer);
    void ProcessKavioViewData(int id, MessageBufferIntf* buffer);
    void ProcessRowDelay(int id, MessageBufferIntf* buffer);
    void ProcessFrameDelay(int id, MessageBufferIntf* buffer);
    void ProcessStartCol(int id, MessageBufferIntf* buffer);
    void ProcessStartRow(int id, MessageBufferIntf* buffer);
    void ProcessAtodGain(int id, MessageBufferIntf* buffer);
    void ProcessIntegration(int id, MessageBufferIntf* buffer);
    void ProcessKavioSerialNums(int id, MessageBufferIntf* buffer);
    void ProcessKavioFWVersions(int id, MessageBufferIntf* buffer);
    void ProcessKavioFWChecksums(int id, MessageBufferIntf* buffer);
    void ProcessKavioFWUpgradeInfo(int id, MessageBufferIntf* buffer);
    void ProcessKavioFWFlashWizardFileName(int id, MessageBufferIntf* buffer);
    void ProcessKavioAllAliveCams(int id, MessageBufferIntf* buffer);
    void ProcessKavioCalibrationData(int id, MessageBufferIntf* buffer);
    void ProcessDeviceCheckUpgrade(int id, MessageBufferIntf* buffer);
    void ProcessDeviceFlashPecntage(int id, MessageBufferIntf* buffer);
    void ProcessDeviceFlashStep(int id, MessageBufferIntf* buffer);
    void ProcessDeviceFlashError(int id, MessageBufferIntf* buffer);
    void ProcessDeviceHardwareVerson(int id, MessageBufferIntf* buffer);
    void ProcessFirmwareChecksums(int id, MessageBufferIntf* buffer);
    // Display tool bar.
    void ProcessQBarFWVersions(int id, MessageBufferIntf* buffer);
    void ProcessQBarFWChecksums(int id, MessageBufferIntf* buffer);
    void ProcessQBarPresent(int id, MessageBufferIntf* buffer);
    void ProcessQBarCheckUpgrade(int id, MessageBufferIntf* buffer);
    void ProcessQBarFlashPecntage(int id, MessageBufferIntf* buffer);
    void ProcessQBarFlashStep(int id, MessageBufferIntf* buffer);
    void ProcessQBarFlashError(int id, MessageBufferIntf* buffer);
    void ProcessQBarButtonEvent(int id, MessageBufferIntf* buffer);
    void ProcessQBarQueryResult(int id, MessageBufferIntf* buffer);
    // Hardware parameters, audio, device states, diagnostics.
    void ProcessErrorLogChanged(int id, MessageBufferIntf* buffer);
    void ProcessBatteryStateUpdate(int id, MessageBufferIntf* buffer);
    void ProcessStylusTipStateUpdate(int id, MessageBufferIntf* buffer);
    void ProcessFulcraStateUpdate(int id, MessageBufferIntf* buffer);
    void ProcessRightClickBubble(int id, MessageBufferIntf* buffer);
    void ProcessBoardMute(int id, MessageBufferIntf* buffer);
    void ProcessBubbleNotification(int id, MessageBufferIntf* buffer);
    void ProcessOnVolume(int id, MessageBufferIntf* buffer);
    void ProcessOnMute(int id, MessageBufferIntf* buffer);
    void ProcessGetHardwareParameter(int id, MessageBufferIntf* buffer);
    void ProcessGetIntHardwareParameter(int id, MessageBufferIntf* buffer);

    // A board question with up to two int32 arguments and `replyCount` (1, 2 or 4) int32 in its
    // reply, copied to `reply` on success.
    int AskInts(int requestId, std::initializer_list<int> arguments, int replyCount, int* reply);
    // Request 18 with its typed list.
    int RegisterByTitle(const CVariableData& data);
    // A blocking request with `arguments` as its typed list (an empty request for null),
    // answered by a typed list handed to `read`: -3, -2 as SendBlocking; -1 when the reply does
    // not decode or `read` refuses it; else 0.
    template <class Read>
    int AskList(int requestId, const CVariableData* arguments, Read&& read);
    // A strip question with `arguments` as its typed list: -3, -2 as SendBlocking, else 0 with
    // the reply's buffer.
    int AskStrip(int requestId, const CVariableData& arguments, CSmartPointer<MessageBufferIntf>* reply);
    // A strip question answered by a string reply; the text takes the reply's string when it
    // holds one. -1 when the reply does not decode.
    int AskStripText(int requestId, const CVariableData& arguments, CZBSDKStringT<wchar_t>& text);
    // A window-list request answered by `intsPerWindow` int32 per window, into m_windowRecords.
    int AskWindowRecords(int requestId, int intsPerWindow, _ZBSDK_WND_LIST_EX** list, int& count);
    // The narrow form of a string question asked by `ask` in its wide form.
    template <class Ask>
    int Narrowed(CZBSDKStringT<char>& narrow, Ask&& ask);
    // A board question with one int32 argument answered by a string.
    int AskString(int requestId, int board, CZBSDKStringT<wchar_t>& text);

    // Requests of int32 values alone (one to five), and of a typed list.
    int SendInts(int id, std::initializer_list<int> values);
    int SendList(int id, const CVariableData& data);
    // A blocking question of int32 arguments answered by one int32; -1 when it does not decode.
    int AskInt(int requestId, std::initializer_list<int> arguments, int& value);
    // A blocking question of int32 arguments answered by a string: the string is emptied, then
    // takes the reply's text.
    int AskText(int requestId, std::initializer_list<int> arguments, CZBSDKStringT<wchar_t>& text);
    // The wide form of a narrow text, or null when it is null or not UTF-8 throughout.
    static wchar_t* WideText(const char* text);
    void SetApplicationSettingInternal(ZBSDK_APP_SETTING setting, int value);

    // A received list replaces the cache; the event handlers are told.
    void OnBoardList(const CZBSDKBoardSettingsCache::Records& records);
    // The cached record of the board to `read` from: -3 when not connected, else 0.
    template <class Read>
    int ReadConnected(int board, Read&& read)
    {
        if (!IsConnected())
            return RESULT_NOT_CONNECTED;
        read(FindZBSDKBoardSettings(board));
        return RESULT_OK;
    }
    // A cached write of one field (mask bit `mask`) by `edit`.
    template <class Edit>
    int WriteSetting(int board, int mask, Edit&& edit);

    const bool m_useMulticast;
    std::atomic<bool> m_shuttingDown{false};

    CZBSDKHandlerSet m_handlers;
    // Held while the receiving thread calls the event or message-received handler, and by their
    // setters: a handler taken off is not called after. Recursive: a handler may set handlers.
    std::recursive_mutex m_receiveHandlerLock;
    std::vector<Decoder> m_table;  // TABLE_SIZE entries once built; empty ones null
    CZBSDKEventQueue m_queue;
    CSmartPointer<CZBSDKClientObject> m_clientObject;
    bool m_joinedManager = false;

    std::atomic<bool> m_discovering{false};
    std::thread m_starter;  // ConnectInBackground; program's thread starts and joins it
    CWaitEvent m_stopStarting{false};  // set by the destructor: ends the start-up thread's discovery
    CSCriticalSection m_connectionLock;            // guards the two finders
    std::unique_ptr<CServerFinder> m_finder;        // multicast search, or none
    std::unique_ptr<CServerFinder> m_endedFinder;   // one that found a service it could not reach
    std::unique_ptr<CWinServerFinder> m_winFinder;  // fixed-port search, or none

    CSCriticalSection m_windowLock;  // guards the members up to the process list
    std::vector<AttachedWindow> m_attached;  // in attach order
    CZBSDKWnd m_mainWindow;
    bool m_orientMode = false;
    CZBSDKWnd m_orientWindow;
    bool m_orientMakeMain = false;
    bool m_markerApp = false;
    bool m_dataMonitor = false;
    std::vector<std::pair<uint32_t, bool>> m_processes;  // in attach order

    CZBSDKBoardSettingsCache m_boardSettings;
    CZBSDKToolCache m_tools;
    CZBSDKStringT<char> m_narrowTool;  // GetXMLToolA's last answer
    // Replayed after a reconnection; kept on the program's thread (requests are made there).
    int m_toolChangeType = 0;
    static constexpr int APP_SETTING_COUNT = ZBSDK_APP_SETTING_MONITOR + 1;
    bool m_appSettingSet[APP_SETTING_COUNT] = {};
    int m_appSettingValue[APP_SETTING_COUNT] = {};
    std::atomic<bool> m_volumeMuteEvents{false};
    std::atomic<bool> m_multiPointContacts{false};
    CZBSDKWnd m_xyDestination;  // set only while event 118's handlers run
    // The arrays the window lists last returned (program's thread, one call at a time).
    std::vector<CZBSDKWnd> m_windowList;
    std::vector<_ZBSDK_WND_LIST_EX> m_windowRecords;
};
