#pragma once
// The only owner of the board objects: it creates a board's object and starts its data thread when
// the board comes on line, and stops and destroys it when the board goes off line. Device arrival
// and removal, status changes and the service start and end reach the boards through it. A board
// is on line exactly when its settings record holds a board object.
//
// Locks: the board-object lock (recursive) is held for the whole of every single-board operation,
// and board-object pointers in the settings records are written only under it; the "all"
// operations and the arrival and removal paths take it board by board. The tool state has a lock
// of its own, so that a data thread reporting a tool change never waits for a router that is
// stopping that very thread.

#include "BoardTypes.h"
#include "CAtlString.h"
#include "CSCriticalSection.h"
#include "DesktopSettingsCalls.h"
#include "ToolMode.h"

class CZENTABoard;
class IZBConnection;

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
    // Makes the board's connection (a serial port when the record has none) and board object,
    // stores the object in the record and starts its data thread.
    void BringBoardOnline(int board);
    // Ends a running report first, stops and joins the data thread, sets the status and destroys
    // the board object. The connection stays in the record.
    void TakeBoardOffline(int board, BOARD_STATUS status);
    // Brings the present board of that device path on line when it is enabled and its status is
    // neither 4 nor 8.
    void HandleBoardArrival(CAtlString path);
    // Takes the present board of that device path off line with status 4 and destroys its
    // connection.
    void HandleBoardRemovalByDevicePath(CAtlString path);
    // Records the board's tool change.
    void HandleToolChange(CZENTABoard* board, unsigned short tool, unsigned short sdkTool, int source,
                          bool midStream, int contactIndex, bool forceSend, _TOOL_MODE mode, bool flag);
    // The current board; when none is set, the lowest-numbered board on line becomes current.
    CZENTABoard* FindCurrentBoard();

    CSCriticalSection& GetBoardObjectCS() { return m_csBoardObjects; }
    unsigned short GetTool();
    CZENTABoard* GetToolBoard();
    bool GetSessionIsActive();
    void SetSessionIsActive(bool active);

private:
    // The tile the monitor enumeration fills next for a tiled board; main thread only.
    static int m_iDispayEnumNum;

    // Guards every board-object creation and destruction, and m_pCurrentBoard.
    CSCriticalSection m_csBoardObjects;
    CZENTABoard* m_pCurrentBoard = nullptr;
    // Guards m_pToolBoard, m_nCurrentTool and m_nLastFTBoard.
    CSCriticalSection m_csTool;
    CZENTABoard* m_pToolBoard = nullptr;
    unsigned short m_nCurrentTool = 0;
    int m_nLastFTBoard = 0;
    bool m_bSessionActive;
};

// False for the maker's USB product ids the service does not drive, true for every other.
bool IsPIDForATouchDevice(unsigned short productId);
// Registers a found device in the board list and attaches the connection to its record; true when
// it took the connection. A device the service does not drive is logged and its connection
// destroyed.
bool ZBConnect(IZBConnection* connection);
// The router's arrival procedure: registers the device and brings its board on line. Always true.
bool ZBEnumProcedureArrival(IZBConnection* connection);
// The device callbacks given to the enumerator. Both own the connection handed in.
bool HandleDeviceAddedNotification(IZBConnection* connection);
bool HandleDeviceRemovedNotification(IZBConnection* connection);
