#include "CTimer.h"

#include <algorithm>
#include <cstring>

#include "IDeviceClock.h"

CTimer::CTimer() : m_nStartTime(DeviceNowMs()) {}

CTimer::CTimer(unsigned char command, const unsigned char* data, int length, int form)
    : m_nState(STATE_WAITING),
      m_nStartTime(DeviceNowMs()),
      m_nCommandID(command),
      m_nLength(std::max(0, std::min(length, kMaxData))),
      m_nPacketFormat(form)
{
    if (data && m_nLength > 0)
        std::memcpy(m_Data, data, m_nLength);
}

int CTimer::CheckTimer()
{
    if (m_nState != STATE_WAITING)
        return m_nState;
    if (m_nResendCount >= kMaxResends) {
        m_nState = STATE_GIVEN_UP;
        return m_nState;
    }
    if (HasTimeElasped(kResendIntervalMs)) {
        ResendMessage();
        return CHECK_RESEND_NOW;
    }
    return CHECK_STILL_WAITING;
}

void CTimer::ResendMessage()
{
    ++m_nResendCount;
    ResetAndStart();
}

void CTimer::ResetAndStart()
{
    m_nStartTime = DeviceNowMs();
}

uint64_t CTimer::GetElaspedTime() const
{
    const uint64_t now = DeviceNowMs();
    return now > m_nStartTime ? now - m_nStartTime : 0;
}

bool CTimer::HasTimeElasped(long ms) const
{
    return ms <= 0 || GetElaspedTime() >= static_cast<uint64_t>(ms);
}
