// Tool queries and tool setters of the legacy window: the current board's tools, else the floating
// tools'.
#include "CDidav50SDKWnd.h"

#include "CGlobals.h"
#include "CZENTABoard.h"
#include "ServiceLog.h"
#include "ZBrdSDK.h"

namespace {

constexpr int kHalfShift = 16;
constexpr int kColourShift = 8;
constexpr uint32_t kTransparentBit = 0x80;
constexpr uint32_t kFilledBit = 0x40;
constexpr long kTypeTransparent = 2;
constexpr long kTypeOpaque = 1;
constexpr unsigned short kFirstProjectedPen = 2;
constexpr unsigned short kLastProjectedPen = 5;

// Tool setters.
enum : unsigned int {
    kQueryToolType = 1028,
    kQueryColour = 1029,
    kQueryThickness = 1030,
    kQueryEraserSize = 1031,
    kSetColour = 1083,
    kSetCurrentPen = 1084,
    kSetWidth = 1085,
    kSetType = 1087,
    kSetFilled = 1088,
};

// The current board's number under the board-object lock; 0 without one.
int CurrentBoard()
{
    CBoardRouter& router = theApp_G.m_boardRouter;
    CCriticalSectionProtectScope lock(&router.GetBoardObjectCS());
    CZENTABoard* board = router.FindCurrentBoard();
    return board ? board->GetBoardNumber() : 0;
}

// Shape and extra tools answer for the projected pen while one is picked (the current board is
// found first).
int ProjectedPenFor(int tool)
{
    if (tool != 6 && tool != 10 && tool != 11 && tool != 12 && tool != 13)
        return tool;
    const unsigned short pen = theApp_G.m_boardRouter.GetProjTool();
    return pen >= kFirstProjectedPen && pen <= kLastProjectedPen ? pen : tool;
}

unsigned long ColourOf(int board, int tool)
{
    return board ? ServiceSettings().GetBoardToolColor(board, tool) : ServiceSettings().GetFTToolColor();
}

unsigned long WidthOf(int board, int tool)
{
    return board ? ServiceSettings().GetBoardToolWidth(board, tool) : ServiceSettings().GetFTToolWidth();
}

bool TransparentOf(int board, int tool)
{
    return board ? ServiceSettings().GetBoardToolIsTransparent(board, tool) : ServiceSettings().GetFTToolTransparent();
}

bool FilledOf(int board, int tool)
{
    return board ? ServiceSettings().GetBoardToolIsFilled(board, tool) : ServiceSettings().GetFTToolFilled();
}

}  // namespace

long CDidav50SDKWnd::OnQueryToolTypeMsg(int tool)
{
    const long type = TransparentOf(CurrentBoard(), tool) ? kTypeTransparent : kTypeOpaque;
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryToolTypeMsg(%d) = %ld", tool, type);
    return type;
}

long CDidav50SDKWnd::OnQueryColorMsg(int tool)
{
    const int board = CurrentBoard();
    const long colour = static_cast<long>(ColourOf(board, ProjectedPenFor(tool)));
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryColorMsg(%d) = 0x%08x Board %d", tool,
                    static_cast<unsigned int>(colour), board);
    return colour;
}

long CDidav50SDKWnd::OnQueryThicknessMsg(int tool)
{
    const int board = CurrentBoard();
    const long width = static_cast<long>(WidthOf(board, ProjectedPenFor(tool)));
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryThicknessMsg(%d) = %ld", tool, width);
    return width;
}

long CDidav50SDKWnd::OnQueryToolFilled(int tool)
{
    const int board = CurrentBoard();
    const int filled = FilledOf(board, ProjectedPenFor(tool)) ? 1 : 0;
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryToolFilled(%ld) = %d", static_cast<long>(tool), filled);
    return filled;
}

long CDidav50SDKWnd::OnQueryEraserSizeMsg()
{
    unsigned long size = 0;
    {
        CCriticalSectionProtectScope lock(&theApp_G.m_boardRouter.GetBoardObjectCS());
        size = ZBrdSDK::GetEraserSize(nullptr);
    }
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnQueryEraserSizeMsg() = (%d,%d)", static_cast<int>(size),
                    static_cast<int>(size));
    return static_cast<long>(size | size << kHalfShift);
}

uint32_t CDidav50SDKWnd::ToolValue(int tool)
{
    uint32_t value = static_cast<uint32_t>(OnQueryColorMsg(tool)) << kColourShift;
    value += static_cast<uint32_t>(OnQueryThicknessMsg(tool));
    if (OnQueryToolTypeMsg(tool) == kTypeTransparent)
        value |= kTransparentBit;
    if (OnQueryToolFilled(tool))
        value |= kFilledBit;
    return value;
}

bool CDidav50SDKWnd::HandleToolMessage(unsigned int message, unsigned int wParam, long lParam, long* result)
{
    const int tool = static_cast<int>(lParam);
    switch (message) {
    case kQueryToolType:
        *result = OnQueryToolTypeMsg(tool);
        return true;
    case kQueryColour:
        *result = OnQueryColorMsg(tool);
        return true;
    case kQueryThickness:
        *result = OnQueryThicknessMsg(tool);
        return true;
    case kQueryEraserSize:
        *result = OnQueryEraserSizeMsg();
        return true;
    case kSetCurrentPen:
        *result = OnSetCurrentPen(tool);
        return true;
    case kSetColour:
    case kSetWidth:
    case kSetType:
    case kSetFilled:
        OnSetToolSetting(message, wParam, tool);
        *result = 0;
        return true;
    default:
        return false;
    }
}

void CDidav50SDKWnd::OnSetToolSetting(unsigned int message, unsigned int value, int tool)
{
    CServiceSettings& settings = ServiceSettings();
    const int board = CurrentBoard();
    switch (message) {
    case kSetColour:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnSetToolColor");
        settings.SetFTToolColor(value);
        if (board)
            settings.SetBoardToolColor(board, tool, value);
        break;
    case kSetWidth:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnSetToolWidth");
        settings.SetFTToolWidth(value);
        if (board)
            settings.SetBoardToolWidth(board, tool, static_cast<unsigned short>(value));
        break;
    case kSetType:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnSetToolType");
        settings.SetFTToolTransparent(value == kTypeTransparent);
        if (board)
            settings.SetBoardToolIsTransparent(board, tool, value == kTypeTransparent);
        break;
    case kSetFilled:
        DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnSetToolFilled");
        settings.SetFTToolFilled(value != 0);
        if (board)
            settings.SetBoardToolIsFilled(board, tool, value != 0);
        break;
    default:
        break;
    }
}

long CDidav50SDKWnd::OnSetCurrentPen(int pen)
{
    DebugServiceLog(kLogFile, __LINE__, ZBLOG_SDK, L"OnSetCurrentPenNumber %d", pen);
    CServiceSettings& settings = ServiceSettings();
    CBoardRouter& router = theApp_G.m_boardRouter;
    const auto tool = static_cast<unsigned short>(pen);
    settings.SetFTCurrentTool(static_cast<unsigned int>(pen));
    settings.GenerateXMLFromFTToolSettings();
    router.HandleToolChange(nullptr, tool, tool, 0, false, 0, true, TM_UNKNOWN, false);
    CCriticalSectionProtectScope lock(&router.GetBoardObjectCS());
    CZENTABoard* board = router.FindCurrentBoard();
    if (!board)
        return 0;
    board->SetCurrentTool(tool);
    settings.GenerateXMLFromToolSettings(board->GetBoardNumber(), pen);
    router.HandleToolChange(board, tool, tool, 0, false, 0, true, TM_UNKNOWN, false);
    return 0;
}
