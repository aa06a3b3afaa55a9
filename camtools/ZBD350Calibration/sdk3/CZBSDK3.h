#pragma once
// The main version-3 facade: a private client core of its own (never the shared one), boards,
// tools, windows, processes, and the lists of version-3 event handlers. Operations named ZBSDK
// and a core operation's name call that operation and pass its result through (0 success, -2
// no reply, -3 not connected, -4 not supported).
//
// Threads: the program's thread; the message-received handler is called on the core's
// receiving thread and must not call back into the facades.

#include "CZBSDKInternal.h"

class CZBSDK3 {
public:
    // Creates the private core, which connects and starts its search for the service.
    CZBSDK3();
    // Deletes the core: the companions made from this facade must be gone first.
    virtual ~CZBSDK3();
    CZBSDK3(const CZBSDK3&) = delete;
    CZBSDK3& operator=(const CZBSDK3&) = delete;

    CZBSDKInternal* GetZBSDKInternal() const { return m_core; }

    // Appends to (or removes from) the core's list; no duplicate check. 0.
    int AddEventHandler(CZBSDK3EventHandler* handler);
    int RemoveEventHandler(CZBSDK3EventHandler* handler);
    // The one handler told on the receiving thread that a message was queued.
    int SetMessageReceivedEventHandler(CZBSDK3MessageReceivedEventHandler* handler);

    // The board number of a pointer id: its low byte; the core is not asked.
    int ZBSDKGetBoardNumberFromPointerID(int pointer) const { return pointer & 0xFF; }
    // The outputs come from the cached board list; these always answer 0.
    int ZBSDKIsBoardProjected(int board, bool& projected);
    int ZBSDKGetBoardCount(int& count);
    int ZBSDKGetConnectedBoardCount(int& count);
    int ZBSDKIsABoardConnected(bool& connected);
    // Frees the string's text, then holds a copy of the pointer's last tool text when there is
    // one. 0.
    int ZBSDKGetXMLToolA(int pointer, CZBSDKStringT<char>& xml);
    int ZBSDKGetXMLToolW(int pointer, CZBSDKStringT<wchar_t>& xml);
    // Fields of the pointer's cached tool record.
    int ZBSDKGetToolWidth(int pointer);
    float ZBSDKGetToolFillOpacity(int pointer);
    unsigned long ZBSDKGetToolFillColor(int pointer);
    float ZBSDKGetToolOpacity(int pointer);
    unsigned long ZBSDKGetToolColor(int pointer);
    int ZBSDKGetToolType(int pointer);
    int ZBSDKDetachProcess(unsigned long pid);
    // Not supported here: -4 without asking the service.
    int ZBSDKWindowLevel(CZBSDKWnd& wnd, int level);
    int ZBSDKWindowHasFocus(CZBSDKWnd& wnd, bool focus);
    int ZBSDKWindowMoved(CZBSDKWnd& wnd);

    int ZBSDKSendToolChangesForAllBoards(ZBSDK_TOOL_DETAIL detail);
    int ZBSDKGetCurrentTool();
    int ZBSDKGetCurrentBoard(int& board);
    int ZBSDKGetSoftwareVersion(int& major, int& minor, int& build, int& revision);
    int ZBSDKSendMouseEvents(CZBSDKWnd& wnd, ZBSDK_MOUSE_EVENT_FLAG flag, int pointer);
    int ZBSDKSendToolChanges(ZBSDK_TOOL_CHANGE_TYPE type);
    int ZBSDKProcessData(int count);
    int ZBSDKAttachProcess(unsigned long pid, bool flag);
    int ZBSDKDetach(CZBSDKWnd& wnd);
    int ZBSDKAttach(CZBSDKWnd& wnd, bool xml);

private:
    CZBSDKInternal* m_core;  // owned
};
