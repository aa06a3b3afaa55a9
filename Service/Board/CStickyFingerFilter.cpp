#include "CStickyFingerFilter.h"

#include <cmath>

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ServiceLog.h"

CStickyFingerFilter::CStickyFingerFilter(CZENTABoard* board) : m_pBoard(board)
{
    if (!board)
        return;
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    const int number = board->GetBoardNumber();
    SetFilterEnable(settings.GetDragAssistEnable(number));
    SetDelayTime(settings.GetDragAssistDelayTime(number));
    SetMinimalDragRadius(settings.GetDragAssistMinGap(number));
    SetMaximalDragRadius(settings.GetDragAssistMaxGap(number));
}

int CStickyFingerFilter::DistanceBetweenPoints(long x1, long y1, long x2, long y2)
{
    if (x1 == -1 || x2 == -1)
        return -1;
    return static_cast<int>(std::hypot(static_cast<double>(x1 - x2), static_cast<double>(y1 - y2)));
}

bool CStickyFingerFilter::HoldContactUp(bool pendingLostContact, unsigned short slot0, unsigned short slot2)
{
    if (!m_pBoard) {
        ZBDEBUGLOG(ZBLOG_DEBUG, L"m_pZENTABoard contains NULL pointer");
        return false;
    }
    if (m_bArmed && m_bEnabled.load() && m_pBoard->GetTool() == 0) {
        m_held = {pendingLostContact, slot0, slot2};
        m_deadline = DeviceClockSeam::Current().NowMs() + static_cast<uint64_t>(std::max(0, m_nDelayTime.load()));
        m_upHeld = true;
        return true;
    }
    m_pBoard->HandleLostContact(0);
    m_upHeld = false;
    ResetContactDownCounter();
    return true;
}

void CStickyFingerFilter::PlayContactUp()
{
    if (m_pBoard) {
        const HeldUp current = m_pBoard->ExchangeHeldUp(m_held);
        m_pBoard->HandleLostContact(0);
        m_pBoard->ExchangeHeldUp(current);
    }
    m_upHeld = false;
    m_bArmed = false;
    ResetContactDownCounter();
}

void CStickyFingerFilter::OnDeadline(uint64_t now)
{
    if (m_upHeld && now >= m_deadline)
        PlayContactUp();
}

void CStickyFingerFilter::OnXYMessage(unsigned int, long x, long y, long)
{
    if (m_nContactDownCounter == 2) {
        // A second tap near the first one stays a double tap.
        if (m_upHeld && DistanceBetweenPoints(x, y, m_downX, m_downY) < m_nMinGap.load()) {
            PlayContactUp();
            m_downX = -1;
            m_downY = -1;
        }
        ResetContactDownCounter();
    } else if (m_nContactDownCounter == 1) {
        m_downX = x;
        m_downY = y;
        if (DistanceBetweenPoints(x, y, m_lastX, m_lastY) >= m_nMinGap.load())
            m_bArmed = true;
    }
    if (m_upHeld) {
        if (DistanceBetweenPoints(x, y, m_lastX, m_lastY) < m_nMaxGap.load())
            m_upHeld = false;  // the held contact goes on
        else
            PlayContactUp();
    }
    m_lastX = x;
    m_lastY = y;
}
