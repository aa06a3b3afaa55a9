#pragma once
// The main wrapper of the client library: boards, tools, windows, processes and event
// processing, each forwarded to one client core. With a private core the wrapper owns a core
// (and connection) of its own; otherwise it holds one reference on the process's shared core.
//
// Threads: the program's thread (see CZBSDKInternal).

#include "CZBSDKInternal.h"

class CZBSDK2 {
public:
    explicit CZBSDK2(bool privateCore = false);
    // Deletes a private core, releases the shared one.
    virtual ~CZBSDK2();
    CZBSDK2(const CZBSDK2&) = delete;
    CZBSDK2& operator=(const CZBSDK2&) = delete;

    CZBSDKInternal* GetZBSDKInternal() const { return m_core; }
    // Cores made from now on discover and connect only once started
    // (CZBSDK2Advanced::ZBSDKStartConnecting), on a thread of their own.
    static void ZBSDKSetConnectLater(bool later) { CZBSDKInternal::SetConnectLater(later); }
    void SetEventHandler(CZBSDK2EventHandler* handler);

    // The board number of a pointer id (its low byte).
    int ZBSDKGetBoardNumberFromPointerID(int pointer) const { return pointer & 0xFF; }
    int ZBSDKSendToolChangesForAllBoards(ZBSDK_TOOL_DETAIL detail);
    int ZBSDKGetCurrentTool();
    // 0 when the question fails.
    int ZBSDKGetCurrentBoard();
    int ZBSDKGetSoftwareVersion(int* major, int* minor, int* build, int* revision);
    // Of the board in the argument's low byte.
    bool ZBSDKIsBoardProjected(int board);
    int ZBSDKGetBoardCount();
    int ZBSDKGetConnectedBoardCount();
    bool ZBSDKIsABoardConnected();
    int ZBSDKSendMouseEvents(CZBSDKWnd& wnd, ZBSDK_MOUSE_EVENT_FLAG flag, int pointer);
    const char* ZBSDKGetXMLToolA(int key);
    const wchar_t* ZBSDKGetXMLToolW(int key);
    int ZBSDKSendToolChanges(ZBSDK_TOOL_CHANGE_TYPE type);
    // The flag as change type 1 or 0.
    int ZBSDKSendXMLToolChanges(bool xml);
    // Fields of the board's cached tool record.
    int ZBSDKGetToolWidth(int board);
    float ZBSDKGetToolFillOpacity(int board);
    unsigned long ZBSDKGetToolFillColor(int board);
    float ZBSDKGetToolOpacity(int board);
    unsigned long ZBSDKGetToolColor(int board);
    int ZBSDKGetToolType(int board);
    // Handles every queued event; the number still queued (see CZBSDKInternal::ProcessData).
    int ZBSDKProcessData();
    CZBSDKWnd ZBSDKGetXYDestinationWnd();
    int ZBSDKDetachWnd(CZBSDKWnd& wnd);
    int ZBSDKDetachProcess(unsigned long pid, bool flag);
    int ZBSDKAttachProcess(unsigned long pid, bool flag);
    int ZBSDKAttach(CZBSDKWnd& wnd, bool xml);

private:
    CZBSDKInternal* m_core;
    bool m_private;
};
