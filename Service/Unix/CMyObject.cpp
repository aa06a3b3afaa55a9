#include "CMyObject.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimerEvent>

#include "WinTime.h"

CMyObject::CMyObject(HWND window, TIMERPROC callback) : m_window(window), m_callback(callback)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

int CMyObject::FindLive(unsigned int id) const
{
    for (unsigned int slot = 0; slot < m_nextSlot; ++slot)
        if (m_slots[slot].id == id)
            return static_cast<int>(slot);
    return -1;
}

unsigned int CMyObject::StartTimer(unsigned int id, unsigned int milliseconds, bool reuseId)
{
    const int live = reuseId && id != 0 ? FindLive(id) : -1;
    if (live >= 0) {
        Schedule(live, static_cast<int>(milliseconds));
        return id;
    }
    if (m_nextSlot >= kTimerSlotsPerWindow || id == 0)
        return 0;
    const int slot = static_cast<int>(m_nextSlot++);
    m_slots[slot].id = id;
    Schedule(slot, static_cast<int>(milliseconds));
    return id;
}

bool CMyObject::StopTimer(unsigned int id)
{
    const int live = id != 0 ? FindLive(id) : -1;
    if (live < 0)
        return false;
    m_slots[live].id = 0;
    Schedule(live, -1);
    return true;
}

void CMyObject::Schedule(int slot, int milliseconds)
{
    auto apply = [this, slot, milliseconds] {
        if (milliseconds < 0)
            m_slots[slot].timer.stop();
        else
            m_slots[slot].timer.start(milliseconds, this);
    };
    if (QThread::currentThread() == thread())
        apply();
    else
        QMetaObject::invokeMethod(this, apply, Qt::QueuedConnection);
}

void CMyObject::timerEvent(QTimerEvent* event)
{
    for (unsigned int slot = 0; slot < kTimerSlotsPerWindow; ++slot) {
        if (m_slots[slot].timer.timerId() == event->timerId()) {
            const unsigned int id = m_slots[slot].id.load();
            if (m_callback && id != 0)
                m_callback(m_window, WM_TIMER, id, GetTickCount());
            return;
        }
    }
}
