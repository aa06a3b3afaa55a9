#pragma once
// One mouse request, posted to the mouse object and performed by its thread's event loop.

#include <QEvent>

#include "IMouse.h"

class QMyMouseEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::User;  // 1000

    // A button request at a point (absolute) or with no point (relative).
    QMyMouseEvent(IMOUSE_EVENT_TYPE type, IMOUSE_CLICK_TYPE click, int x, int y, bool flag)
        : QEvent(kType), m_eEventType(type), m_eClickType(click), m_bFlag(flag), m_nX(x), m_nY(y)
    {
    }
    // A wheel request.
    QMyMouseEvent(IMOUSE_EVENT_TYPE type, int wheel) : QEvent(kType), m_eEventType(type), m_nWheel(wheel) {}
    // A move: to (x, y), or by (dx, dy).
    QMyMouseEvent(IMOUSE_EVENT_TYPE type, int x, int y) : QEvent(kType), m_eEventType(type), m_nX(x), m_nY(y) {}
    // A button request without a point.
    QMyMouseEvent(IMOUSE_EVENT_TYPE type, IMOUSE_CLICK_TYPE click, bool flag)
        : QEvent(kType), m_eEventType(type), m_eClickType(click), m_bFlag(flag)
    {
    }

    IMOUSE_EVENT_TYPE m_eEventType;
    IMOUSE_CLICK_TYPE m_eClickType = IMOUSE_CLICK_LEFT;
    bool m_bFlag = false;  // carried, not used
    int m_nX = 0;          // x, or dx
    int m_nY = 0;          // y, or dy
    int m_nWheel = 0;
    unsigned long m_ulDelayMs = 0;  // the X server waits this long before a press
};
