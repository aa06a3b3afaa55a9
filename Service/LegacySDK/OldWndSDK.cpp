#include "OldWndSDK.h"

#include <cstdint>

#include "WindowMessages.h"

const unsigned int OldWndSDK::m_uiBoardAlive = RegisterWindowMessage(L"BOARDALIVE");

HWND OldWndSDK::CreateDIDAV50Wnd()
{
    return m_didav50Wnd.CreateMainWindow();
}

CDidav50SDKWnd* OldWndSDK::GetDidav50SDK()
{
    return &m_didav50Wnd;
}

HWND OldWndSDK::GetDIDAV50Wnd()
{
    return m_didav50Wnd.GetSafeHwnd();
}

void OldWndSDK::AnnounceToTheWorld()
{
    BroadcastToAllWindows(m_uiBoardAlive, 0, static_cast<long>(reinterpret_cast<uintptr_t>(GetDIDAV50Wnd())));
}
