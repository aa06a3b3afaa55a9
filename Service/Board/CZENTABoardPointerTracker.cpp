// The board's overlapped-board mode and its pointer tracker. The tracker is used by the board's
// data thread, so it is rebuilt there: a rebuild asked for from another thread while the data
// thread runs is left to that thread's next pass.

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"

namespace {

// "%s: Set %s: %d" of the service's message table.

}  // namespace

void CZENTABoard::SendSetOverlappedBoardMode()
{
    const unsigned short board = static_cast<unsigned short>(m_nBoardNumber);
    ServiceSettings().LoadOverlappedBoardMode(board);
    const bool on = ServiceSettings().GetOverlappedBoardMode(board);
    m_bOverlappedBoardMode.store(on);
    AddToPointerMap();
    if (on)
        SendSetArbx3CameraSupportMode(true);
    ZBLOG(ZBLOG_SERVICE, kSetModeMessage, m_strFriendlyPortName.GetString(), L"OverlappedBoardMode", on ? 1 : 0);
}

void CZENTABoard::AddToPointerMap()
{
    if (IsRunning() && !GetStopEvent().IsSet()) {
        m_bPointerMapPending.store(true);
        m_dataThreadWork.Set();
        return;
    }
    RebuildPointerTracker();
}

void CZENTABoard::ApplyPendingPointerMap()
{
    if (m_bPointerMapPending.exchange(false))
        RebuildPointerTracker();
}

void CZENTABoard::RebuildPointerTracker()
{
    m_pPointerTracker.reset();
    if (m_bOverlappedBoardMode.load() && ServiceSettings().GetBoardIsProjected(m_nBoardNumber))
        m_pPointerTracker = std::make_unique<PointerTracker>(static_cast<unsigned short>(m_nBoardNumber));
}
