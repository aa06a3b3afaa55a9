// The board's side of multi-point contacts: the lists of the protocol-2 reports go to the board's
// multi-point handler, which the board owns.

#include <cstdio>

#include "CContactPoint.h"
#include "CMultiPointContactHandler.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"

namespace {

// Without a list for this long, the live contacts are sent again while the spike filter holds
// points back.
constexpr unsigned long kResendGapMs = 500;

}  // namespace

std::shared_ptr<CMultiPointContactHandler> CZENTABoard::MakeMultiPointHandler()
{
    return std::make_shared<CMultiPointContactHandler>(m_nBoardNumber, *this);
}

void CZENTABoard::OnXYMessageList(std::vector<CContactPoint>& contacts,
                                  std::vector<std::vector<std::pair<double, double>>>* cameraData)
{
    if (ServiceLogLevelPasses(ZBLOG_CONTACTS)) {
        CAtlString points;
        for (const CContactPoint& point : contacts) {
            char text[64];
            std::snprintf(text, sizeof text, " %d (%g, %g)", point.Id(), double(point.X()), double(point.Y()));
            points += text;
        }
        ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  XY LIST IN - %d contact(s):%s", m_strFriendlyPortName.GetString(),
                   int(contacts.size()), points.GetString());
    }
    const auto settings = PointerSettings();
    if (settings->swapAxis || settings->swapHorizontal || settings->swapVertical) {
        for (CContactPoint& point : contacts) {
            float x = point.X();
            float y = point.Y();
            ChangeBoardAxis(x, y);
            point.SetPoint(x, y);
            ZBDEBUGLOG(ZBLOG_CONTACTS, L"%s:  DATA IN (X,Y,CID) - (%.1f, %.1f, %d).", PortNameForLog(), double(x),
                       double(y), point.Id());
        }
    }
    m_pMultiPointHandler->HandleContacts(contacts, cameraData);
    WakeDisplayForContact();
}

bool CZENTABoard::EndMultiPointContact(int contactIndex, unsigned long virtualTool)
{
    return m_pMultiPointHandler->EndContact(contactIndex, VirtualToolToSDKTool(virtualTool));
}

void CZENTABoard::CheckMultiPointSpikeFilter()
{
    if (m_pMultiPointHandler->ResendsWhileSpikeFiltered())
        m_pMultiPointHandler->ResendAllContacts(kResendGapMs);
}

void CZENTABoard::ReloadMultiPointSettings()
{
    m_pMultiPointHandler->ReloadFilterSettings();
}

void CZENTABoard::EndMultiPointContacts()
{
    m_pMultiPointHandler->EndAllContacts();
}

void CZENTABoard::StopMultiPointGestures()
{
    m_pMultiPointHandler->StopGestureRecognition();
}
