// The router's current board and tools: which board is current, the tool change and its pointer
// type, the newest pen-tray tool, and the drag-assist settings of a running board.

#include "CBoardRouter.h"

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "IMouse.h"
#include "IZBConnection.h"
#include "RemoteBoard.h"
#include "ScreenSaver.h"
#include "ServiceLog.h"

using namespace ZENTABoardPrivate;

namespace {

bool IsProjected(CZENTABoard* board)
{
    return ServiceSettings().GetBoardIsProjected(board->GetBoardNumber());
}

// A pen display or a slate reports pen positions; so does a board that hovers.
bool IsPenBoard(CZENTABoard* board)
{
    if (!board)
        return false;
    if (IZBConnection* port = board->GetPort()) {
        const ZB_PRODUCT_FAMILY family = port->GetProductFamily();
        if (family == ZB_FAMILY_PEN_DISPLAY || family == ZB_FAMILY_PEN_DISPLAY_SECOND || family == ZB_FAMILY_SLATE)
            return true;
    }
    return ServiceSettings().GetBoardIsDoHover(board->GetBoardNumber()) == 1;
}

// The injector's tool of a router tool; false for a tool that leaves the injector's tool alone.
bool InjectorToolOf(unsigned short tool, int* injectorTool)
{
    static const int kInjectorTools[] = {0, 5, 1, 3, 2, 4};
    if (tool >= sizeof(kInjectorTools) / sizeof(kInjectorTools[0]))
        return false;
    *injectorTool = kInjectorTools[tool];
    return true;
}

// Setting ids of drag assist.
enum DragAssistSetting { kDragAssistEnable = 46, kDragAssistDelay = 47, kDragAssistMaxGap = 48, kDragAssistMinGap = 49 };

}  // namespace

// --- current board -------------------------------------------------------------------------------

void CBoardRouter::MakeBoardCurrent(CZENTABoard* board)
{
    // The usual down: its board is current already, and the router's lock is not taken.
    if (!board || board == m_pCurrentBoard.load(std::memory_order_relaxed))
        return;
    {
        CCriticalSectionProtectScope lock(&m_csBoardObjects);
        if (board == m_pCurrentBoard)
            return;
        CServiceSettings& settings = ServiceSettings();
        const int number = board->GetBoardNumber();
        if (number < 1 || number > settings.GetBoardCount() || settings.GetBoardCZENTABoardPtr(number) != board)
            return;
        m_pCurrentBoard = board;
    }
    // The legacy window applications hear of the new board's tool (GetProjTool for a projected one).
    const unsigned short tool = board->GetTool();
    theApp_G.m_oldWndSDK.SendToolWndSDKOnly(board, IsProjected(board) ? board->GetCurrentTool() : tool);
    SetPointerType(board, tool);
}

unsigned short CBoardRouter::GetProjTool()
{
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CZENTABoard* current = m_pCurrentBoard;
    if (!current || !IsProjected(current))
        return 0;
    return current->GetCurrentTool();
}

void CBoardRouter::SetPointerType(CZENTABoard* board, unsigned short tool)
{
    CMouseHandler* mouse = theApp_G.m_mouseHandler.get();
    if (!mouse)
        return;
    NEXTMOUSECLICK behaviour = PEN_MOUSE_CLICK;
    if (tool == 0)
        behaviour = IsPenBoard(board) ? PEN_MOUSE_CLICK : FINGER_MOUSE_CLICK;
    else if (tool == 1)
        behaviour = ERASER_MOUSE_CLICK;
    mouse->SetContactBehaviour(behaviour);
    int injectorTool = 0;
    if (!InjectorToolOf(tool, &injectorTool))
        return;
    IMouse* injector = mouse->GetIMouse();
    if (!injector)
        injector = theApp_G.m_hal.m_pMouse;
    if (injector)
        injector->ToolChange(static_cast<IMOUSE_TOOL_TYPE>(injectorTool));
}

// --- tools ---------------------------------------------------------------------------------------

unsigned short CBoardRouter::GetNewestTool(unsigned long since, bool projected)
{
    unsigned short tool = 0;
    unsigned long time = since;
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    CServiceSettings& settings = ServiceSettings();
    for (int board = 1; board <= settings.GetBoardCount(); ++board) {
        CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
        if (object && settings.GetBoardIsProjected(board) == projected)
            object->HasNewerTool(&tool, &time);
    }
    return time == since ? 0 : tool;
}

void CBoardRouter::HandleToolChange(CZENTABoard* board, unsigned short tool, unsigned short sdkTool, int source,
                                    bool midStream, int contactIndex, bool forceSend, _TOOL_MODE mode, bool automatic)
{
    CServiceSettings& settings = ServiceSettings();
    bool recorded = false;
    {
        CCriticalSectionProtectScope lock(&m_csBoardObjects);
        // A change from no board in particular counts only while no local board is on line.
        bool haveLocalBoard = false;
        for (int n = 1; !board && !haveLocalBoard && n <= settings.GetBoardCount(); ++n) {
            CZENTABoard* object = settings.GetBoardCZENTABoardPtr(n);
            haveLocalBoard = object && !IsRemoteBoard(n);
        }
        if (board || !haveLocalBoard) {
            CCriticalSectionProtectScope toolLock(&m_csTool);
            m_nCurrentTool = tool;
            m_pToolBoard = board;
            recorded = true;
        }
    }
    if (recorded && tool != 0)
        OverlayOnToolChange(board, tool);
    StampMouseActivity();
    ZBDEBUGLOG(ZBLOG_DEBUG, L"POST TOOL CHANGE: %d, board %d", static_cast<int>(tool),
               board ? board->GetBoardNumber() : 0);
    if (tool != 0 && source != 1)
        if (CMouseHandler* mouse = theApp_G.m_mouseHandler.get())
            mouse->SetNextMouseClick(NEXT_CLICK_NOT_SET);
    // A non-projected board that is not current reaches only the socket-SDK applications.
    if (!board || board == m_pCurrentBoard.load() || IsProjected(board))
        SdkRegistry().SendTool(board, sdkTool, source, midStream, contactIndex, forceSend, mode, automatic);
    else
        SdkRegistry().SendToolZBSDKOnly(board, sdkTool, source, midStream, contactIndex, forceSend, mode, automatic);
    if (settings.GetBoardToolsLinked()) {
        // Under the lock, so that no linked board is destroyed while its tool is sent.
        CCriticalSectionProtectScope lock(&m_csBoardObjects);
        for (int n = 1; n <= settings.GetBoardCount(); ++n) {
            CZENTABoard* other = settings.GetBoardCZENTABoardPtr(n);
            if (other && other != board && settings.GetBoardStatus(n) == BOARD_STATUS_OPEN)
                SdkRegistry().SendTool(other, sdkTool, source, midStream, contactIndex, forceSend, mode, automatic);
        }
    }
    SetPointerType(board, tool);
}

void CBoardRouter::UpdateCurrentTool()
{
    CZENTABoard* current = nullptr;
    {
        CCriticalSectionProtectScope lock(&m_csBoardObjects);
        current = m_pCurrentBoard;
    }
    const int tool = current ? GetTool() : static_cast<int>(ServiceSettings().GetFTCurrentTool());
    SdkRegistry().SendTool(current, tool, 0, false, 0, true, TM_UNKNOWN, false);
}

void CBoardRouter::SetLastFTToolChangeOnBoard(int board)
{
    CCriticalSectionProtectScope lock(&m_csTool);
    m_nLastFTBoard = board;
}

int CBoardRouter::GetLastFTToolChangeOnBoard()
{
    CCriticalSectionProtectScope lock(&m_csTool);
    return m_nLastFTBoard;
}

// --- drag assist -----------------------------------------------------------------------------------

bool CBoardRouter::HandleDragAssistSettingChange(int board, int settingId, bool reloadFromStore)
{
    if (settingId < kDragAssistEnable || settingId > kDragAssistMinGap)
        return false;
    CServiceSettings& settings = ServiceSettings();
    // The filter's setters are atomics: the lock only keeps the board object alive meanwhile.
    CCriticalSectionProtectScope lock(&m_csBoardObjects);
    if (board < 1 || board > settings.GetBoardCount())
        return true;
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    if (!object)
        return true;
    CStickyFingerFilter* filter = object->GetStickyFingerFilter();
    switch (settingId) {
    case kDragAssistEnable:
        if (reloadFromStore)
            settings.LoadDragAssistEnable(board);
        filter->SetFilterEnable(settings.GetDragAssistEnable(board));
        // The enable brings the delay with it.
        [[fallthrough]];
    case kDragAssistDelay:
        if (reloadFromStore)
            settings.LoadDragAssistDelayTime(board);
        filter->SetDelayTime(settings.GetDragAssistDelayTime(board));
        break;
    case kDragAssistMaxGap:
        if (reloadFromStore)
            settings.LoadDragAssistMaxGap(board);
        filter->SetMaximalDragRadius(settings.GetDragAssistMaxGap(board));
        break;
    case kDragAssistMinGap:
        if (reloadFromStore)
            settings.LoadDragAssistMinGap(board);
        filter->SetMinimalDragRadius(settings.GetDragAssistMinGap(board));
        break;
    }
    return true;
}
