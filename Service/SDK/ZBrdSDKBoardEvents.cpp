// The registry's fan-out of board events to every registered application.

#include "ZBrdSDK.h"


void ZBrdSDK::OnHardwareChange(unsigned short board)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        app->SendHardwareChange(board);
}

void ZBrdSDK::SendWindowEvent(_ZBSDK_WINDOW_STATE state, CZBSDKWnd window, _ZBSDK_WND_FLAGS flags, int value)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    m_AppList.SendWindowEvent(state, window, flags, value);
}

void ZBrdSDK::OnDisplayChange()
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        app->SendDisplayChange();
}
