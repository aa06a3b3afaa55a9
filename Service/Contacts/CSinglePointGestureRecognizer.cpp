#include "CSinglePointGestureRecognizer.h"

#include <cmath>

#include "CGlobals.h"
#include "CZBSDKContactList.h"
#include "IDeviceClock.h"

int CSinglePointGestureRecognizer::CheckForGestures(CZBSDKContactList& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CZBSDKContact contact;
        list.GetAt(i, contact);
        CZBSDKWnd window;
        ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_NONE;
        unsigned long time = 0;
        int id = 0;
        float x, y, m1, m2, width, height, m5, m6, m7, m8;
        contact.GetContactData(window, state, time, id, x, y, m1, m2, width, height, m5, m6, m7, m8);
        if (m_nTrackedContact == -1 && state == ZBSDK_CONTACT_DOWN)
            m_nTrackedContact = id;
        if (id != m_nTrackedContact)
            continue;
        _GESTURE_EVENT event;
        event.ptContact = CContactPoint(time, id, x, y, m1, m2, width, height, m5, m6, m7, m8);
        event.eType = GEST_POINT;
        if (state == ZBSDK_CONTACT_DOWN) {
            GestureBegin(event);
        } else if (state == ZBSDK_CONTACT_MOVE) {
            GestureMove(event);
        } else if (state == ZBSDK_CONTACT_UP) {
            m_nTrackedContact = -1;
            GestureEnd(event);
        }
        return 0;
    }
    return 0;
}

int CSinglePointGestureRecognizer::GestureBegin(_GESTURE_EVENT& event)
{
    m_bHoldActive = theApp_G.m_serviceSettings.GetTouchHold() != 0 && event.eType == GEST_POINT;
    if (m_bHoldActive) {
        m_ptStart = CFPoint(event.ptContact.X(), event.ptContact.Y());
        m_nStartTime = TickCountMS();
        m_bHoldFired = false;
        m_bStill = true;
    }
    return m_pNext ? m_pNext->GestureBegin(event) : 0;
}

void CSinglePointGestureRecognizer::CheckHold(_GESTURE_EVENT& event)
{
    if (!m_bHoldActive || m_bHoldFired || !m_bStill)
        return;
    if (uint32_t(TickCountMS() - m_nStartTime) >= kHoldMs) {
        m_bHoldFired = true;
        if (!m_pNext)
            return;
        m_pNext->GestureEnd(event);
        event.eType = GEST_TWOFINGERTAP;
        m_pNext->GestureBegin(event);
        m_pNext->GestureEnd(event);
        return;
    }
    if (std::fabs(event.ptContact.X() - m_ptStart.x) > kHoldTolerance ||
        std::fabs(event.ptContact.Y() - m_ptStart.y) > kHoldTolerance)
        m_bStill = false;
}

int CSinglePointGestureRecognizer::GestureMove(_GESTURE_EVENT& event)
{
    CheckHold(event);
    if (!PassOn())
        return 1;
    return m_pNext ? m_pNext->GestureMove(event) : 0;
}

int CSinglePointGestureRecognizer::GestureEnd(_GESTURE_EVENT& event)
{
    CheckHold(event);
    if (!PassOn())
        return 1;
    return m_pNext ? m_pNext->GestureEnd(event) : 0;
}
