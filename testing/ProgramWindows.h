#pragma once
// What a test sees of another program's windows on its X server, through a connection of its own:
// the top-level windows by title, their icon, size hints and pixels; keys sent to them; and the
// CPU time the program spends meanwhile. Test thread only.

#include <sys/types.h>

#include <QImage>

#include <string>
#include <vector>

struct _XDisplay;

namespace zbtest {

// Another program's windows may go at any moment: while one of these lives, a request about a
// window that is gone fails as a call instead of ending the test process (Xlib's default handler
// exits on any error). The helpers below hold one while they ask.
class GoneWindowsTolerated {
public:
    explicit GoneWindowsTolerated(_XDisplay* display);
    ~GoneWindowsTolerated();
    GoneWindowsTolerated(const GoneWindowsTolerated&) = delete;
    GoneWindowsTolerated& operator=(const GoneWindowsTolerated&) = delete;

private:
    using Handler = void (*)();  // Xlib's error handler, kept to be put back
    _XDisplay* m_display;
    Handler m_previous = nullptr;
};

// The top-level windows on view titled `title`.
std::vector<unsigned long> WindowsTitled(_XDisplay* display, const std::string& title);
// Presses and releases the key of that X keysym in the window.
void SendKey(_XDisplay* display, unsigned long window, unsigned long keysym);
// Presses and releases Escape in the window.
void SendEscape(_XDisplay* display, unsigned long window);
// Asks the window to close, as a window manager does when the user closes it (WM_DELETE_WINDOW).
void RequestClose(_XDisplay* display, unsigned long window);
// The window's first _NET_WM_ICON picture; null when it has none.
QImage WindowIcon(_XDisplay* display, unsigned long window);
// Whether the window manager is told the window keeps one size.
bool FixedSize(_XDisplay* display, unsigned long window);
// The window's pixels as the server holds them; null when they cannot be read.
QImage Grab(_XDisplay* display, unsigned long window);
// The window, once it is painted (not of one colour) within `timeoutMs`, as "<name>.png" in the
// case's output folder (TestOutput.h); whether it was painted and saved.
bool SaveScreenshot(_XDisplay* display, unsigned long window, const std::string& name, int timeoutMs);
// The CPU time, in ms, the process uses over the next `ms`; -1 when it cannot be read.
long CpuMsOver(pid_t pid, int ms);

}  // namespace zbtest
