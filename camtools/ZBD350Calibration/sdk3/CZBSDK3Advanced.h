#pragma once
// The version-3 advanced facade: a view on the client core of the CZBSDK3 it was made from, which
// must outlive it (it takes no reference). Operations named ZBSDK and a core operation's name
// call that operation and pass its result through.
//
// Threads: the program's thread.

#include "CZBSDKWndList.h"
#include "CZBSDK3.h"

class CZBSDK3Advanced {
public:
    explicit CZBSDK3Advanced(CZBSDK3& main);
    virtual ~CZBSDK3Advanced();
    CZBSDK3Advanced(const CZBSDK3Advanced&) = delete;
    CZBSDK3Advanced& operator=(const CZBSDK3Advanced&) = delete;

    // Appends to (or removes from) the core's list of advanced handlers; 0.
    int AddEventHandler(CZBSDK3AdvancedEventHandler* handler);
    int RemoveEventHandler(CZBSDK3AdvancedEventHandler* handler);
    // The core's CaptureContacts with the time-out 0x7FFFFFFF.
    int ZBSDKCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags);
    // The low 8 bits of the cached model number; 0.
    int ZBSDKGetBoardModelNumber(int board, unsigned char& model);
    // Not supported here: -4 without asking the service.
    int ZBSDKGetWindowWithFocusEx(CZBSDKWnd& wnd);
    // Empties the list and fills it with the windows the core's GetAttachedWndList gives, in
    // order; the core's result.
    int ZBSDKGetAttachedWndList(CZBSDKWndList& list);

    int ZBSDKSetApplicationSetting(_ZBSDK_APP_SETTING setting, int value);
    int ZBSDKGetBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability);
    int ZBSDKAllowFocusForSDKContacts(CZBSDKWnd& wnd, bool allow);
    int ZBSDKSendGestures(CZBSDKWnd& wnd, ZBSDK_GESTURE_EVENT_FLAG flag, int board);
    int ZBSDKSendMultiPointContacts(bool on);
    int ZBSDKGetBoardDisplayRectangle(int board, int& top, int& left, int& bottom, int& right);
    int ZBSDKGetMyAppId(int& id);
    int ZBSDKGetAttachedWndListEx(_ZBSDK_WND_LIST_EX** list, int& count);
    int ZBSDKSendXMLAnnoW(unsigned int remoteId, wchar_t const* xml);
    int ZBSDKSendXMLAnnoA(unsigned int remoteId, char const* xml);
    int ZBSDKKavioStopTrackerMode(int board);
    int ZBSDKKavioStartTrackerMode(int board);
    int ZBSDKStopProximityData(int board);
    int ZBSDKStartProximityData(int board);
    int ZBSDKGetBoardStatus(int board);
    int ZBSDKSetMouseState(ZBSDK_MOUSE_STATE state);
    int ZBSDKGetMouseState(ZBSDK_MOUSE_STATE& state);
    int ZBSDKRegisterDataMonitor();
    int ZBSDKGetPenTrayToolType(int board, ZBSDK_PEN_TRAY_TOOL& tool);
    int ZBSDKRegisterProjectedWindowByNameA(char const* title, bool xml);
    int ZBSDKRegisterProjectedWindowByNameW(wchar_t const* title, bool xml);
    int ZBSDKSetBoardToolXMLExA(int board, char const* xml);
    int ZBSDKSetBoardToolXMLExW(int board, wchar_t const* xml);
    int ZBSDKGetMultiPointerMode(int board);
    int ZBSDKIsConnected();

private:
    CZBSDKInternal* m_core;  // borrowed from the CZBSDK3
};
