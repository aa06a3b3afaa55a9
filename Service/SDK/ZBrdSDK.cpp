#include "ZBrdSDK.h"

#include "ServiceLog.h"
#include "WindowMessages.h"

void ZBrdSDK::SendErrorLogChange()
{
    CCriticalSectionProtectScope lock(&m_registryLock);
}

ZBHeedraWindow* ZBrdSDK::FindWindowFromPnt(CZBSDKWnd, tagPOINT, int, int, bool* wantsMouse)
{
    CCriticalSectionProtectScope lock(&m_registryLock);
    if (wantsMouse)
        *wantsMouse = false;
    DebugServiceLog(L"Service/ZBrdSDK", __LINE__, ZBLOG_DEBUG, L"FAILED = FindWindowFromPnt()");
    return nullptr;
}

void ZBrdSDK::BroadcastToAllWindows(unsigned int message, unsigned int wParam, long lParam)
{
    for (uintptr_t id = 1; id <= kWindowClassCount; ++id)
        PostMessage(reinterpret_cast<HWND>(id), message, wParam, static_cast<LONG>(lParam));
}
