#include "OldWndSDK.h"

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
}
