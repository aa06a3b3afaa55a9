#include "CBoardServiceStop.h"

#include "CBoardToolsLauncher.h"

CBoardServiceStop::CBoardServiceStop(const std::function<void()>& afterStop, int attempts)
{
    CBoardToolsLauncher launcher;
    for (int attempt = 0; attempt < attempts && !m_stopped; ++attempt)
        m_stopped = launcher.StopBoardService(false) == 0;
    if (m_stopped && afterStop)
        afterStop();
}

CBoardServiceStop::~CBoardServiceStop()
{
    CBoardToolsLauncher launcher;
    if (launcher.StartBoardService(false) != 0 && m_startFailed)
        m_startFailed(launcher.LastStartPath());
}
