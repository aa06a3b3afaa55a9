// The board's tools per contact: SDK and virtual tool numbers, the per-contact tool map, and the
// tool changes the analysers report.

#include "CBoardRouter.h"
#include "CGlobals.h"
#include "CZENTABoard.h"
#include "CMultiPointContactHandler.h"
#include "IDeviceClock.h"
#include "ServiceLog.h"

namespace {

// Virtual tool bits and their SDK numbers.
struct BoardToolName {
    unsigned long virtualTool;
    unsigned long sdkTool;
    const wchar_t* name;
};
const BoardToolName kBoardToolNames[] = {
    {0, 0, L"NO TOOL"}, {1, 1, L"ERASER"}, {2, 2, L"BLACK PEN"}, {4, 3, L"BLUE PEN"}, {8, 4, L"RED PEN"}, {16, 5, L"GREEN PEN"},
};

const wchar_t* VirtualToolName(unsigned long virtualTool)
{
    for (const BoardToolName& tool : kBoardToolNames)
        if (tool.virtualTool == virtualTool)
            return tool.name;
    return L"UNKNOWN";
}

constexpr int kSourcePenTray = 1;
constexpr int kToolSourceSoftware = 3;
constexpr int kSourceRouter = 4;
constexpr _TOOL_MODE kToolModePen = static_cast<_TOOL_MODE>(2);
constexpr unsigned char kModelTessaly = 167;
constexpr unsigned short kToolsSdkByColour = 10;

}  // namespace

unsigned long CZENTABoard::VirtualToolToSDKTool(unsigned long virtualTool)
{
    for (const BoardToolName& tool : kBoardToolNames)
        if (tool.virtualTool == virtualTool)
            return tool.sdkTool;
    return 0;
}

unsigned long CZENTABoard::SDKToolToVirtualTool(unsigned short sdkTool)
{
    if (sdkTool != kToolsSdkByColour) {
        for (const BoardToolName& tool : kBoardToolNames)
            if (tool.sdkTool == sdkTool)
                return tool.virtualTool;
        return 0;
    }
    // The tool by colour: the pen whose colour the board stores for it, exactly.
    static const struct {
        unsigned long colour;
        unsigned long virtualTool;
    } kPens[] = {{0x000000, 2}, {0x000080, 8}, {0x0000FF, 8}, {0x009300, 16}, {0x00FF00, 16},
                 {0x4B9D00, 16}, {0x800000, 4}, {0xFF0000, 4}};
    const unsigned long colour = theApp_G.m_serviceSettings.GetBoardToolColor(m_nBoardNumber, kToolsSdkByColour);
    for (const auto& pen : kPens)
        if (pen.colour == colour)
            return pen.virtualTool;
    return 0;
}

bool CZENTABoard::CompareColorsForSimilarity(unsigned long a, unsigned long b)
{
    long sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum < 1024;
}

void CZENTABoard::SetToolForContact(int contactIndex, unsigned int sdkTool, int source, _TOOL_MODE mode)
{
    RecordToolForContact(contactIndex, sdkTool, source, mode);
    // A software pen (never skipped) becomes the Pellion tray's pen.
    if (source == kToolSourceSoftware && mode == kToolModePen && IsValidPellionPenTool(sdkTool)) {
        const unsigned long pen = SDKToolToVirtualToolUsingPenTray(static_cast<unsigned short>(sdkTool));
        std::lock_guard<std::mutex> guard(m_penTrayLock);
        m_nLastValidPellionPenTool = pen;
    }
}

void CZENTABoard::RecordToolForContact(int contactIndex, unsigned int sdkTool, int source, _TOOL_MODE mode)
{
    const unsigned long now = TickCountMS();
    std::lock_guard<std::mutex> guard(m_toolLock);
    ToolInfo& info = m_pointerTools[contactIndex];
    info = {sdkTool, source, now, mode};
    // The families whose tray reports every change are never skipped as a repeat.
    const unsigned char model = PointerSettings()->modelNumber;
    const bool neverSkipped = CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnModelNumber(model) ||
                              model == kModelTessaly || ((model == 143 || model == 154) && mode == kToolModePen);
    if (!neverSkipped && m_nCurrentToolSource == kToolSourceSoftware && source == kSourcePenTray &&
        sdkTool == m_nLastSource1Tool)
        return;
    if (m_nCurrentToolSource == kToolSourceSoftware && source == kSourceRouter && sdkTool == GetCurrentTool())
        return;
    switch (source) {
    case kSourcePenTray:
        m_nLastSource1Tool = sdkTool;
        break;
    case kToolSourceSoftware:
        m_nLastSoftwareTool = sdkTool;
        m_dwLastSoftwareToolTime = now;
        break;
    case 0:
    case 2:
        m_nLastPenTrayTool = sdkTool;
        m_dwLastPenTrayToolTime = now;
        break;
    default:
        break;
    }
    m_dwCurrentToolTime = now;
    m_nLastToolContactIndex = contactIndex;
    // The member alone: the analysers keep the tool their tray reported.
    m_nCurrentTool.store(static_cast<unsigned short>(sdkTool));
    m_nCurrentToolSource = source;
    m_eCurrentToolMode = mode;
}

void CZENTABoard::SetCurrentTool(unsigned short sdkTool)
{
    m_nCurrentTool.store(sdkTool);
    {
        std::lock_guard<std::mutex> guard(m_toolLock);
        m_nCurrentToolSource = 0;
        m_eCurrentToolMode = TM_UNKNOWN;
    }
    const unsigned long virtualTool = SDKToolToVirtualTool(sdkTool);
    if (m_bIsSerialProtocol2) {
        CSerialProtocol2StreamAnalyzer::SetCurrentVTool(virtualTool);
        CSerialProtocol2StreamAnalyzer::UpdateLEDState();
    } else {
        CZENTABoardStreamAnalyzer::SetCurrentVTool(static_cast<uint32_t>(virtualTool));
    }
}

bool CZENTABoard::GetToolForContact(int contactIndex, unsigned int& tool)
{
    std::lock_guard<std::mutex> guard(m_toolLock);
    auto found = m_pointerTools.find(contactIndex);
    if (found == m_pointerTools.end())
        return false;
    tool = static_cast<unsigned int>(found->second.tool);
    return true;
}

_TOOL_MODE CZENTABoard::GetToolMode(int contactIndex)
{
    std::lock_guard<std::mutex> guard(m_toolLock);
    auto found = m_pointerTools.find(contactIndex);
    return found == m_pointerTools.end() ? TM_UNKNOWN : found->second.mode;
}

unsigned short CZENTABoard::GetTool()
{
    const unsigned short tool = GetCurrentTool();
    if (tool != 0 || PointerSettings()->projected)
        return tool;
    // A flat board without a tool of its own takes the newest one of the flat boards.
    unsigned long since = 0;
    {
        std::lock_guard<std::mutex> guard(m_toolLock);
        since = m_dwCurrentToolTime;
    }
    return theApp_G.m_boardRouter.GetNewestTool(since, false);
}

unsigned long CZENTABoard::GetLastSoftwareTool()
{
    std::lock_guard<std::mutex> guard(m_toolLock);
    return m_nLastSoftwareTool;
}

unsigned long CZENTABoard::GetLastPenTrayTool()
{
    std::lock_guard<std::mutex> guard(m_toolLock);
    return m_nLastPenTrayTool;
}

unsigned long CZENTABoard::GetLastPenTrayToolTime()
{
    std::lock_guard<std::mutex> guard(m_toolLock);
    return m_dwLastPenTrayToolTime;
}

bool CZENTABoard::HasNewerTool(unsigned short* sdkTool, unsigned long* time)
{
    if (!sdkTool || !time)
        return false;
    // The tool the pen tray last reported, not the analyser's tool stack: the router asks under
    // its board lock, under which no analyser lock is taken.
    std::lock_guard<std::mutex> guard(m_toolLock);
    if (m_nLastPenTrayTool != 0 && m_dwLastPenTrayToolTime > *time) {
        *sdkTool = static_cast<unsigned short>(m_nLastPenTrayTool);
        *time = m_dwLastPenTrayToolTime;
    }
    return false;
}

void CZENTABoard::OnNewTool(unsigned long virtualTool, int source, bool midStream, int contactIndex, bool forceSend,
                            _TOOL_MODE mode, bool useBoardTool)
{
    OnNewToolSDKTool(virtualTool, VirtualToolToSDKTool(virtualTool), source, midStream, contactIndex, forceSend, mode,
                     useBoardTool);
}

void CZENTABoard::OnNewToolSDKTool(unsigned long virtualTool, unsigned long sdkTool, int source, bool midStream,
                                   int contactIndex, bool forceSend, _TOOL_MODE mode, bool useBoardTool)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA,
               L"%s:  Tool change to: %s, tool source %d, mid stream %d, contact index %d, force send tool change %d.",
               PortNameForLog(), VirtualToolName(virtualTool), source, midStream ? 1 : 0, contactIndex,
               forceSend ? 1 : 0);
    if (sdkTool == 0 && source == kSourcePenTray && GetMultiPointContactHandler().GetGestureHasBegun()) {
        ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Ignoring no tool tool change due to gesture.", PortNameForLog());
        return;
    }
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    CToolMapperTool key;
    key.m_dwTool = sdkTool;
    key.m_eToolMode = mode;
    key.m_nContact = contactIndex;
    CToolMapperTool mapped;
    if (MapTool(key, mapped)) {
        sdkTool = mapped.m_dwTool;
        virtualTool = SDKToolToVirtualTool(static_cast<unsigned short>(sdkTool));
        if (!mapped.m_strToolXML.IsEmpty())
            settings.SetToolXML(m_nBoardNumber, static_cast<int>(sdkTool), mapped.m_strToolXML);
        ZBDEBUGLOG(ZBLOG_PROCESSED_DATA, L"%s:  Tool mapped to %d, %s.", PortNameForLog(), static_cast<int>(sdkTool),
                   mapped.m_strToolXML.GetString());
    }
    SetToolForContact(contactIndex, static_cast<unsigned int>(sdkTool), source, mode);
    if (std::shared_ptr<SerialSwitch> serialSwitch = GetActiveSerialSwitch()) {
        serialSwitch->OnToolChange(virtualTool);
        return;
    }
    CBoardRouter& router = theApp_G.m_boardRouter;
    if (router.GetLastFTToolChangeOnBoard() == m_nBoardNumber) {
        // The floating toolbar's tool was this board's: the toolbar goes back to no tool.
        router.SetLastFTToolChangeOnBoard(0);
        settings.SetFTToolXML(L"<no_tool />");
        const auto toolbarTool = static_cast<unsigned short>(settings.GetFTCurrentTool());
        router.HandleToolChange(nullptr, toolbarTool, toolbarTool, source, midStream, contactIndex, forceSend, mode,
                                true);
    }
    const unsigned short current = GetCurrentTool();
    if (current == 0 || current == 1)
        settings.GenerateXMLFromToolSettings(m_nBoardNumber, current);
    const unsigned short tool = useBoardTool ? current : router.GetTool();
    router.HandleToolChange(this, tool, static_cast<unsigned short>(sdkTool), source, midStream, contactIndex,
                            forceSend, mode, false);
}
