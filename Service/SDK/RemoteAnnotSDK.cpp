#include "RemoteAnnotSDK.h"

CZBSDKWnd RemoteAnnotSDK::GetContactWindowHandle() const
{
    return m_ContactWnd;
}

bool RemoteAnnotSDK::IsContactWindowLocated() const
{
    return !m_ContactWnd.IsEmpty();
}
