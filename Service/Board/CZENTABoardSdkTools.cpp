// The board's tool state as an SDK application is sent it when it registers.
#include "CZENTABoard.h"

CZENTABoard::ToolReplay CZENTABoard::GetToolReplay()
{
    ToolReplay replay;
    std::lock_guard<std::mutex> guard(m_toolLock);
    for (const auto& entry : m_pointerTools)
        replay.contacts.push_back(
            {entry.first, entry.second.tool, entry.second.source, entry.second.mode, entry.second.time});
    replay.lastContactIndex = m_nLastToolContactIndex;
    replay.source = m_nCurrentToolSource;
    replay.mode = m_eCurrentToolMode;
    return replay;
}
