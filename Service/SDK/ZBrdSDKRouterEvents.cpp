// The registry's share of the board router's overlay decisions.

#include "NewTCPHeedraApp.h"
#include "ZBrdSDK.h"

void ZBrdSDK::SendBringUpAcetateOnTiles(int board, CShouldAcetateComeUpList& decisions)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ZBHeedraApp* marker = m_AppList.GetMarkerApp();
    if (!marker)
        return;
    for (const _SHOULD_ACETATE_COME_UP& decision : decisions.Decisions())
        if (decision.action != ACETATE_STAYS_DOWN)
            marker->SendBringUpAcetate(decision.action == ACETATE_COMES_UP, board, decision.tile);
}
