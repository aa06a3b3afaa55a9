#pragma once
// The only owner of the board objects: it creates a board's object and starts its data thread when
// the board comes on line, and stops and destroys it when the board goes off line. Device arrival
// and removal, status changes and the service start and end reach the boards through it. A board
// is on line exactly when its settings record holds a board object.
//
// Locks: board-object pointers in the settings records, the current board and the tool board are
// written only under the board-object lock (recursive); the "all" operations and the arrival and
// removal paths take it board by board. No data thread is ever joined while it is held: a board
// going off line is first detached from its record and from the router under the lock, then
// stopped and joined without it, and the rest is done under the lock again. So a data thread may
// take the lock itself (directly or through a tool change) while it is being stopped. The tool
// state has a lock of its own.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "BoardTypes.h"
#include "CAtlString.h"
#include "CSCriticalSection.h"
#include "CShouldAcetateComeUpList.h"
#include "DesktopSettingsCalls.h"
#include "ToolMode.h"

class CDunlowBoard;
class CZBSDKWnd;
class CZENTABoard;
class IZBConnection;
class ZBHeedraWindow;

class CBoardRouter {
public:
    CBoardRouter();
    // Destroys the lock only; the service takes the boards off line before.
    virtual ~CBoardRouter();
    CBoardRouter(const CBoardRouter&) = delete;
    CBoardRouter& operator=(const CBoardRouter&) = delete;

    // Re-reads the monitor layout and rewrites every board's display rectangle.
    void UpdateDisplayInfo();
    // One board, one tile; true when the rectangle came from the monitors (not a split display).
    bool UpdateDisplayInfoOfBoard(int board, int tile);
    // The monitor callback of UpdateDisplayInfoOfBoard; data is the board number.
    static BOOL DisplayChangeEnumProc(HMONITOR monitor, HDC device, tagRECT* rect, LPARAM board);

    // Every enabled board whose status is neither 4 nor 8 (the count is re-read on every pass).
    void BringAllBoardsOnline();
    // Every board, with status 1.
    void TakeAllBoardsOffline();
    // The same, limited to the camera-engine boards (product id 0xB000); the first returns false.
    bool BringAllCorvexBoardsOnline();
    void TakeAllCorvexBoardsOffline();
    // Makes the board's connection (a serial port when the record has none; none for a remote
    // board, which has no port) and board object, stores the object in the record and starts its
    // data thread; a new remote board's object takes status 12 before its thread starts. A thread
    // that cannot start is logged and its object destroyed, so the next call tries again. Nothing
    // while the board's previous object is still being stopped.
    void BringBoardOnline(int board);
    // Ends a running report first, stops and joins the data thread, takes a linked pen display's
    // second interface off line too, sets the status and destroys the board object. The connection
    // stays in the record.
    void TakeBoardOffline(int board, BOARD_STATUS status);
    // The board's status changed in the store: reloads the record (a new board number loads a new
    // record) and takes the board off line for status 4 or 8, else brings it on line.
    void HandleStatusChange(int board);
    // The same with the status a client set, which is not read back: the board's thread may have
    // written its own since.
    void HandleStatusChange(int board, BOARD_STATUS status);
    // A client sets the board's status: stored and saved, then applied as above.
    void SetBoardStatusFromClient(int board, BOARD_STATUS status);
    // A board's own status change, stored and saved; false, and nothing stored, while the board
    // is disabled: only a client takes a board out of that.
    bool StoreOwnBoardStatus(int board, BOARD_STATUS status);
    // Takes the board whose connection owns the handle off line with status 4.
    void HandleBoardRemovalByHandle(void* handle);
    // Brings the present board of that device path on line when it is enabled and its status is
    // neither 4 nor 8.
    void HandleBoardArrival(CAtlString path);
    // Takes the present board of that device path off line with status 4 and destroys its
    // connection.
    void HandleBoardRemovalByDevicePath(CAtlString path);
    // A tool change (`board` null: none in particular): the router's tool and tool board, the
    // marker's overlay, the applications (only the socket-SDK ones for a board that is neither
    // current nor projected), the boards whose tools are linked, and the pointer type.
    void HandleToolChange(CZENTABoard* board, unsigned short tool, unsigned short sdkTool, int source,
                          bool midStream, int contactIndex, bool forceSend, _TOOL_MODE mode, bool flag);
    // The current board; when none is set, the lowest-numbered board on line becomes current.
    CZENTABoard* FindCurrentBoard();

    CSCriticalSection& GetBoardObjectCS() { return m_csBoardObjects; }
    unsigned short GetTool();
    CZENTABoard* GetToolBoard();
    bool GetSessionIsActive();
    void SetSessionIsActive(bool active);
    void SessionBecameActive() { BringAllBoardsOnline(); }
    // All boards off line, then the hardware settings saved.
    void SessionBecameInactive();
    // High 16 bits: bit k-1 for each enabled board k up to 16; low 16 bits: the enabled boards.
    unsigned long GetBoardInfo();

    // --- power and session events (logged at level 0x10) ---
    // Query-suspend, suspend: all boards off line; resume-critical: off and on again; the resumes
    // and a failed suspend query: all on line while the session is active. Returns 1.
    long HandlePowerChangeNotificationFromWindow(unsigned int event, long data);
    // The same decisions with the service's log prefix; returns 0.
    unsigned long HandlePowerChangeNotificationFromService(unsigned long event, void* data);
    // False: power events arrive through the window.
    bool WillWeGetServiceNotification() { return false; }
    unsigned long HandleDeviceChangeNotificationFromService(unsigned long, void*) { return 0; }
    long HandleDeviceChangeNotificationFromWindow(unsigned int, long) { return 1; }
    unsigned long HandleWTSSessionChangeNotificationFromService(unsigned int, long) { return 0; }
    unsigned long HandleWTSSessionChangeNotificationFromWindow(unsigned int, long) { return 0; }

    // --- display questions (main thread) ---
    // The current board's display rectangle (tile 0), or the primary screen; fills each pair whose
    // pointers are both given; true when one was filled.
    bool GetDisplayResolution(unsigned short* width, unsigned short* height, int* left, int* top);
    void OnQueryDisplayOffset(int board, int* left, int* top);
    void OnQueryDisplaySize(int board, unsigned short* width, unsigned short* height);
    // Passes display sleep to every projected board on line.
    void OnDisplaySleep(bool sleep);

    // --- setting changes (CBoardRouterSettingChange.cpp) ---
    // A stored setting of the board changed (any thread): the setting is read again from the store
    // when `reloadFromStore`, then applied to the running board. Most ids need the board on line
    // and do nothing at all, not even the reload, while it is off line; id 16 is the status
    // (HandleStatusChange), ids 46 to 49 drag assist; unknown ids do nothing.
    void HandleSettingChange(int board, int settingId, bool reloadFromStore);

    // How board objects are made; tests put in boards whose thread cannot start. An empty one
    // restores the default.
    using BoardFactory = std::function<CZENTABoard*(int board)>;
    void SetBoardFactory(BoardFactory factory);

    // --- current board, tools and pointer type (CBoardRouterCurrentBoard.cpp) ---
    // Makes a listed board current (nothing for null, the current board or an unlisted object)
    // and gives the shared mouse handler its pointer type. Called at every contact down.
    void MakeBoardCurrent(CZENTABoard* board);
    // The shared mouse handler's contact behaviour and its injector's tool for a tool of `board`
    // (null: no board).
    void SetPointerType(CZENTABoard* board, unsigned short tool);
    // The newest pen-tray tool that a board on line whose projected flag is `projected` reported
    // after `since` (tick count); 0 when none is newer.
    unsigned short GetNewestTool(unsigned long since, bool projected);
    // The current board's tool when it is projected, else 0.
    unsigned short GetProjTool();
    // Sends the current tool to every application again (the floating tools' tool without a
    // current board).
    void UpdateCurrentTool();
    void SetLastFTToolChangeOnBoard(int board);
    int GetLastFTToolChangeOnBoard();
    // The drag-assist settings 46 (enable, then the delay), 47 (delay), 48 (maximal gap) and 49
    // (minimal gap) of a running board, read again from the store first when `reloadFromStore`;
    // false for any other id. Nothing at all while the board is off line.
    bool HandleDragAssistSettingChange(int board, int settingId, bool reloadFromStore);

private:
    // The power decisions; `prefix` starts every log line.
    void HandlePowerEvent(unsigned long event, const wchar_t* prefix);
    // Under the board-object lock: clears the record's object, the current board and the tool
    // board where they point at it; the detached object (null when the board was off line).
    CZENTABoard* DetachBoard(int board);

    // The tile the monitor enumeration fills next for a tiled board; main thread only.
    static int m_iDispayEnumNum;

    // Guards every board-object creation and destruction, m_pCurrentBoard, m_factory and
    // m_stopping.
    CSCriticalSection m_csBoardObjects;
    // Written under m_csBoardObjects; atomic so that a contact down of the current board reads it
    // without the lock.
    std::atomic<CZENTABoard*> m_pCurrentBoard{nullptr};
    BoardFactory m_factory;
    // Boards detached and being stopped: none of them gets a new object (and a second thread on
    // its connection) until its old thread has ended.
    std::set<int> m_stopping;
    // Makes every status write to the store check-and-set against a client's disabled status;
    // taken inside m_csBoardObjects, never around it.
    CSCriticalSection m_csStatus;
    // Guards m_pToolBoard, m_nCurrentTool and m_nLastFTBoard.
    CSCriticalSection m_csTool;
    CZENTABoard* m_pToolBoard = nullptr;
    unsigned short m_nCurrentTool = 0;
    int m_nLastFTBoard = 0;
    bool m_bSessionActive;

    // --- camera board group (CBoardRouterCameraGroup.cpp); any thread ---
public:
    // The group of large camera boards (null when there is none), and setting it.
    std::shared_ptr<CDunlowBoard> GetDunlowBoard();
    void SetDunlowBoard(std::shared_ptr<CDunlowBoard> group);
    // Puts the board in the group, making the group (id 0) when there is none; false when the
    // group refuses it (a group left without members is dropped again).
    bool JoinCameraGroup(CZENTABoard* board);
    // Takes the board out of the group; a group left without members is dropped. Called before
    // the board object is destroyed.
    void LeaveCameraGroup(CZENTABoard* board);

private:
    // Guards m_pDunlowBoard; taken before the group's own lock, never inside it.
    CSCriticalSection m_csCameraGroup;
    std::shared_ptr<CDunlowBoard> m_pDunlowBoard;
    // --- overlay check, events and questions to every board (CBoardRouterOverlay.cpp) ---
    // The overlay decisions take the registry's application lock inside the board-object lock,
    // never the other way round.
public:
    // The once-a-second overlay check (main thread): the marker's
    // overlay on the tool board (and the linked boards), windows over other boards' tools, the
    // registry's window checks, and every 10 s the screen saver and EventNotify(0).
    void OnTimer();
    // Appends the board's decisions (null: one for the whole desktop); a board that is not
    // projected adds none. `singleRect` takes the board's one rectangle even in tiled mode.
    void ShouldAcetateComeUp(CZENTABoard* board, CShouldAcetateComeUpList& list, bool singleRect);
    // The decision for an area (null: the whole desktop).
    _AcetateAction ShouldAcetateComeUpOnRect(const tagRECT* area);
    // Whether a marker window before `window` in the marker's list overlaps it (within `area`).
    bool DoesWndOverlapAcetate(ZBHeedraWindow* window, const tagRECT* area);
    // Event 0 becomes 2 (the screen saver is never seen running here). Never waits.
    void EventNotify(int event);
    // The display tool bar's power state to every projected board on line.
    void SetQBarPowerState(bool on);
    // The board's pen-tray-inactive state (board 0: the lowest on line); false when off line.
    bool IsPentrayInactive(unsigned short board);
    // Whether every board on line is in RGB input mode (true when none is).
    bool IsInRGBInputMode();
    // An application unregistered the window: no board's contact keeps it. Takes the board-object
    // lock, so never called with the registry lock held.
    void ClearHeedraWindow(const CZBSDKWnd& window);

private:
    // The boards on line, under the board-object lock.
    template <typename Visit>
    void ForEachBoardOnline(Visit visit);
    // A tool change's share of the overlay (data thread): a screen capture when the overlay is to
    // come up on the board, and the board's own decisions sent when any is not 0.
    void OverlayOnToolChange(CZENTABoard* board, unsigned short tool);
    // Sends the decisions of `board` when any is not 0; for `sendFor` (the board, else the
    // current board, else board 1).
    void BringUpAcetateForBoard(CZENTABoard* board);
    // The last 10-second check (monotonic ms); main thread and data threads under the board lock.
    uint64_t m_lastIdleCheckMs = 0;
};

// False for the maker's USB product ids the service does not drive, true for every other.
bool IsPIDForATouchDevice(unsigned short productId);
// Registers a found device in the board list and attaches the connection to its record; true when
// it took the connection. A device the service does not drive is logged and its connection
// destroyed.
bool ZBConnect(IZBConnection* connection);
// The router's arrival procedure: registers the device and brings its board on line. Always true.
bool ZBEnumProcedureArrival(IZBConnection* connection);
// The device callbacks given to the enumerator. Both own the connection handed in; the removal
// callback leaves one that is a record's own connection to the removal, which destroys it.
bool HandleDeviceAddedNotification(IZBConnection* connection);
bool HandleDeviceRemovedNotification(IZBConnection* connection);
