#include "CIdleTick.h"

#include "CGlobals.h"
#include "MonotonicClock.h"
#include "ScreenSaver.h"
#include "ServiceLog.h"
#include "WinTime.h"

CIdleTick::CIdleTick(Hooks hooks) : m_hooks(std::move(hooks))
{
    if (!m_hooks.now)
        m_hooks.now = [] { return MonotonicClock::Milliseconds(); };
    if (!m_hooks.takeAllBoardsOffline)
        m_hooks.takeAllBoardsOffline = [] { theApp_G.m_boardRouter.TakeAllBoardsOffline(); };
    if (!m_hooks.bringAllBoardsOnline)
        m_hooks.bringAllBoardsOnline = [] { theApp_G.m_boardRouter.BringAllBoardsOnline(); };
    if (!m_hooks.sleep)
        m_hooks.sleep = [](unsigned int ms) { Sleep(ms); };
}

void CIdleTick::Tick()
{
    const uint64_t now = m_hooks.now();
    if (!m_bStarted) {
        m_bStarted = true;
        m_oldTime = now;
    }
    if (now > m_oldTime + kSleepGapMs)
        RestartBoards();
    // The restart took time of its own; the next gap counts from here.
    m_oldTime = m_hooks.now();
    ResetScreenSaverAfterActivity(now);
    for (int call = 0; call < kLogWritesPerTick && AreLogMessagesQueued(); ++call)
        WriteQueuedMsgToLogFile();
}

void CIdleTick::RestartBoards()
{
    m_hooks.takeAllBoardsOffline();
    m_hooks.sleep(kResumePauseMs);
    m_hooks.bringAllBoardsOnline();
}
