#include "CZBSDKContactList.h"

#include <cmath>

namespace {

// Whether a position is a screen coordinate that truncates to an int without overflow.
bool IsScreenCoordinate(float value)
{
    constexpr float limit = 1 << 30;
    return std::isfinite(value) && std::fabs(value) < limit;
}

}  // namespace

int CZBSDKContactList::GetCount() const
{
    return static_cast<int>(m_contacts.size());
}

void CZBSDKContactList::Add(const CZBSDKContact& contact)
{
    m_contacts.push_back(contact);
}

bool CZBSDKContactList::GetAt(int index, CZBSDKContact& contact) const
{
    if (index < 0 || index >= GetCount())
        return false;
    contact = m_contacts[static_cast<size_t>(index)];
    return true;
}

void CZBSDKContactList::Clear()
{
    m_contacts.clear();
}

void CZBSDKContactList::ConvertXYFromScreenToWindow()
{
    for (CZBSDKContact& contact : m_contacts) {
        CZBSDKWnd window;
        ZBSDK_CONTACT_STATE state;
        int pointerId = 0;
        float x = 0;
        float y = 0;
        contact.GetEssentialContactData(window, state, pointerId, x, y);
        if (!IsScreenCoordinate(x) || !IsScreenCoordinate(y))
            continue;
        int windowX = static_cast<int>(x);
        int windowY = static_cast<int>(y);
        window.ScreenToClient(windowX, windowY);
        contact.SetXY(static_cast<float>(windowX), static_cast<float>(windowY));
    }
}
