#include "FixedWait.h"

#include "WinTime.h"

namespace FixedWait {

namespace {
RecordedWaits* g_recorder = nullptr;
}

void Wait(unsigned long milliseconds)
{
    if (g_recorder)
        g_recorder->m_waits.push_back(milliseconds);
    else
        Sleep(milliseconds);
}

RecordedWaits::RecordedWaits() : m_previous(g_recorder)
{
    g_recorder = this;
}

RecordedWaits::~RecordedWaits()
{
    g_recorder = m_previous;
}

}  // namespace FixedWait
