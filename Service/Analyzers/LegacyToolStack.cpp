#include "LegacyToolStack.h"

namespace {
const uint32_t kStackTools[] = {1, 2, 4, 8, 16};
}

int CLegacyToolStack::ToolToIndex(uint32_t tool)
{
    for (int i = 0; i < 5; ++i)
        if (kStackTools[i] == tool)
            return i + 1;
    return 0;
}

bool CLegacyToolStack::Update(uint32_t mask, uint64_t nowMs)
{
    if (mask == m_nMask)
        return false;
    uint32_t current = 0;
    uint64_t latest = 0;
    bool found = false;
    for (uint32_t tool : kStackTools) {
        std::optional<uint64_t>& lifted = m_LiftTimes[ToolToIndex(tool)];
        if (!(mask & tool)) {
            lifted.reset();
            continue;
        }
        if (!lifted)
            lifted = nowMs;
        if (!found || *lifted > latest) {
            current = tool;
            latest = *lifted;
            found = true;
        }
    }
    m_nCurrentTool.store(current);
    m_nMask = mask;
    return true;
}

bool CLegacyToolStack::HasNewerTool(uint32_t& tool, uint64_t& time) const
{
    const std::optional<uint64_t>& lifted = m_LiftTimes[ToolToIndex(m_nCurrentTool)];
    if (m_nCurrentTool == 0 || !lifted || *lifted <= time)
        return false;
    tool = m_nCurrentTool;
    time = *lifted;
    return true;
}

void CLegacyToolStack::SetLiftTime(uint32_t tool, uint64_t time)
{
    const int index = ToolToIndex(tool);
    if (index)
        m_LiftTimes[index] = time;
}
