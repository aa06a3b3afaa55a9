#pragma once
// A window that a socket-SDK application registered: how contacts over it are to be delivered
// (mouse-event subscriptions per pointer) and which gestures it wants per board, and projected
// contacts sent to its application's client. Guarded by the registry lock like every window.

#include <utility>
#include <vector>

#include "ZBHeedraWindow.h"
#include "ZBSDKEnums.h"


class NewTCPHeedraWin : public ZBHeedraWindow {
public:
    NewTCPHeedraWin(ZBHeedraApp* app, CZBSDKWnd window, bool acceptXmlAnnotations);

    // The gesture-event flags asked for on the board, or for every board (-1) when the board has
    // no entry of its own: 0 none, 1 gestures, 3 also the additional ones (pan, two-finger tap
    // and dwell); 2 the desktop.
    int GetSendGestures(int board) const;
    // Flags for the board (-1: every board); 0 removes its entry.
    void SetSendGestures(int board, int flags);

    // Mouse-event flags for the pointer (-1: every pointer): replaces its entry, 0 removes it.
    void SendMouseEvents(ZBSDK_MOUSE_EVENT_FLAG flags, int pointer);
    // The flags that apply to the pointer: its own entry, else the every-pointer entry, else an
    // entry of the same board; 0 when none.
    int FindSendMouseEventsFlag(int pointer) const;
    // Whether a contact of `pointer` with `tool` at the point is to drive the mouse: always for
    // flags 1 and 3, for flags 0 with no tool or a shape tool; otherwise only on a scroll bar.
    bool WantsMouseEvents(tagPOINT point, unsigned int tool, int pointer) override;

    // One projected contact to the application's client: with the window when the application is
    // the marker application or uses client protocol 2, else without it. Nothing without an SDK
    // server or a socket-SDK application.
    void SendProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, int contact, tagPOINT point,
                    long value) override;
    // The annotation with its board-number tail as event 20 to the application's client
    // (NewTCPHeedraWinAnnotations.cpp); false without an SDK server or a text.
    bool SendXMLAnnot(const wchar_t* xml, int board) override;

private:
    std::vector<std::pair<int, int>> m_mouseEvents;  // (pointer, flags), the newest first
    std::vector<std::pair<int, int>> m_sendGestures;  // (board, flags), in order of request
};
