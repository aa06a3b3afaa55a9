#include "ScreenSaver.h"

#include <cstdlib>

namespace {
// Runs the first command, and the second when the first fails; the last one's wait status.
int RunWithFallback(const char* first, const char* second)
{
    const int status = std::system(first);
    return status == 0 ? status : std::system(second);
}
}  // namespace

bool StartScreenSaver()
{
    return RunWithFallback("xscreensaver-command -activate", "gnome-screensaver-command --activate") == 0;
}

bool CloseScreenSaver()
{
    return RunWithFallback("xscreensaver-command -deactivate", "gnome-screensaver-command --deactivate") == 0;
}

int SignalMouseActivity()
{
    return RunWithFallback("xscreensaver-command -deactivate", "gnome-screensaver-command --poke");
}

void ResetScreenSaver()
{
}

long CheckScreenSaverFunc(HWND, long)
{
    return 0;
}

long KillScreenSaverFunc(HWND, long)
{
    return 0;
}

bool IsScreenSaverRunning()
{
    return false;
}
