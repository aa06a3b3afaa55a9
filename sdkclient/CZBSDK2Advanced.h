#pragma once
// The advanced wrapper: camera tracker, proximity, raw contacts, mouse state, multi-point
// contacts and gestures, tool XML.
// Bound to the core of a CZBSDK2 (which must outlive it) or, made with null, to the shared
// core with a reference of its own. Methods answered by "value" give 0 (or false) when the
// call fails; the others pass the core's result (see CZBSDKInternal).
//
// Threads: the program's thread.

#include "CZBSDKInternal.h"
#include "ZBSDKWrapperSupport.h"

class CZBSDK2Advanced {
public:
    explicit CZBSDK2Advanced(CZBSDK2* main = nullptr);
    virtual ~CZBSDK2Advanced();
    CZBSDK2Advanced(const CZBSDK2Advanced&) = delete;
    CZBSDK2Advanced& operator=(const CZBSDK2Advanced&) = delete;

    void SetEventHandler(CZBSDK2AdvancedEventHandler* handler);

    int ZBSDKSetApplicationSetting(_ZBSDK_APP_SETTING setting, int value);
    int ZBSDKFlush();
    int ZBSDKGetBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability);
    int ZBSDKAllowFocusForSDKContacts(CZBSDKWnd& wnd, bool allow);
    int ZBSDKCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags);
    int ZBSDKSendGestures(CZBSDKWnd& wnd, ZBSDK_GESTURE_EVENT_FLAG flag, int board);
    int ZBSDKGetMyAppId();
    int ZBSDKSendMultiPointContacts(bool on);
    int ZBSDKProcessData(int count);
    int ZBSDKGetAttachedWndListEx(_ZBSDK_WND_LIST_EX** list, int& count);
    int ZBSDKGetAttachedWndList(CZBSDKWnd** list);
    int ZBSDKSendXMLAnnoW(unsigned int remoteId, const wchar_t* xml);
    int ZBSDKSendXMLAnnoA(unsigned int remoteId, const char* xml);
    int ZBSDKKavioStopTrackerMode(int board);
    int ZBSDKKavioStartTrackerMode(int board);
    int ZBSDKStopProximityData(int board);
    int ZBSDKStartProximityData(int board);
    bool ZBSDKIsBoardHalcyra(int board);
    bool ZBSDKIsBoardKavio(int board);
    ZB_BOARD_STATUS ZBSDKGetBoardStatus(int board);
    int ZBSDKSetMouseState(ZBSDK_MOUSE_STATE state);
    ZBSDK_MOUSE_STATE ZBSDKGetMouseState();
    int ZBSDKRegisterDataMonitor();
    ZBSDK_PEN_TRAY_TOOL ZBSDKGetPenTrayToolType(int board);
    int ZBSDKRegisterProjectedWindowByNameA(const char* title, bool xml);
    int ZBSDKRegisterProjectedWindowByNameW(const wchar_t* title, bool xml);
    int ZBSDKSetBoardToolXMLExA(int board, const char* xml);
    int ZBSDKSetBoardToolXMLExW(int board, const wchar_t* xml);
    int ZBSDKSetBoardToolXMLA(int board, const char* xml);
    int ZBSDKSetToolXMLA(const char* xml);
    int ZBSDKSetBoardToolXMLW(int board, const wchar_t* xml);
    int ZBSDKSetToolXMLW(const wchar_t* xml);
    int ZBSDKSetMultiPointerMode(int board, bool on);
    int ZBSDKGetMultiPointerMode(int board);
    bool ZBSDKIsConnected();
    // A core made to connect later (CZBSDK2::ZBSDKSetConnectLater): starts its discovery, and
    // whether it still runs (see CZBSDKInternal).
    void ZBSDKStartConnecting();
    bool ZBSDKIsDiscovering();

private:
    CZBSDKCoreBinding m_core;
};
