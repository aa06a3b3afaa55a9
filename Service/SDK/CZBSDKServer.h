#pragma once
// The service's end of the board SDK: a messaging server (handshake ZBSDKGUID) that keeps one
// stub per connected client and sends events to one client, to all, or to the clients of one
// SDK version. The requests the stub has a reader for (CZBSDKServerObject's table) reach the
// virtual hooks below; a request without a reader is dropped unanswered. Their bodies here do
// nothing: the service's server (CBoardZBSDKServer) overrides them.
//
// Threads: stubs are created and OnClientConnected runs on the messaging layer's listening
// thread; requests, OnClientDisconnected and stub removal on its delivery thread; the sends on
// any thread.
// Locks: the stub lock guards the stub list and is held while a message is handed to each
// stub's outgoing queue (never while waiting for the network). A hook runs while its stub holds
// the server link (CZBSDKServerLink), which StopServer waits for.

#include <functional>
#include <list>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "CSCriticalSection.h"
#include "CServerBase.h"
#include "CSmartPointer.h"
#include "CZBSDKWnd.h"
#include "MessageIntf.h"
#include "ZBSDKEnums.h"
#include "ZBSDKHardwareParameters.h"
#include "ZBSDKString.h"
#include "ZBSDKTypes.h"

// Their values travel as int32 with the events that carry them.
enum ZBSDK_PROXIMITY_STATE : int32_t;
enum ZBSDK_TOOL_DETAIL : int32_t;
enum ZBSDK_HALCYRA_PEN_ACTION : int32_t;
struct _ZBSDK_WND_LIST_EX;

class CConnectionManager;
class CZBSDKCameraTargetList;
class CZBSDKContactList;
class CZBSDKServer;
class CZBSDKServerObject;

// What a stub knows of its server: the server until it stops. Stubs may outlive the server
// (a message being handled holds its stub), so they reach it only through the link.
class CZBSDKServerLink {
public:
    explicit CZBSDKServerLink(CZBSDKServer* server) : m_server(server) {}

    // Calls `call(server)` with the server held, so the server cannot stop meanwhile; nothing
    // once detached. Not to be nested on one thread.
    template <class Call>
    void With(Call&& call)
    {
        std::shared_lock<std::shared_mutex> hold(m_lock);
        if (m_server)
            call(*m_server);
    }
    // Waits for every call in progress, then cuts the link for good.
    void Detach()
    {
        std::unique_lock<std::shared_mutex> hold(m_lock);
        m_server = nullptr;
    }

private:
    std::shared_mutex m_lock;  // shared while a call runs, exclusive to detach
    CZBSDKServer* m_server;    // guarded by m_lock
};

class CZBSDKServer : public CServerBase {
public:
    // An empty stub list, next client id 1; not listening until StartServer.
    CZBSDKServer();
    // StopServer (when the derived class has not already stopped it).
    ~CZBSDKServer() override;

    // Joins the process's shared connection manager and registers with it: published for
    // discovery, a port the system chooses, on 127.0.0.1. Throws the CExceptionBase of a failed
    // registration (the manager is joined all the same; the destructor leaves it).
    void StartServer();
    // The port listened on for ZBSDKGUID; 0 when none.
    unsigned short GetServerPort();

    // Called on the listening thread once a client's registration message is in: makes its stub
    // with the next client id and `registrationId` as its client version, and lists it.
    void OnCreateClientStub(int registrationId, CSmartPointer<ConnectedObjectIntf>* stub) override;

    // Sends the message to the client with this id (nothing when none has it).
    void SendToID(MessageIntf* message, int clientId);
    // Sends the message, serialised once, to each client whose id is listed, in order of
    // connection.
    void SendToIDs(MessageIntf* message, const std::vector<int>& clientIds);
    // Sends the message to every client, in order of connection.
    void BroadCast(MessageIntf* message);
    // Sends the message to every client of this SDK version.
    void BroadCast(MessageIntf* message, int clientVersion);
    // The board settings list as message 15, to one client or to all.
    void SendBoardSettingsChange(int clientId, std::list<tagZBSDK_BOARD_SETTINGS>& list);
    void SendBoardSettingsChange(std::list<tagZBSDK_BOARD_SETTINGS>& list);

    // Event writers: each builds its message and sends it to one client (those taking a client
    // id) or to every client; any thread, never waiting for a client.
    void SendErrorLogChange(int clientId);
    void SendErrorLogChange();
    void SendBoardTestMsg(int code, int value);
    void SendOnBoardCapabilities(int clientId, int board, ZBSDK_BOARD_CAPABILITIES capability, int value);
    void SendHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter, double value);
    void SendIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter, unsigned int value);
    void SendVolume(int clientId, int board, ZBSDK_VOLUME_DEVICE device, float volume);
    void SendMute(int clientId, int board, ZBSDK_MUTE_DEVICE device, bool mute);
    void SendBoardMute(int board, bool muted);
    void SendBatteryStateUpdate(int board, int state);
    void SendStylusTipStateUpdate(int board, int state);
    void SendFulcraStateUpdate(int board, int state);
    void SendRightClickBubble(int board, int kind);
    void SendBubbleNotification(int board, ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int x, int y);
    // One calibration point of a touch frame (numbers from 1).
    void SendFPCalibrationPoint(int board, int count, int number, float x, float y);

    // Contacts and windows, each to one client.
    void SendWindowState(int clientId, _ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags,
                         int appId);
    void SendXY(int clientId, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state);
    void SendXYNonProjected(int clientId, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state);
    // The same two to every client.
    void SendXY(int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state);
    void SendXYNonProjected(int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state);
    void SendXYRaw(int clientId, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state);
    // To each of several clients, serialised once.
    void SendXY(const std::vector<int>& clientIds, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state);
    void SendXYRaw(const std::vector<int>& clientIds, int x, int y, int z, int pointerId, ZBSDK_CONTACT_STATE state);
    void SendXYWithWindow(int clientId, CZBSDKWnd& window, int x, int y, int z, int pointerId,
                          ZBSDK_CONTACT_STATE state);
    void SendProximityStateChange(int clientId, int board, ZBSDK_PROXIMITY_STATE state);
    void SendGestureEvent(int clientId, ZBSDK_GESTURE_CONTACT_STATE contactState, int board, CZBSDKWnd& window,
                          ZBSDK_GESTURE_TYPE type, int x, int y, float a, float b);
    // The eight values of SendGestureEvent and two further points of the gesture.
    void SendGestureEventEx(int clientId, ZBSDK_GESTURE_CONTACT_STATE contactState, int board, CZBSDKWnd& window,
                            ZBSDK_GESTURE_TYPE type, int x, int y, float a, float b, int x2, int y2, int x3, int y3);
    // The mouse handler's next-click state, to every client.
    void SendMouseStateChange(ZBSDK_MOUSE_STATE state);
    // A board's raw data of one message id, to one client or to all.
    void SendRawData(int clientId, int board, int message, unsigned char* data, int length);
    void SendRawData(int board, int message, unsigned char* data, int length);

    // Buttons and the pen tray.
    void SendButton(int clientId, int board, ZBSDK_BUTTON_ACTION action);
    void SendButton(int board, ZBSDK_BUTTON_ACTION action);
    void SendPenTrayExists(int board, bool exists);

    // The display tool bar: to every client but the button event.
    void SendQBarFwVersions(int board, unsigned char target, int major, int minor);
    void SendQBarFwChecksums(int board, unsigned char target, unsigned long checksum);
    void SendQBarPresent(int present);
    void SendQBarCheckUpgrade(int result);
    void SendQBarFlashPercentage(int percent);
    void SendQBarFlashStep(int step);
    void SendQBarFlashError(int error);
    void SendQBarButtonEvent(int clientId, int button);
    void SendQBarQueryResult(int board, _ZBSDK_QBAR_QUERY_RESULT_TYPE type, int value);

    // Camera boards. The tracker data goes to one tracker-mode client, the rest to every client
    // unless a client id is given.
    void SendKavioTrackingData(int clientId, int board, unsigned char d1, unsigned char d2, unsigned char d3);
    void SendKavioRawWidthHeight(int clientId, int width, int height, int pointerId);
    void SendKavioAspectRatioAndDeltaAngles(double d1, double d2, double d3, double d4, double d5);
    void SendArbxRowDelay(int board, int camera, int value);
    void SendArbxFrameDelay(int board, int camera, int value);
    void SendArbxAtoDGain(int board, int camera, int atod, int gain);
    void SendArbxIntegration(int board, int camera, int value);
    void SendKAVIO3CameraSupportMode(int board, bool on);
    void SendKavioAllCamsAlive(bool all);
    void SendArbxMultPointerModeChange(int board, bool on);
    void SendArbxMultPointerModeChangeToApp(int clientId, int board, bool on);

    // Firmware of cameras and devices, to every client.
    void SendKavioFWFlashCompletedPercentage(int percent);
    void SendKavioFWFlashTotalPercentage(int percent);
    void SendKavioFWFlashResult(bool ok);
    // `procedure`: 1 for the version-1 procedure, 0 for version 2.
    void SendKavioFWFlashInfoDeviceTargetSectorInProgress(int device, int sector, int procedure);
    void SendKavioFWFlashWizardResult(int result);
    void SendKavioFwVersions(int board, int target, int kind, int major, int minor);
    void SendKavioFwChecksums(int board, int target, int kind, unsigned long checksum);
    void SendKavioFwUpgradeInfo(int target, int sector, int first, int second);
    void SendDeviceCheckUpgrade(int current, int available);
    void SendDeviceFlashPercentage(int percent);
    void SendDeviceFlashStep(int step);
    void SendDeviceFlashError(int error);

    // Calibration: to the orientation program's client, or to every client.
    void SendKAVIOCalibGotoNextPt(int clientId, int board);
    void SendKAVIOCameraEnumerationState(int clientId, int state);
    void SendCalibrateTargetColorChange(int clientId, int board, int colour);
    void SendKAVIOCalibError(int clientId, int board, int error);
    void SendBellagonBatteryStatus(int clientId, int board, int pen, int status);
    void SendBellagonBatteryStatus(int board, int pen, int status);
    void SendFPCalibrationStarted(int board);
    void SendFPCalibrationCanceled(int board);
    void SendFPCalibrationFinished(int board);
    void SendFPCalibrationStatus(int board, int status, int point);

    // Tools, text, byte-buffer and list events. A narrow text goes as the same wide text; a
    // null text goes as an absent string.
    // The tool record to one client (the board argument is not sent: the record holds it), or
    // to every client of SDK version 1.
    void SendTool(int clientId, int board, tagZBSDK_TOOL tool);
    void SendTool(tagZBSDK_TOOL tool);
    // Board and tool XML, to one client or to all.
    void SendToolXMLW(int clientId, int board, const wchar_t* xml);
    void SendToolXMLA(int clientId, int board, const char* xml);
    void SendToolXMLW(int board, const wchar_t* xml);
    void SendToolXMLA(int board, const char* xml);
    // Annotation XML, to one client or to all.
    void SendXMLAnnotationW(int clientId, const wchar_t* xml);
    void SendXMLAnnotationA(int clientId, const char* xml);
    void SendXMLAnnotationW(const wchar_t* xml);
    void SendXMLAnnotationA(const char* xml);
    // The ink layer up or down over a board's tile (tile 255: the whole board), to one client:
    // the word is the board in its low byte and the tile's low byte above it.
    void SendBringUpAcetateOnBoardOrTile(int clientId, bool bringUp, int board, int tile);
    void SendBringUpAcetate(int clientId, bool bringUp, int board);
    // A contact list to one client.
    void SendMultiPointContact(int clientId, CZBSDKContactList& contacts);
    void SendMultiPointContact(const std::vector<int>& clientIds, CZBSDKContactList& contacts);
    // Camera boards: pixels and calibration data to every client; a camera's start column and
    // start row as two messages to every client; positions and target lists (the first `count`
    // of `lists`, none below 1) to one client.
    void SendKavioCameraView(const unsigned char* pixels, int count, unsigned char camera, unsigned char flag);
    void SendKavioCalibrationData(const unsigned char* data, int count);
    void SendArbxStartColRow(int board, int camera, int column, int row);
    void SendKavioCameraPositions(int clientId, int board, float p1, float p2, float p3, float p4);
    void SendKavioTrackingDataEx(int clientId, int board, int count, const CZBSDKCameraTargetList* lists);
    // Firmware texts, to every client. The length arguments are not sent.
    void SendKavioFWFlashWizardFileNameW(const wchar_t* path);
    void SendKavioFWFlashWizardFileNameA(const char* path);
    void SendKavioCamSerialNumW(int board, int target, const wchar_t* serial, int length);
    void SendKavioCamSerialNumA(int board, int target, const char* serial, int length);
    void SendDeviceHardwareVersionWithBoardW(int board, int target, const wchar_t* version);
    // Board 0.
    void SendDeviceHardwareVersionA(int target, const char* version, int length);
    void SendFirmwareChecksumsW(int board, int target, int kind, const wchar_t* text);
    void SendFirmwareChecksumsA(int board, int target, int kind, const char* text);

    // Takes the stub out of the list (its first entry) and drops the list's reference.
    void RemoveStub(CZBSDKServerObject* stub);

    // The link the stubs reach this server through.
    const std::shared_ptr<CZBSDKServerLink>& GetLink() const { return m_link; }

    // Hooks, in the order of the server's virtual table. A hook whose request has a reader in
    // the stub's table is called by it on the delivery thread (OnClientConnected on the
    // listening thread), with the requesting client's id where it takes one. Bodies here change
    // nothing and leave output arguments untouched; results are 0 (false) except where a line
    // says otherwise. The service's subclass overrides the hooks that have a caller.
    // A client's stub is attached (listening thread).
    virtual void OnClientConnected(int clientId, int clientVersion);
    // A client's stub has left the list.
    virtual void OnClientDisconnected(int clientId);
    // The service's version in four parts.
    virtual void OnGetVersion(int* major, int* minor, int* build, int* revision);

    // Applications and windows. `type`: 0 a projected window, 1 an annotation window, 2 a
    // marker window.
    virtual void OnRegisterProjectedWindow(int clientId, CZBSDKWnd window, bool acceptsXml, int type,
                                           int clientVersion);
    virtual void OnRegisterApplication(int clientId, int processId, bool flag, int reserved, int clientVersion);
    // The window registered, an empty window here.
    virtual CZBSDKWnd OnRegisterProjectedWindowByNameW(int clientId, const wchar_t* title, bool acceptsXml,
                                                       int clientVersion);
    virtual CZBSDKWnd OnRegisterProjectedWindowByNameA(int clientId, const char* title, bool acceptsXml,
                                                       int clientVersion);
    virtual void OnDeregisterProjectedWindow(int clientId, CZBSDKWnd window);
    virtual void OnDeregisterApplication(int clientId, int processId);

    // Camera boards and proximity data.
    virtual void OnKavioStartTrackerMode(int clientId, int board);
    virtual void OnKavioStopTrackerMode(int clientId, int board);
    virtual void OnBoardStartProximityData(int clientId, int board);
    virtual void OnBoardStopProximityData(int clientId, int board);
    virtual void OnKavioGetCameraView(int board, int target);
    virtual void OnKavioCameraViewDone(int board);
    virtual void OnKavioSendRawCmd(int board, int b1, int b2, int b3, int b4);
    virtual void OnKavioFWFlashW(int board, int target, int sector, int procedure, const wchar_t* path);
    virtual void OnKavioFWFlashA(int board, int target, int sector, int procedure, const char* path);
    virtual void OnKavioStartFlashWizard(int board);
    virtual void OnKavioStartFlashApp(int board);
    virtual void OnKavioStopFlashApp(int board);
    virtual void OnKavioStopFlashWizard(int board);
    virtual void OnKavioCheckNumAliveCams(int board);
    virtual void OnKavioLaunchedFlashWizard(int board);
    virtual void OnKavioGetCamSerialNum(int board, int target);
    virtual void OnKavioGetFwVersions(int board, int target);
    virtual void OnKavioGetFwUpgradeInfo(int board);
    virtual void OnKavioGetFwChecksums(int board, int target);
    virtual void OnGetCameraSettings(int board);
    virtual void OnGetCalibrationData(int board);
    virtual void OnQBarGetFwVersions(int board, int target);
    virtual void OnQBarGetFwChecksums(int board);

    // The board settings list, one record per board record in board-number order (the one hook
    // without a body here).
    virtual void OnGetUpdatedBoardSettingsList(std::list<tagZBSDK_BOARD_SETTINGS>& list) = 0;

    // Contacts, mouse and tools.
    virtual void OnSetAsMonitorApp(int clientId, bool projected, bool nonProjected);
    virtual ZBSDK_MOUSE_STATE OnGetMouseState();
    virtual void OnSetMouseState(ZBSDK_MOUSE_STATE state);
    virtual void OnTool(tagZBSDK_TOOL* tool);
    virtual void OnToolXMLW(int clientId, int board, wchar_t* xml);
    virtual void OnToolXMLA(int clientId, int board, char* xml);
    virtual void OnCheckForFWUpdates(int board, int kind);
    // A client's changed records (their change masks say which fields).
    virtual void OnBoardSettingsChange(std::list<tagZBSDK_BOARD_SETTINGS>* list);
    virtual void OnRegisterOrient(int clientId, CZBSDKWnd window, int clientVersion);
    virtual void OnDeregisterOrient();
    virtual void OnRequestCameraRawData(int board);
    virtual void OnStopCameraRawData(int board);
    virtual void OnGoBackOnePtInCalibration(int board);
    virtual void OnOrientDisplayRowsColumns(int rows, int columns);
    virtual void OnGetOrientDisplayRowsColumns(int& rows, int& columns);
    virtual void OnBeginCameraEnumeration(int board, int cameras);
    virtual void OnDoPnPEnumeration(int board);
    virtual void OnReportDIPSwitches(int board);
    virtual void OnSetKavio3CameraSupportMode(int board, bool on);
    virtual void OnQueryKavio3CameraSupportMode(int board);
    virtual void OnDetachAnnWnd(int clientId, CZBSDKWnd window);
    // The camera system type: 4 here.
    virtual int OnGetSystemType(int board);
    virtual void OnSetSystemType(int board, int type);
    virtual void OnSendMouseEvents(int clientId, CZBSDKWnd window, ZBSDK_MOUSE_EVENT_FLAG flag, int pointerId);
    virtual void OnSendGestures(int clientId, CZBSDKWnd window, ZBSDK_GESTURE_EVENT_FLAG flag, int board);
    virtual void OnAllowFocusForSDKContacts(int clientId, CZBSDKWnd window, bool allow);
    virtual int OnGetCurrentBoard();
    virtual void OnSendCurrBoardTool(int clientId);
    // Raw input of client `clientId` (blocks of bytes are gathered per client).
    virtual void OnRawInput(int clientId, int board, unsigned char b0, unsigned char b1, unsigned char b2,
                            unsigned char b3, int code);
    virtual void OnGetMultiPointerMode(int clientId, int board);
    virtual void OnSetMultiPointerMode(int board, bool on);
    virtual void OnSetMarkerApp(int clientId, bool on);

    // Pen tray and annotations.
    virtual int OnGetPenTrayToolType(int board);
    virtual void OnSendToolChange(int clientId, ZBSDK_TOOL_CHANGE_TYPE type);
    virtual void OnSetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, wchar_t* xml);
    virtual void OnSetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, char* xml);
    virtual void OnGetPenTrayToolXMLW(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<wchar_t>& xml);
    virtual void OnGetPenTrayToolXMLA(int board, ZBSDK_PEN_TRAY_TOOL tool, CZBSDKStringT<char>& xml);
    virtual void OnSetPenTrayButtonAction(int board, int button, bool projected, ZBSDK_BUTTON_ACTION action);
    virtual ZBSDK_BUTTON_ACTION OnGetPenTrayButtonAction(int board, int button, bool projected);
    virtual int OnSendXMLAnnoW(unsigned int remoteId, const wchar_t* xml);

    // Window lists: `count` records in a new[] array the caller frees.
    virtual void OnGetAttachedWndList(int& count, CZBSDKWnd** windows);
    virtual void OnGetAttachedWndListEx(int& count, _ZBSDK_WND_LIST_EX** records);
    virtual void OnGetAttachedWndListEx2(int& count, _ZBSDK_WND_LIST_EX** records);

    // Command strips (rectangles in the SDK order).
    virtual void OnSetBoardStripDimensionsW(int board, const wchar_t* strip, int top, int left, int bottom,
                                            int right, int buttonCount);
    virtual void OnSetBoardStripButtonTypeW(int board, const wchar_t* strip, int button, const wchar_t* type);
    virtual void OnGetBoardStripDimensionsW(int board, const wchar_t* strip, int& top, int& left, int& bottom,
                                            int& right, int& buttonCount);
    virtual void OnGetBoardStripButtonTypeW(int board, const wchar_t* strip, int button,
                                            CZBSDKStringT<wchar_t>& type);
    virtual void OnSetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                                  const wchar_t* properties);
    virtual void OnGetBoardStripButtonPropertiesW(int board, const wchar_t* strip, int button,
                                                  CZBSDKStringT<wchar_t>& properties);

    // Display tool bar and device firmware.
    virtual void OnQBarQueryPresence(int board);
    virtual void OnCheckQBarUpgrade(int board);
    virtual void OnEndQBarFlashWizard(int board);
    virtual void OnBeginQBarFlashWizard(int board);
    virtual void OnCheckDeviceUpgrade(int board, int address);
    virtual void OnBeginDeviceFlashWizard(int board, int address);
    virtual void OnBoardTestCommand(int board, int command, int argument);
    virtual void OnRawDataToController(int board, int message, unsigned char* data, int length);

    // Service-wide and per-board options.
    virtual void OnGetPlexaSettings(int* enabled, int* takeOver);
    virtual void OnGetPlexaBoardNameW(CZBSDKStringT<wchar_t>& name);
    virtual void OnGetPlexaBoardNameA(CZBSDKStringT<char>& name);
    virtual void OnSetPlexaSettings(int enabled, int takeOver);
    virtual void OnSetPlexaBoardNameW(const wchar_t* name);
    virtual void OnSetPlexaBoardNameA(const char* name);
    virtual int OnGetPDASetting();
    virtual void OnSetPDASetting(int on);
    virtual bool OnGetCalligraphicInkDefault();
    virtual void OnSetCalligraphicInkDefault(bool on);
    virtual void OnGetBatteryStateUpdate(int board);
    virtual void OnStylusTipConfigChange(int board, int configuration);
    virtual void OnGetStylusTipStateUpdate(int board);
    virtual void OnGetFulcraStateUpdate(int board);
    virtual void OnPenFingerMode(int board, int mode);
    virtual int OnGetPenFingerMode(int board);
    virtual void OnSetHalcyraPenAction(int board, ZBSDK_HALCYRA_PEN_ACTION action);
    virtual void OnSetHalcyraRoomControlBtnAppW(int board, const wchar_t* path);
    virtual ZBSDK_HALCYRA_PEN_ACTION OnGetHalcyraPenAction(int board);
    virtual void OnGetHalcyraRoomControlBtnAppW(int board, CZBSDKStringT<wchar_t>& path);

    // Board identity and geometry.
    virtual int OnGetBoardIsAuto(int board);
    virtual int OnGetBoardFirmwareVer(int board);
    virtual int OnGetBoardIsUSB(int board);
    virtual int OnGetBoardUSBDongleVer(int board);
    virtual int OnGetBoardUSBProductID(int board);
    virtual void OnGetBoardFriendlyPortNameW(int board, CZBSDKStringT<wchar_t>& name);
    virtual void OnSetTouchHold(int board, int on);
    virtual void OnSetHardwarePopup(int board, int on);
    virtual void OnGetTouchHold(int board, int* on);
    virtual void OnGetHardwarePopup(int board, int* on);
    // Write the diagnostic report into the file at `path` (the wide form comes first).
    virtual void OnPrepareReportW(const wchar_t* path);
    virtual void OnPrepareReportA(const char* path);
    virtual void OnMoveWindow(int clientId, CZBSDKWnd window);
    virtual void OnFocusWindow(int clientId, CZBSDKWnd window, bool focused);
    virtual void OnWindowLevel(int clientId, CZBSDKWnd window, int level);
    // The new board's number, 0 on failure.
    virtual int OnAddBoardOnComPortRequestW(const wchar_t* path);
    virtual void OnSetTiledMode(int board, int mode);
    virtual int OnGetTiledMode(int board);
    virtual void OnNewTiledModeRecord(int board, int displays);
    virtual void OnSetBoardDisplayOrientDataW(ZBSDK_DISPLAY_INFO_W* info);
    virtual void OnSetBoardOrientAllow80(int board, int flag);
    virtual int OnGetBoardOrientAllow80(int board);
    virtual void OnSetEdgeOrientPoints(int board, CEdgeOrientPoints& points);
    virtual void OnSetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board, unsigned int value);
    virtual unsigned int OnGetBoardIntSetting(_ZBSDK_BOARD_INT_SETTING setting, int board);

    // Diagnostics.
    virtual void OnSetTraceFlags(unsigned int flags);
    virtual unsigned int OnGetTraceFlags();
    virtual void OnGetLogFilePathW(CZBSDKStringT<wchar_t>& path);
    virtual void OnClearLogFile();
    virtual void OnQBarQuery(_ZBSDK_QBAR_QUERY_TYPE query, int board);
    virtual void OnQBarSet(_ZBSDK_QBAR_SET_TYPE setting, int board, int value);
    virtual int OnQBarGet(_ZBSDK_QBAR_GET_TYPE setting, int board);
    virtual void OnGetWindowWithFocus(int clientId);
    virtual void OnEnableUsageMonitor(int on);
    virtual int OnGetEnableUsageMonitor();
    virtual void OnUsageMonitorFileNameW(const wchar_t* name);
    virtual void OnGetUsageMonitorFileNameW(CZBSDKStringT<wchar_t>& name);
    virtual void OnUsageMonitorCommand(ZBSDK_USAGE_MONITOR_COMMAND command);
    // A new remote board for the client; its id: -1 here.
    virtual int OnCreateRemoteBoard(int clientId);
    virtual void OnGetHardwareParameter(int board, ZBSDK_HARDWARE_PARAMETER parameter);
    // 0.0 here.
    virtual double OnGetUsageMetric(ZBSDK_USAGE_METRIC metric);
    virtual void OnGetBoardDevicePathW(int board, CZBSDKStringT<wchar_t>& path);
    virtual void OnGetBoardSerialNumberW(int board, CZBSDKStringT<wchar_t>& serial);
    virtual void OnSetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser);
    virtual int OnGetBoardTiledModeTileCount(int board);
    virtual void OnGetBoardTiledModeTileRect(int board, int tile, int& top, int& left, int& bottom, int& right);
    virtual void OnGetBellagonBatteryStatus(int clientId, int board);
    virtual void OnSetProjectorState(int board, ZBSDK_PROJECTOR_STATE state);
    virtual void OnSetHardwareParameter(int board, ZBSDK_WRITABLE_HARDWARE_PARAMETER parameter, double value);
    virtual void OnSendMultiPointContacts(int clientId, bool on);
    virtual void OnSetBoardDoubleSetting(_ZBSDK_SET_BOARD_DOUBLE_SETTING setting, int board, double value);
    virtual void OnGetBoardDoubleSetting(_ZBSDK_GET_BOARD_DOUBLE_SETTING setting, int board, double& value);
    // `columns`: width x height pairs; `points`: width x height (x, y) pairs.
    virtual void OnSetBoardBellagonCameraRegistrationVector(int board, int camera, int width, int height,
                                                            const float* columns);
    virtual void OnSetBoardBellagonCalibrationPoints(int board, int width, int height, const float* points);
    virtual void OnRequestRawData(int clientId, int board, int message, bool send);
    virtual void OnSetBoardCalibrationRectangle(int board, int top, int left, int bottom, int right);
    virtual void OnGetBoardCalibrationRectangle(int board, int& top, int& left, int& bottom, int& right);
    virtual void OnCaptureContacts(int clientId, int board, ZBSDK_CAPTURE_FLAG flags, unsigned int priority);
    virtual void OnQueryHardwareParameter(int board, ZBSDK_QUERY_HARDWARE_PARAMETER parameter);
    virtual void OnGetBoardCapabilities(int clientId, int board, ZBSDK_BOARD_CAPABILITIES capability);
    virtual void OnSendToolChangesForAllBoards(int clientId, ZBSDK_TOOL_DETAIL detail);
    virtual void OnGetIntHardwareParameter(int board, ZBSDK_INT_HARDWARE_PARAMETER parameter);
    virtual void OnSetIntHardwareParameter(int board, ZBSDK_INT_WRITABLE_HARDWARE_PARAMETER parameter,
                                           unsigned int value);
    virtual void OnWindowNumber(int clientId, CZBSDKWnd window, int number);
    virtual void OnSendVolumeMuteEvents(int clientId, bool on);
    virtual void OnSetMute(int clientId, int board, ZBSDK_MUTE_DEVICE device, bool mute);
    virtual void OnSetVolume(int clientId, int board, ZBSDK_VOLUME_DEVICE device, float volume);
    virtual void OnFPStartCalibration(int board);
    virtual void OnFPCancelCalibration(int board);
    virtual void OnFPQueryCalibrationStatus(int board);
    virtual void OnFPQueryCalibrationPoints(int board);
    virtual void OnSetApplicationSetting(int clientId, ZBSDK_APP_SETTING setting, int value);

protected:
    // Stops serving: waits for the hooks in progress and cuts the stubs' link, unregisters from
    // the connection manager (no client is accepted after it), detaches and drops every stub
    // (no OnClientDisconnected for them) and leaves the manager. Does nothing a second time.
    // A derived class calls it first in its destructor, so that no hook runs into a half
    // destroyed object.
    void StopServer();

private:
    // Serialises the message once and, under the stub lock, hands its bytes to every stub
    // `chosen` picks, in list order. Never waits for a client: a client that does not take its
    // output is cut off by its socket at the output cap.
    void SendWhere(MessageIntf* message, const std::function<bool(const CZBSDKServerObject&)>& chosen);
    // Serialises the message once and, under the stub lock, hands its bytes to the stubs of the
    // list `choose()` answers, in that order. A stub only queues the bytes: nothing calls back
    // into the server meanwhile.
    template <typename Choose>
    void SendChosen(MessageIntf* message, Choose choose);
    // Under the stub lock: m_listedStubs, the stubs of the listed ids in order of connection;
    // chosen again only when the list or the stubs changed since the last call.
    void ChooseListed(const std::vector<int>& clientIds);
    // Under the stub lock: drops the last list's choice, once a stub joined or left.
    void ForgetListed();

    std::shared_ptr<CZBSDKServerLink> m_link;
    CConnectionManager* m_manager = nullptr;  // the shared manager while joined
    bool m_registered = false;

    CSCriticalSection m_stubLock;                             // guards the members below
    std::vector<CSmartPointer<CZBSDKServerObject>> m_stubs;  // in order of connection
    int m_nextClientId = 1;
    // The stubs the message being sent goes to; kept for its capacity.
    std::vector<CZBSDKServerObject*> m_chosenStubs;
    // SendToIDs' last list as given and sorted, and the stubs it chose; valid until a stub
    // joins or leaves. A contact's events go to the same list one after the other.
    std::vector<int> m_listedIds;
    std::vector<int> m_sortedIds;
    std::vector<CSmartPointer<CZBSDKServerObject>> m_listedStubs;
    bool m_listedStubsValid = false;
};
