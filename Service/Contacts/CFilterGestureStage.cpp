#include "CFilterGestureStage.h"

#include <vector>

bool CFilterGestureStage::FilterEvent(_GESTURE_EVENT& event, bool end)
{
    if (!m_pNext)
        return false;
    std::vector<CContactPoint>& out = m_out;
    out.clear();
    FilterPt(event.ptContact, out);
    if (!out.empty())
        event.ptContact = ContactPointAt(event.ptContact, out.front().X(), out.front().Y());
    if (end) {
        out.clear();
        EndFilter(out);
    }
    return true;
}

int CFilterGestureStage::GestureBegin(_GESTURE_EVENT& event)
{
    return FilterEvent(event, false) ? m_pNext->GestureBegin(event) : 0;
}

int CFilterGestureStage::GestureMove(_GESTURE_EVENT& event)
{
    return FilterEvent(event, false) ? m_pNext->GestureMove(event) : 0;
}

int CFilterGestureStage::GestureEnd(_GESTURE_EVENT& event)
{
    return FilterEvent(event, true) ? m_pNext->GestureEnd(event) : 0;
}
