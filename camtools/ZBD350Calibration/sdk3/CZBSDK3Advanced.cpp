#include "CZBSDK3Advanced.h"

CZBSDK3Advanced::CZBSDK3Advanced(CZBSDK3& main) : m_core(main.GetZBSDKInternal()) {}

CZBSDK3Advanced::~CZBSDK3Advanced()
{
    m_core = nullptr;
}

int CZBSDK3Advanced::AddEventHandler(CZBSDK3AdvancedEventHandler* handler)
{
    return m_core->AddZBSDK3AdvancedEventHandler(handler);
}

int CZBSDK3Advanced::RemoveEventHandler(CZBSDK3AdvancedEventHandler* handler)
{
    return m_core->RemoveZBSDK3AdvancedEventHandler(handler);
}

int CZBSDK3Advanced::ZBSDKCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags)
{
    return m_core->CaptureContacts(board, flags, 0x7FFFFFFF);
}

int CZBSDK3Advanced::ZBSDKGetBoardModelNumber(int board, unsigned char& model)
{
    model = static_cast<unsigned char>(m_core->GetBoardModelNumber(board) & 0xFF);
    return 0;
}

int CZBSDK3Advanced::ZBSDKGetWindowWithFocusEx(CZBSDKWnd& wnd)
{
    return m_core->GetWindowWithFocusEx(wnd);
}

int CZBSDK3Advanced::ZBSDKGetAttachedWndList(CZBSDKWndList& list)
{
    CZBSDKWnd* windows = nullptr;
    int count = 0;
    const int result = m_core->GetAttachedWndList(&windows, count);
    list.Clear();
    for (int i = 0; windows && i < count; ++i)
        list.Add(windows[i]);
    return result;
}

int CZBSDK3Advanced::ZBSDKSetApplicationSetting(_ZBSDK_APP_SETTING setting, int value)
{
    return m_core->SetApplicationSetting(static_cast<ZBSDK_APP_SETTING>(setting), value);
}

int CZBSDK3Advanced::ZBSDKGetBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability)
{
    return m_core->GetBoardCapabilities(board, capability);
}

int CZBSDK3Advanced::ZBSDKAllowFocusForSDKContacts(CZBSDKWnd& wnd, bool allow)
{
    return m_core->AllowFocusForSDKContacts(wnd, allow);
}

int CZBSDK3Advanced::ZBSDKSendGestures(CZBSDKWnd& wnd, ZBSDK_GESTURE_EVENT_FLAG flag, int board)
{
    return m_core->SendGestures(wnd, flag, board);
}

int CZBSDK3Advanced::ZBSDKSendMultiPointContacts(bool on)
{
    return m_core->SendMultiPointContacts(on);
}

int CZBSDK3Advanced::ZBSDKGetBoardDisplayRectangle(int board, int& top, int& left, int& bottom, int& right)
{
    return m_core->GetBoardDisplayRectangle(board, &top, &left, &bottom, &right);
}

int CZBSDK3Advanced::ZBSDKGetMyAppId(int& id)
{
    return m_core->GetMyAppId(id);
}

int CZBSDK3Advanced::ZBSDKGetAttachedWndListEx(_ZBSDK_WND_LIST_EX** list, int& count)
{
    return m_core->GetAttachedWndListEx2(list, count);
}

int CZBSDK3Advanced::ZBSDKSendXMLAnnoW(unsigned int remoteId, wchar_t const* xml)
{
    return m_core->SendXMLAnnoW(remoteId, xml);
}

int CZBSDK3Advanced::ZBSDKSendXMLAnnoA(unsigned int remoteId, char const* xml)
{
    return m_core->SendXMLAnnoA(remoteId, xml);
}

int CZBSDK3Advanced::ZBSDKKavioStopTrackerMode(int board)
{
    return m_core->KavioStopTrackerMode(board);
}

int CZBSDK3Advanced::ZBSDKKavioStartTrackerMode(int board)
{
    return m_core->KavioStartTrackerMode(board);
}

int CZBSDK3Advanced::ZBSDKStopProximityData(int board)
{
    return m_core->BoardStopProximityData(board);
}

int CZBSDK3Advanced::ZBSDKStartProximityData(int board)
{
    return m_core->BoardStartProximityData(board);
}

int CZBSDK3Advanced::ZBSDKGetBoardStatus(int board)
{
    return static_cast<int>(m_core->GetBoardStatus(board));
}

int CZBSDK3Advanced::ZBSDKSetMouseState(ZBSDK_MOUSE_STATE state)
{
    return m_core->SetMouseState(state);
}

int CZBSDK3Advanced::ZBSDKGetMouseState(ZBSDK_MOUSE_STATE& state)
{
    return m_core->GetMouseState(state);
}

int CZBSDK3Advanced::ZBSDKRegisterDataMonitor()
{
    return m_core->SendRegisterDataMonitor();
}

int CZBSDK3Advanced::ZBSDKGetPenTrayToolType(int board, ZBSDK_PEN_TRAY_TOOL& tool)
{
    return m_core->GetPenTrayToolType(board, tool);
}

int CZBSDK3Advanced::ZBSDKRegisterProjectedWindowByNameA(char const* title, bool xml)
{
    return m_core->SendRegisterProjectedWindowByNameA(title, xml);
}

int CZBSDK3Advanced::ZBSDKRegisterProjectedWindowByNameW(wchar_t const* title, bool xml)
{
    return m_core->SendRegisterProjectedWindowByNameW(title, xml);
}

int CZBSDK3Advanced::ZBSDKSetBoardToolXMLExA(int board, char const* xml)
{
    return m_core->SendToolXMLExA(board, xml);
}

int CZBSDK3Advanced::ZBSDKSetBoardToolXMLExW(int board, wchar_t const* xml)
{
    return m_core->SendToolXMLExW(board, xml);
}

int CZBSDK3Advanced::ZBSDKGetMultiPointerMode(int board)
{
    return m_core->GetMultiPointerMode(board);
}

int CZBSDK3Advanced::ZBSDKIsConnected()
{
    return static_cast<int>(m_core->IsConnected());
}
