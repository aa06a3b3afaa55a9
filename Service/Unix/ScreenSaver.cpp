#include "ScreenSaver.h"

#include <atomic>
#include <cstdlib>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QX11Info>

// After Qt: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>

namespace {
std::atomic<bool> s_activity{false};
std::atomic<bool> s_running{false};
uint64_t s_lastReset = 0;  // main thread only
bool s_resetOnce = false;  // main thread only

// Runs the first command, and the second when the first fails; the last one's wait status.
int RunWithFallback(const char* first, const char* second)
{
    const int status = std::system(first);
    return status == 0 ? status : std::system(second);
}
}  // namespace

bool StartScreenSaver()
{
    const bool started = RunWithFallback("xscreensaver-command -activate", "gnome-screensaver-command --activate") == 0;
    if (started)
        s_running.store(true);
    return started;
}

bool CloseScreenSaver()
{
    const bool closed = RunWithFallback("xscreensaver-command -deactivate", "gnome-screensaver-command --deactivate") == 0;
    if (closed)
        s_running.store(false);
    return closed;
}

void ToggleScreenSaver()
{
    if (IsScreenSaverRunning())
        CloseScreenSaver();
    else
        StartScreenSaver();
}

void PostScreenSaverToggle()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { ToggleScreenSaver(); }, Qt::QueuedConnection);
}

int SignalMouseActivity()
{
    const int status = RunWithFallback("xscreensaver-command -deactivate", "gnome-screensaver-command --poke");
    if (status == 0)
        s_running.store(false);
    return status;
}

void StampMouseActivity()
{
    s_activity.store(true, std::memory_order_relaxed);
}

bool ResetScreenSaverAfterActivity(uint64_t now)
{
    if (s_resetOnce && now - s_lastReset < kScreenSaverResetMs)
        return false;
    if (!s_activity.exchange(false, std::memory_order_relaxed))
        return false;
    s_lastReset = now;
    s_resetOnce = true;
    if (QGuiApplication::instance() && QX11Info::isPlatformX11() && QX11Info::display())
        XResetScreenSaver(QX11Info::display());
    return true;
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
    return s_running.load();
}
