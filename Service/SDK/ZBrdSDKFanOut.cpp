// The registry's fan-out of tools, buttons and service events to the applications that want them.
#include <utility>

#include "CBoardRouter.h"
#include "CBoardZBSDKServer.h"
#include "CBoardToolsLauncher.h"
#include "CGlobals.h"
#include "CMouseHandler.h"
#include "CServiceSettings.h"
#include "CZENTABoard.h"
#include "Brd50HeedraApp.h"
#include "NewTCPHeedraApp.h"
#include "ScreenSaver.h"
#include "ServiceLog.h"
#include "ZBrdSDK.h"

namespace {
// Button actions the service performs itself (its own numbering).
enum ButtonAction : unsigned short {
    kActionRightClick = 5,
    kActionFloatingMouse = 7,
    kActionKeyboard = 8,
    kActionMiddleClick = 9,
    kActionLessonEditor = 10,
    kActionFloatingToolbar = 11,
    kActionScreenCapture = 12,
};
constexpr int kFanOutToolEraser = 1;
constexpr int kFanOutToolOtherEraser = 15;

// The eraser's size is read from the boards: their lock goes outside the registry lock.
CSCriticalSection* BoardLockFor(int tool)
{
    return tool == kFanOutToolEraser ? &theApp_G.m_boardRouter.GetBoardObjectCS() : nullptr;
}

// Whether the application takes the events of a board with this projection.
bool Interested(ZBHeedraApp* app, bool projected)
{
    return projected ? app->ProjectedHeedra() : app->NonProjHeedra();
}

// The board's number and whether it counts as projected (no board does).
std::pair<int, bool> BoardProjection(CZENTABoard* board)
{
    const int number = board ? board->GetBoardNumber() : 0;
    return {number, number == 0 || ServiceSettings().GetBoardIsProjected(number)};
}

// Performs a mouse or program action; false for any other action.
bool PerformButtonAction(unsigned short action)
{
    CBoardToolsLauncher& launcher = theApp_G.m_toolsLauncher;
    CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
    switch (action) {
    case kActionRightClick:
    case kActionFloatingMouse:
    case kActionMiddleClick:
        if (mouse)
            mouse->SetNextMouseClick(action == kActionRightClick    ? ZENTABoardPrivate::RIGHT_MOUSE_CLICK
                                     : action == kActionMiddleClick ? ZENTABoardPrivate::MIDDLE_MOUSE_CLICK
                                                              : ZENTABoardPrivate::FLOAT_MOUSE_CLICK);
        return true;
    case kActionKeyboard:
        launcher.StartKeyboard(CAtlString(), false);
        return true;
    case kActionLessonEditor:
        launcher.StartQuillon(1, false, CAtlString());
        return true;
    case kActionFloatingToolbar:
        launcher.StartHoverdeck(CAtlString(), CAtlString(), false);
        return true;
    case kActionScreenCapture:
        launcher.StartSnapshot(false, nullptr);
        return true;
    default:
        return false;
    }
}
}  // namespace

void ZBrdSDK::SendTool(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex, bool force,
                       _TOOL_MODE mode, bool automatic)
{
    const auto [number, projected] = BoardProjection(board);
    ZBDEBUGLOG(ZBLOG_SDK, L"SendToolToSDKApps<BoardID:%d, Proj:%d, Tool:%d>", number, board && projected ? 1 : 0, tool);
    CCriticalSectionProtectScope boards(BoardLockFor(tool));
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        if (Interested(app, projected))
            app->SendTool(board, tool, source, midStream, contactIndex, force, mode, automatic);
}

void ZBrdSDK::SendToolWndSDKOnly(CZENTABoard* board, int tool)
{
    const auto [number, projected] = BoardProjection(board);
    ZBDEBUGLOG(ZBLOG_SDK, L"SendToolToWndSDKApps<BoardID:%d, Proj:%d, Tool:%d>", number, board && projected ? 1 : 0,
               tool);
    // The window applications' tool message carries no eraser size: no board lock is needed.
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        if (Interested(app, projected) && dynamic_cast<Brd50HeedraApp*>(app))
            app->SendTool(board, tool, 0, false, 0, true, TM_UNKNOWN, false);
}

void ZBrdSDK::SendToolZBSDKOnly(CZENTABoard* board, int tool, int source, bool midStream, int contactIndex,
                                bool force, _TOOL_MODE mode, bool automatic)
{
    const auto [number, projected] = BoardProjection(board);
    if (board)
        ZBDEBUGLOG(ZBLOG_SDK, L"SendToolToZBSDKApps<BoardID:%d, Proj:%d, Tool:%d>", number, projected ? 1 : 0, tool);
    CCriticalSectionProtectScope boards(BoardLockFor(tool));
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        if (Interested(app, projected) && dynamic_cast<NewTCPHeedraApp*>(app))
            app->SendTool(board, tool, source, midStream, contactIndex, force, mode, automatic);
}

void ZBrdSDK::SendButtonZBSDKOnly(unsigned short board, bool projected, unsigned short button,
                                  unsigned short action)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        if (Interested(app, projected) && dynamic_cast<NewTCPHeedraApp*>(app))
            app->SendButton(board, projected, button, action);
}

void ZBrdSDK::HandleButtonPressed(CZENTABoard* board, unsigned short button)
{
    if (!board || button == 0)
        return;
    const int number = board->GetBoardNumber();
    const bool projected = ServiceSettings().GetBoardIsProjected(number);
    const auto action = static_cast<unsigned short>(ServiceSettings().GetBoardButtonAction(number, button - 1, projected));
    StampMouseActivity();
    theApp_G.m_boardRouter.MakeBoardCurrent(board);
    {
        CCriticalSectionProtectScope lock(&m_csAppData);
        if (ZBHeedraApp* orient = m_pOrientApp.load()) {
            orient->SendButton(static_cast<unsigned short>(number), projected, button, action);
            return;
        }
    }
    // Programs start and the mouse is armed without the registry lock: a program's start waits.
    const bool performed = PerformButtonAction(action);
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        if (Interested(app, projected) && (!performed || dynamic_cast<NewTCPHeedraApp*>(app)))
            app->SendButton(static_cast<unsigned short>(number), projected, button, action);
}

unsigned short ZBrdSDK::GetEraserSize(CZENTABoard* board)
{
    CServiceSettings& settings = ServiceSettings();
    CBoardRouter& router = theApp_G.m_boardRouter;
    unsigned short width = 0;
    unsigned short height = 0;
    router.GetDisplayResolution(&width, &height, nullptr, nullptr);
    if (!board)
        board = router.FindCurrentBoard();
    const int number = board ? board->GetBoardNumber() : 1;
    const int sizeClass = board ? board->GetBoardSize() : 0;
    const int tool = board ? board->GetCurrentTool() : 0;
    if (tool == kFanOutToolOtherEraser)
        return settings.GetBoardToolWidth(number, kFanOutToolOtherEraser);
    int size = static_cast<int>(settings.GetBoardEraserSize(number));
    if (settings.GetBoardEraserAutoSize(number))
        size = sizeClass == 1 ? 2 : sizeClass == 3 ? 0 : 1;
    switch (size) {
    case 0:
        return static_cast<unsigned short>(width / 19);
    case 2:
        return static_cast<unsigned short>(width / 11);
    case 3:
        return static_cast<unsigned short>(settings.GetBoardOtherEraserSize(number));
    default:
        return static_cast<unsigned short>(width / 15);
    }
}

void ZBrdSDK::SendQBarButtonEvent(int button)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        app->SendQBarButtonEvent(button);
}

void ZBrdSDK::SendDeviceCapability(int board, ZBSDK_BOARD_CAPABILITIES capability, int value)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    for (ZBHeedraApp* app = m_AppList.First(); app; app = app->Next())
        app->SendDeviceCapability(board, capability, value);
}

void ZBrdSDK::SendBringUpAcetate(bool up, int board, int tile)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    if (ZBHeedraApp* marker = m_AppList.GetMarkerApp())
        marker->SendBringUpAcetate(up, board, tile);
}

namespace {
// Every socket client's application (the registry lock held).
template <class Send>
void ForEachSocketApp(ZBHeedraAppList& list, Send send)
{
    if (!theApp_G.m_pZBSDKServer)
        return;
    for (ZBHeedraApp* app = list.First(); app; app = app->Next())
        if (auto* client = dynamic_cast<NewTCPHeedraApp*>(app))
            send(*client, *theApp_G.m_pZBSDKServer);
}
}  // namespace

void ZBrdSDK::SendVolume(int board, ZBSDK_VOLUME_DEVICE device, float level)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ForEachSocketApp(m_AppList, [&](NewTCPHeedraApp& app, CBoardZBSDKServer&) { app.SendVolume(board, device, level); });
}

void ZBrdSDK::SendMute(int board, ZBSDK_MUTE_DEVICE device, bool muted)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ForEachSocketApp(m_AppList, [&](NewTCPHeedraApp& app, CBoardZBSDKServer&) { app.SendMute(board, device, muted); });
}

void ZBrdSDK::SendProximityStateChange(int board, ZBSDK_PROXIMITY_STATE state)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ForEachSocketApp(m_AppList, [&](NewTCPHeedraApp& app, CBoardZBSDKServer& server) {
        if (app.GetProximityData())
            server.SendProximityStateChange(app.GetID(), board, state);
    });
}

void ZBrdSDK::SendKavioTrackingData(int board, unsigned char d1, unsigned char d2, unsigned char d3)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ForEachSocketApp(m_AppList, [&](NewTCPHeedraApp& app, CBoardZBSDKServer& server) {
        if (app.GetTrackerModeData())
            server.SendKavioTrackingData(app.GetID(), board, d1, d2, d3);
    });
}

void ZBrdSDK::SendKavioCameraPositions(int board, float p1, float p2, float p3, float p4)
{
    CCriticalSectionProtectScope lock(&m_csAppData);
    ForEachSocketApp(m_AppList, [&](NewTCPHeedraApp& app, CBoardZBSDKServer& server) {
        if (app.GetTrackerModeData())
            server.SendKavioCameraPositions(app.GetID(), board, p1, p2, p3, p4);
    });
}
