// The application's memory of the tools it was told, so that a tool change reaches it once.
#include "CGlobals.h"
#include "CServiceSettings.h"
#include "WinTime.h"
#include "ZBHeedraApp.h"

namespace {
constexpr int kSourceToolContact = 1;
constexpr int kHeedraSourceSoftware = 3;
constexpr int kHeedraModePen = 2;

// Models whose tool-contact reports are never suppressed after a software change.
bool NeverSuppressed(unsigned char model, _TOOL_MODE mode)
{
    switch (model) {
    case 153:
    case 157:
    case 165:
    case 167:
    case 168:
        return true;
    case 143:
    case 154:
        return mode == kHeedraModePen;
    default:
        return false;
    }
}
}  // namespace

bool ZBHeedraApp::NewTool(int board, int tool, int source, int contactIndex, bool force, int changes,
                          _TOOL_MODE mode, unsigned char model)
{
    if (board == 0)
        return true;
    const CAtlString xml = theApp_G.m_serviceSettings.GetToolXML(board, tool);
    const unsigned long now = GetTickCount();
    bool changed = false;
    CBoardTools& tools = m_BoardTools[board];

    auto found = tools.m_ContactTools.find(contactIndex);
    if (found != tools.m_ContactTools.end()) {
        CToolInfo& info = found->second;
        info.m_dwTime = now;
        if (force || info.m_dwTool != static_cast<unsigned long>(tool) || info.m_iSource != source ||
            info.m_Mode != mode || info.m_strToolXML != xml) {
            info = CToolInfo{static_cast<unsigned long>(tool), source, now, mode, xml};
            changed = true;
        }
        if (contactIndex == 0 && tools.m_ContactTools.size() > 1)
            tools.m_ContactTools.clear();
    }
    if (tools.m_ContactTools.find(contactIndex) == tools.m_ContactTools.end()) {
        tools.m_ContactTools[contactIndex] = CToolInfo{static_cast<unsigned long>(tool), source, now, mode, xml};
        changed = true;
    }

    if (changes == 0 && !NeverSuppressed(model, mode) && tools.m_iLastSource == kHeedraSourceSoftware &&
        source == kSourceToolContact && tool == tools.m_iLastContactTool)
        return false;

    if (source == kSourceToolContact)
        tools.m_iLastContactTool = tool;
    else if (source == kHeedraSourceSoftware)
        tools.m_iLastSoftwareTool = tool;
    tools.m_iLastContactIndex = contactIndex;

    if (force || tools.m_wLastTool != static_cast<unsigned short>(tool) || tools.m_iLastSource != source ||
        tools.m_iLastMode != mode || tools.m_strLastToolXML != xml) {
        tools.m_wLastTool = static_cast<unsigned short>(tool);
        tools.m_iLastSource = source;
        tools.m_iLastMode = mode;
        tools.m_strLastToolXML = xml;
        changed = true;
    }
    return changes == 2 || changed;
}
