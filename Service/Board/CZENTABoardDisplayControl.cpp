// The board's link to a flat-panel display: its control window and plasma detection.

#include "CGlobals.h"
#include "CLegacyPostQueue.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"
#include "ServiceMessages.h"
#include "WindowMessages.h"

namespace {
constexpr unsigned int kDisplayOn = 20;
constexpr unsigned int kDisplayOff = 21;
}  // namespace

void CZENTABoard::OnDisplaySleep(bool on)
{
    // The display tool bar is told first when its last known power state differs.
    if (GetQBarPowerState() != on)
        SendSetQBarPowerState(on ? 1 : 0);
    PostDisplayCommand(on ? kDisplayOn : kDisplayOff, 0);
}

void CZENTABoard::PostDisplayCommand(unsigned int command, long value)
{
    // Reaching the control program is a round trip to it (its port, then a connection): the
    // main thread makes it, so that a contact's wake-up never waits for it on the data thread.
    // Without the program the command goes nowhere.
    CLegacyPostQueue::Instance().PostWindowMessage(FindWindowClassID(L"ZENTA_PLASMA_CONTROL_CLASS"),
                                                   m_uPlasmaControlMsg, command, value);
}

void CZENTABoard::ChangePlasmaStatus(bool plasma)
{
    if (plasma != m_bPlasma) {
        m_bPlasma = plasma;
        if (plasma)
            ZBLOG(ZBLOG_SERVICE, IDS_FLAT_PANEL_DETECTED, m_strFriendlyPortName.GetString());
    }
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (settings.GetBoardIsPlasma(m_nBoardNumber) == m_bPlasma)
        return;
    settings.SetBoardIsPlasma(m_nBoardNumber, m_bPlasma);
    settings.SaveBoardIsPlasma(m_nBoardNumber);
    if (m_bPlasma) {
        settings.SetBoardIsProjected(m_nBoardNumber, true);
        settings.SaveBoardIsProjected(m_nBoardNumber);
    }
    theApp_G.m_oldWndSDK.OnHardwareChange(static_cast<unsigned short>(m_nBoardNumber));
}
