// Tools a client sets (a tool record or tool XML) and the tools it asks to be sent.
#include <algorithm>
#include <vector>

#include "CBoardZBSDKServer.h"
#include "CToolMapperTool.h"
#include "NewTCPHeedraApp.h"
#include "SdkBoardAccess.h"
#include "ServiceLog.h"
#include "ToolXMLAnnotation.h"

using sdkboards::SocketApp;

namespace {


constexpr int kSourceNone = 0;
constexpr int kRequestSourceSoftware = 3;
constexpr int kNoBoard = -1;
constexpr int kCurrentBoard = 0;

// The service tool number of an SDK tool type.
int MapToServiceToolType(int sdkType)
{
    switch (sdkType) {
    case ZBSDK_TT_NO_TOOL:
        return kToolTypeNone;
    case ZBSDK_TT_ERASER:
        return kToolTypeEraser;
    case ZBSDK_TT_RECTANGLE:
        return kToolTypeRectangle;
    case ZBSDK_TT_LINE:
        return kToolTypeLine;
    case ZBSDK_TT_CIRCLE:
        return kToolTypeEllipse;
    case 7:
        return 14;
    default:
        return kToolTypePen;
    }
}

// The client's socket application; the registry lock is held by the caller.
const wchar_t* ToolChangeName(int type)
{
    static const wchar_t* const kNames[] = {L"ZB_TCT_STANDARD", L"ZB_TCT_XML", L"ZB_TCT_XML_AND_AFTER_FLOATING_TOOLS",
                                            L"ZB_TCT_XML_ALL"};
    return type >= 0 && type < 4 ? kNames[type] : L"";
}

// One tool change to replay, ordered by its time alone.
struct ToolInfo {
    unsigned long time = 0;
    int source = 0;
    int contactIndex = 0;
    _TOOL_MODE mode = TM_UNKNOWN;
    int tool = 0;
    CAtlString xml;
};

// The tray tool number of a protocol-2 virtual tool (bits 1 .. 16 give 1 .. 5).
int TrayToolOfVirtualTool(unsigned long virtualTool)
{
    for (int bit = 0; bit < 5; ++bit)
        if (virtualTool == (1ul << bit))
            return bit + 1;
    return 0;
}

// The newer pen tray's tools of the board, newest last. The board-object lock is held.
std::vector<ToolInfo> NewestLastTools(CZENTABoard& board)
{
    std::vector<ToolInfo> tools;
    for (_TOOL_MODE mode : {TM_FINGER, TM_PEN}) {
        ToolInfo info;
        info.source = kRequestSourceSoftware;
        info.mode = mode;
        CToolMapperTool key;
        key.m_eToolMode = mode;
        CToolMapperTool value;
        if (board.MapTool(key, value)) {
            info.tool = static_cast<int>(value.m_dwTool);
            info.time = value.m_dwTime;
            info.xml = value.m_strToolXML;
        } else if (mode == TM_PEN) {
            info.tool = TrayToolOfVirtualTool(board.GetLastValidPellionPenTool());
        }
        tools.push_back(info);
    }
    ToolInfo tray;
    tray.tool = static_cast<int>(board.GetLastPenTrayTool());
    tray.time = board.GetLastPenTrayToolTime();
    tools.push_back(tray);
    for (const CZENTABoard::ContactToolRecord& contact : board.GetToolReplay().contacts) {
        ToolInfo info;
        info.tool = static_cast<int>(contact.tool);
        info.source = contact.source;
        info.mode = contact.mode;
        info.contactIndex = contact.contactIndex;
        info.time = contact.time;
        tools.push_back(info);
    }
    std::stable_sort(tools.begin(), tools.end(),
                     [](const ToolInfo& a, const ToolInfo& b) { return a.time < b.time; });
    return tools;
}

void ReplayNewestLast(CZENTABoard& board, int number, NewTCPHeedraApp* app)
{
    for (const ToolInfo& info : NewestLastTools(board)) {
        if (!info.xml.IsEmpty())
            ServiceSettings().SetToolXML(number, info.tool, info.xml);
        app->SendTool(&board, info.tool, info.source, false, info.contactIndex, true, info.mode, false);
    }
}

}  // namespace

void CBoardZBSDKServer::OnTool(tagZBSDK_TOOL* tool)
{
    if (!tool) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnTool (deprecated) - NULL tool");
        return;
    }
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnTool (deprecated) - Board %d", tool->boardNumber);
    const int serviceTool = MapToServiceToolType(tool->toolType);
    const bool transparent = tool->opacity <= 0.5f;
    const bool filled = tool->fillOpacity > 0.5f;
    CServiceSettings& s = ServiceSettings();
    s.SetFTCurrentTool(static_cast<unsigned int>(serviceTool));
    s.SetFTToolColor(tool->colour);
    s.SetFTToolWidth(static_cast<unsigned long>(tool->width));
    s.SetFTToolTransparent(transparent);
    s.SetFTToolFilled(filled);
    s.GenerateXMLFromFTToolSettings();
    const auto number = static_cast<unsigned short>(serviceTool);
    BoardRouter().HandleToolChange(nullptr, number, number, kSourceNone, false, 0, true, TM_UNKNOWN, false);

    CZENTABoard* current = nullptr;
    {
        CCriticalSectionProtectScope boards(&BoardRouter().GetBoardObjectCS());
        current = BoardRouter().FindCurrentBoard();
        if (!current)
            return;
        const int board = current->GetBoardNumber();
        current->SetCurrentTool(number);
        s.SetBoardToolColor(board, serviceTool, tool->colour);
        s.SetBoardToolWidth(board, serviceTool, static_cast<unsigned short>(tool->width));
        s.SetBoardToolIsTransparent(board, serviceTool, transparent);
        s.SetBoardToolIsFilled(board, serviceTool, filled);
        s.GenerateXMLFromToolSettings(board, serviceTool);
        BoardRouter().HandleToolChange(current, number, number, kSourceNone, false, 0, true, TM_UNKNOWN, false);
    }
}

void CBoardZBSDKServer::OnToolXMLW(int clientId, int board, wchar_t* xml)
{
    if (!xml) {
        ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnToolXML - id %d, Board %d, XML empty", clientId, board);
        return;
    }
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnToolXML - id %d, Board %d, XML %s", clientId, board, xml);
    int pointerId = 0;
    _TOOL_MODE mode = TM_UNKNOWN;
    const CAtlString clean = ParseAndRemoveToolMetaDataTag(xml, pointerId, mode);
    const int contact = (pointerId & 0xFF) == board ? pointerId >> 8 : 0;
    CServiceSettings& s = ServiceSettings();
    s.SetFTToolXML(clean.GetString());
    const CAtlString stored = s.GetFTToolXML();
    const auto tool = static_cast<unsigned short>(s.GetFTCurrentTool());
    BoardRouter().HandleToolChange(nullptr, tool, tool, kRequestSourceSoftware, false, 0, true, TM_UNKNOWN, board != kNoBoard);
    if (board == kNoBoard)
        return;
    CCriticalSectionProtectScope boards(&BoardRouter().GetBoardObjectCS());
    CZENTABoard* target = nullptr;
    if (board == kCurrentBoard)
        target = BoardRouter().FindCurrentBoard();
    else if (board >= 1 && board <= s.GetBoardCount())
        target = s.GetBoardCZENTABoardPtr(board);
    if (target)
        target->ProcessXMLToolChange(clean, stored, contact, mode, tool);
}

void CBoardZBSDKServer::OnSendCurrBoardTool(int clientId)
{
    if (clientId < 1)
        return;
    CCriticalSectionProtectScope boards(&BoardRouter().GetBoardObjectCS());
    CZENTABoard* current = BoardRouter().FindCurrentBoard();
    if (!current)
        return;
    ZBrdSDKLockAppData lock;
    if (NewTCPHeedraApp* app = SocketApp(clientId))
        app->SendTool(current, current->GetCurrentTool(), current->GetCurrentToolSource(), false,
                      current->GetLastToolContactIndex(), true, TM_UNKNOWN, false);
}

void CBoardZBSDKServer::OnSendToolChange(int clientId, ZBSDK_TOOL_CHANGE_TYPE type)
{
    const int value = static_cast<int>(type);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSendToolChange - client id %d, flag %s (%d)", clientId, ToolChangeName(value),
               value);
    ZBrdSDKLockAppData lock;
    if (NewTCPHeedraApp* app = SocketApp(clientId))
        app->SetSendToolChange(type);
}

void CBoardZBSDKServer::OnSetToolModeSwitchThreshold(int board, int penFinger, int fingerEraser)
{
    ZBDEBUGLOG(ZBLOG_SDK,
               L"ZBSDK OnSetToolModeSwitchThreshold - Board %d, Pen/Finger Threshold %d, Finger/Eraser Threshold %d",
               board, penFinger, fingerEraser);
    if (!ServiceSettings().GetBoardIsSerialProtocol2(board))
        return;
    sdkboards::WithBoardObject(board, [&](CZENTABoard& object) {
        object.SendSetModeSwitchThreshold(static_cast<unsigned short>(penFinger),
                                          static_cast<unsigned short>(fingerEraser), false);
    });
}

void CBoardZBSDKServer::OnSendToolChangesForAllBoards(int clientId, ZBSDK_TOOL_DETAIL detail)
{
    const int level = static_cast<int>(detail);
    ZBDEBUGLOG(ZBLOG_SDK, L"ZBSDK OnSendToolChangesForAllBoards - id %d, detail %d", clientId, level);
    CServiceSettings& s = ServiceSettings();
    // The router's order: board objects, then the registry.
    CCriticalSectionProtectScope boards(&BoardRouter().GetBoardObjectCS());
    ZBrdSDKLockAppData lock;
    NewTCPHeedraApp* app = SocketApp(clientId);
    if (!app)
        return;
    app->SendTool(nullptr, static_cast<int>(s.GetFTCurrentTool()), kSourceNone, false, 0, true, TM_UNKNOWN, false);
    for (int board = 1; board <= s.GetBoardCount(); ++board) {
        CZENTABoard* object = s.GetBoardCZENTABoardPtr(board);
        if (!object || s.GetBoardStatus(board) != BOARD_STATUS_OPEN)
            continue;
        if (level == 0) {
            app->SetSendInitialToolChanges(true);
            SendToolsForBoardToApp(object, app);
        } else if (level == 1) {
            app->SetSendInitialToolChanges(false);
            if (CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(object->GetModelNumber()))
                ReplayNewestLast(*object, board, app);
            else
                SendToolsForBoardToApp(object, app);
        }
    }
}
