// The tools an application is sent when it registers a process, a window or the marker.
#include "CBoardRouter.h"
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"
#include "NewTCPHeedraApp.h"

namespace {
constexpr int kToolsMarkerWindow = 2;

// The board's current tool with its source and contact, forced.
void SendCurrentTool(NewTCPHeedraApp* app, CZENTABoard* board, unsigned short tool)
{
    const CZENTABoard::ToolReplay replay = board ? board->GetToolReplay() : CZENTABoard::ToolReplay();
    app->SendTool(board, tool, replay.source, false, replay.lastContactIndex, true, TM_UNKNOWN, false);
}
}  // namespace

void CBoardZBSDKServer::SendToolsForBoardToApp(CZENTABoard* board, NewTCPHeedraApp* app)
{
    if (!board || !app)
        return;
    const CZENTABoard::ToolReplay replay = board->GetToolReplay();
    for (const CZENTABoard::ContactToolRecord& contact : replay.contacts)
        if (contact.contactIndex != replay.lastContactIndex)
            app->SendTool(board, static_cast<int>(contact.tool), contact.source, false, contact.contactIndex, true,
                          contact.mode, false);
    app->SendTool(board, board->GetCurrentTool(), replay.source, false, replay.lastContactIndex, true, replay.mode,
                  false);
}

// Callers hold the board-object lock, then the registry lock (the router's order).
void CBoardZBSDKServer::SendInitialTools(NewTCPHeedraApp* app, int type, CZBSDKWnd window, bool windowRegistration)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    CBoardRouter& router = theApp_G.m_boardRouter;
    app->SendTool(nullptr, static_cast<int>(settings.GetFTCurrentTool()), 0, false, 0, true, TM_UNKNOWN, false);
    CCriticalSectionProtectScope boards(&router.GetBoardObjectCS());
    CZENTABoard* current = router.FindCurrentBoard();
    if (!current)
        return;
    if (type == kToolsMarkerWindow) {
        if (!windowRegistration || !window.IsEmpty())
            SendCurrentTool(app, router.GetToolBoard(), router.GetTool());
        return;
    }
    if (!windowRegistration) {
        SendCurrentTool(app, current, current->GetCurrentTool());
        return;
    }
    SendToolsForBoardToApp(current, app);
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
        if (object && object != current && settings.GetBoardStatus(board) == 0)
            SendToolsForBoardToApp(object, app);
    }
}
