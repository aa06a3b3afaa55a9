// The board's tool change as the protocol-2 tool decoders see it: logged.

#include "CZENTABoard.h"
#include "ServiceLog.h"

namespace {

const wchar_t* ToolName(unsigned long tool)
{
    switch (tool) {
    case 0:
        return L"NO TOOL";
    case 1:
        return L"ERASER";
    case 2:
        return L"BLACK PEN";
    case 4:
        return L"BLUE PEN";
    case 8:
        return L"RED PEN";
    case 16:
        return L"GREEN PEN";
    default:
        return L"UNKNOWN";
    }
}

}  // namespace

void CZENTABoard::OnNewTool(unsigned long tool, int source, bool midStream, int contactIndex, bool forceSend,
                            _TOOL_MODE, bool)
{
    ZBDEBUGLOG(ZBLOG_PROCESSED_DATA,
               L"%s:  Tool change to: %s, tool source %d, mid stream %d, contact index %d, force send tool change %d.",
               GetFriendlyPortName().GetString(), ToolName(tool), source, midStream ? 1 : 0, contactIndex,
               forceSend ? 1 : 0);
}
