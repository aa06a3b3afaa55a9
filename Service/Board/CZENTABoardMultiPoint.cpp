// The board's side of the multi-contact lists of the protocol-2 reports, as far as logging them.

#include <cstdio>

#include "CContactPoint.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"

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
