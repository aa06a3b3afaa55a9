// The registry's share of the board router's tool changes and overlay decisions.

#include "NewTCPHeedraApp.h"
#include "ZBrdSDK.h"

void ZBrdSDK::SendToolZBSDKOnly(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex, bool force,
                                _TOOL_MODE mode, bool automatic)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        if (dynamic_cast<NewTCPHeedraApp*>(app))
            app->SendTool(board, tool, source, midStream, contactIndex, force, mode, automatic);
}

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
