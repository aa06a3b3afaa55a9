#include "CZBSDK2Advanced.h"

CZBSDK2Advanced::CZBSDK2Advanced(CZBSDK2* main) : m_core(main) {}

CZBSDK2Advanced::~CZBSDK2Advanced() = default;

void CZBSDK2Advanced::SetEventHandler(CZBSDK2AdvancedEventHandler* handler)
{
    m_core->SetZBSDK2AdvancedEventHandler(handler);
}

int CZBSDK2Advanced::ZBSDKSetApplicationSetting(_ZBSDK_APP_SETTING setting, int value)
{
    return m_core->SetApplicationSetting(setting, value);
}

int CZBSDK2Advanced::ZBSDKFlush()
{
    m_core->SendFlushMessage();
    return 0;
}

int CZBSDK2Advanced::ZBSDKGetBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability)
{
    return m_core->GetBoardCapabilities(board, static_cast<int>(capability));
}

int CZBSDK2Advanced::ZBSDKAllowFocusForSDKContacts(CZBSDKWnd& wnd, bool allow)
{
    return m_core->AllowFocusForSDKContacts(wnd, allow);
}

int CZBSDK2Advanced::ZBSDKCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags)
{
    return m_core->CaptureContacts(board, flags, 2147483647u);
}

int CZBSDK2Advanced::ZBSDKSendGestures(CZBSDKWnd& wnd, ZBSDK_GESTURE_EVENT_FLAG flag, int board)
{
    return m_core->SendGestures(wnd, static_cast<int>(flag), board);
}

int CZBSDK2Advanced::ZBSDKGetMyAppId()
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetMyAppId(v); });
}

int CZBSDK2Advanced::ZBSDKSendMultiPointContacts(bool on)
{
    return m_core->SendMultiPointContacts(on);
}

int CZBSDK2Advanced::ZBSDKProcessData(int count)
{
    return m_core->ProcessData(count);
}

int CZBSDK2Advanced::ZBSDKGetAttachedWndListEx(_ZBSDK_WND_LIST_EX** list, int& count)
{
    return m_core->GetAttachedWndListEx2(list, count);
}

int CZBSDK2Advanced::ZBSDKGetAttachedWndList(CZBSDKWnd** list)
{
    return ZBSDKValueOf<int>([&](int& v) { return m_core->GetAttachedWndList(list, v); });
}

int CZBSDK2Advanced::ZBSDKSendXMLAnnoW(unsigned int remoteId, const wchar_t* xml)
{
    return m_core->SendXMLAnnoW(remoteId, xml);
}

int CZBSDK2Advanced::ZBSDKSendXMLAnnoA(unsigned int remoteId, const char* xml)
{
    return m_core->SendXMLAnnoA(remoteId, xml);
}

int CZBSDK2Advanced::ZBSDKKavioStopTrackerMode(int board)
{
    return m_core->KavioStopTrackerMode(board);
}

int CZBSDK2Advanced::ZBSDKKavioStartTrackerMode(int board)
{
    return m_core->KavioStartTrackerMode(board);
}

int CZBSDK2Advanced::ZBSDKStopProximityData(int board)
{
    return m_core->BoardStopProximityData(board);
}

int CZBSDK2Advanced::ZBSDKStartProximityData(int board)
{
    return m_core->BoardStartProximityData(board);
}

bool CZBSDK2Advanced::ZBSDKIsBoardHalcyra(int board)
{
    return m_core->IsBoardHalcyra(board);
}

bool CZBSDK2Advanced::ZBSDKIsBoardKavio(int board)
{
    return m_core->IsBoardKavio(board);
}

ZB_BOARD_STATUS CZBSDK2Advanced::ZBSDKGetBoardStatus(int board)
{
    return m_core->GetBoardStatus(board);
}

int CZBSDK2Advanced::ZBSDKSetMouseState(ZBSDK_MOUSE_STATE state)
{
    return m_core->SetMouseState(state);
}

ZBSDK_MOUSE_STATE CZBSDK2Advanced::ZBSDKGetMouseState()
{
    return ZBSDKValueOf<ZBSDK_MOUSE_STATE>([&](ZBSDK_MOUSE_STATE& v) { return m_core->GetMouseState(v); });
}

int CZBSDK2Advanced::ZBSDKRegisterDataMonitor()
{
    return m_core->SendRegisterDataMonitor();
}

ZBSDK_PEN_TRAY_TOOL CZBSDK2Advanced::ZBSDKGetPenTrayToolType(int board)
{
    return ZBSDKValueOf<ZBSDK_PEN_TRAY_TOOL>([&](ZBSDK_PEN_TRAY_TOOL& v) { return m_core->GetPenTrayToolType(board, v); });
}

int CZBSDK2Advanced::ZBSDKRegisterProjectedWindowByNameA(const char* title, bool xml)
{
    return m_core->SendRegisterProjectedWindowByNameA(title, xml);
}

int CZBSDK2Advanced::ZBSDKRegisterProjectedWindowByNameW(const wchar_t* title, bool xml)
{
    return m_core->SendRegisterProjectedWindowByNameW(title, xml);
}

int CZBSDK2Advanced::ZBSDKSetBoardToolXMLExA(int board, const char* xml)
{
    return m_core->SendToolXMLExA(board, xml);
}

int CZBSDK2Advanced::ZBSDKSetBoardToolXMLExW(int board, const wchar_t* xml)
{
    return m_core->SendToolXMLExW(board, xml);
}

int CZBSDK2Advanced::ZBSDKSetBoardToolXMLA(int board, const char* xml)
{
    return m_core->SendToolXMLA(board, xml);
}

int CZBSDK2Advanced::ZBSDKSetToolXMLA(const char* xml)
{
    return m_core->SendToolXMLA(0, xml);
}

int CZBSDK2Advanced::ZBSDKSetBoardToolXMLW(int board, const wchar_t* xml)
{
    return m_core->SendToolXMLW(board, xml);
}

int CZBSDK2Advanced::ZBSDKSetToolXMLW(const wchar_t* xml)
{
    return m_core->SendToolXMLW(0, xml);
}

int CZBSDK2Advanced::ZBSDKSetMultiPointerMode(int board, bool on)
{
    return m_core->SetMultiPointerMode(board, on);
}

int CZBSDK2Advanced::ZBSDKGetMultiPointerMode(int board)
{
    return m_core->GetMultiPointerMode(board);
}

bool CZBSDK2Advanced::ZBSDKIsConnected()
{
    return m_core->IsConnected();
}

void CZBSDK2Advanced::ZBSDKStartConnecting()
{
    m_core->StartConnecting();
}

bool CZBSDK2Advanced::ZBSDKIsDiscovering()
{
    return m_core->IsDiscovering();
}
