#include "ZBrdSDK.h"

#include "ServiceLog.h"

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
