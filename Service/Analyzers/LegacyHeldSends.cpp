// The legacy analyser's settling pauses: instead of sleeping on the data thread, the sends that
// follow a pause wait in a queue, in order, and the data thread sends them once the pause is over.

#include <algorithm>
#include <optional>
#include <utility>

#include "CZENTABoardStreamAnalyzer.h"

void CZENTABoardStreamAnalyzer::PauseThen(int ms, std::function<void()> next)
{
    std::lock_guard<std::mutex> hold(m_heldSendsLock);
    const uint64_t pause = static_cast<uint64_t>(std::max(ms, 0));
    if (m_heldSends.empty())
        m_heldSendsResumeMs = std::max(m_heldSendsResumeMs, NowMs()) + pause;
    else
        m_heldSends.push_back({static_cast<int>(pause), nullptr});
    m_heldSends.push_back({0, std::move(next)});
}

void CZENTABoardStreamAnalyzer::RunDueHeldSends()
{
    for (;;) {
        HeldSend item;
        // Made only when a step is due: an empty deque allocates.
        std::optional<std::deque<HeldSend>> later;
        {
            std::lock_guard<std::mutex> hold(m_heldSendsLock);
            for (;;) {
                if (m_heldSends.empty() || NowMs() < m_heldSendsResumeMs)
                    return;
                item = std::move(m_heldSends.front());
                m_heldSends.pop_front();
                if (item.step)
                    break;
                m_heldSendsResumeMs = NowMs() + static_cast<uint64_t>(item.pauseMs);
            }
            // What the step sends (or holds back) goes ahead of what waits behind it.
            later.emplace().swap(m_heldSends);
        }
        item.step();
        std::lock_guard<std::mutex> hold(m_heldSendsLock);
        for (HeldSend& queued : *later)
            m_heldSends.push_back(std::move(queued));
    }
}

uint64_t CZENTABoardStreamAnalyzer::NextHeldSendMs()
{
    std::lock_guard<std::mutex> hold(m_heldSendsLock);
    return m_heldSends.empty() ? 0 : std::max<uint64_t>(m_heldSendsResumeMs, 1);
}
