// The legacy analyser's side of the camera bar wizard's pauses: its section is the decode lock,
// and the data thread runs the paused steps (and the held sends) as they come due.

#include <algorithm>

#include "CZENTABoardStreamAnalyzer.h"

void CZENTABoardStreamAnalyzer::RunExclusive(const std::function<void()>& operation)
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    operation();
}

void CZENTABoardStreamAnalyzer::CheckFlashWizardPauses()
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    ContinueFlashWizard();
    RunDueHeldSends();
}

unsigned long CZENTABoardStreamAnalyzer::FlashWizardWaitMs(unsigned long idleMs)
{
    uint64_t due = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);
        due = NextFlashWizardStepMs();
    }
    if (const uint64_t held = NextHeldSendMs(); held != 0 && (due == 0 || held < due))
        due = held;
    if (due == 0)
        return idleMs;
    const uint64_t now = NowMs();
    return due <= now ? 0 : static_cast<unsigned long>(std::min<uint64_t>(due - now, idleMs));
}
