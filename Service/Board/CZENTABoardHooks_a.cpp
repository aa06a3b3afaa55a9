// The board's side of the protocol-2 contact reports, as far as logging them.

#include <cstdio>

#include "CContactPoint.h"
#include "CZENTABoard.h"
#include "IDeviceClock.h"
#include "ServiceLog.h"

void CZENTABoard::OnContactDown()
{
    m_nContactStartTick = TickCountMS();
    m_nContactPoints = 0;
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  Contact Down.", m_strFriendlyPortName.GetString());
}

void CZENTABoard::OnContactUp()
{
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  Contact Up - %u ms, %d points.", m_strFriendlyPortName.GetString(),
               TickCountMS() - m_nContactStartTick, m_nContactPoints);
}

void CZENTABoard::OnXYMessage(unsigned int pointer, long x, long y, long)
{
    ++m_nContactPoints;
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  XY DATA IN (X,Y) - (%d, %d), pointer %u.", m_strFriendlyPortName.GetString(),
               int(x), int(y), pointer);
}

void CZENTABoard::OnXYMessageList(std::vector<CContactPoint>& contacts,
                                  std::vector<std::vector<std::pair<double, double>>>*)
{
    CAtlString points;
    for (const CContactPoint& point : contacts) {
        char text[64];
        std::snprintf(text, sizeof text, " %d (%g, %g)", point.Id(), double(point.X()), double(point.Y()));
        points += text;
    }
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  XY LIST IN - %d contact(s):%s", m_strFriendlyPortName.GetString(),
               int(contacts.size()), points.GetString());
}

void CZENTABoard::OnXYHover(long x, long y, short, bool)
{
    ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  HOVER DATA IN (X,Y) - (%d, %d).", m_strFriendlyPortName.GetString(), int(x),
               int(y));
}
