#include "CZBSDKWnd.h"

#include <X11/Xlib.h>

#include <mutex>

namespace {

// Xlib reports a failed request (a window that is gone) to one process-wide error handler,
// whose default ends the process. While a query runs, its display's errors are recorded here
// instead; errors of other displays go on to the handler that was installed before.
std::mutex g_queryLock;  // one query at a time owns the handler and the fields below
Display* g_queryDisplay = nullptr;
bool g_queryFailed = false;
XErrorHandler g_previousHandler = nullptr;

int RecordQueryError(Display* display, XErrorEvent* error)
{
    if (display == g_queryDisplay) {
        g_queryFailed = true;
        return 0;
    }
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

}  // namespace

bool CZBSDKWnd::GetWindowRect(tagRECT& rect) const
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    std::lock_guard<std::mutex> guard(g_queryLock);
    g_queryDisplay = display;
    g_queryFailed = false;
    g_previousHandler = XSetErrorHandler(RecordQueryError);

    XWindowAttributes attributes;
    const bool read = XGetWindowAttributes(display, m_window, &attributes) != 0 && !g_queryFailed;
    if (read) {
        int x = 0;
        int y = 0;
        ::Window child = 0;
        const int border = attributes.border_width;
        if (XTranslateCoordinates(display, m_window, attributes.root, -border, -border, &x, &y, &child) &&
            !g_queryFailed) {
            rect.left = x;
            rect.top = y;
            rect.right = x + attributes.width;
            rect.bottom = y + attributes.height;
        }
    }
    XSync(display, False);
    XSetErrorHandler(g_previousHandler);
    g_queryDisplay = nullptr;
    XCloseDisplay(display);
    return read;
}

bool CZBSDKWnd::ClientToScreen(int& x, int& y) const
{
    tagRECT rect = {0, 0, 0, 0};
    if (GetWindowRect(rect)) {
        x += rect.left;
        y += rect.top;
    }
    return true;
}

bool CZBSDKWnd::ScreenToClient(int& x, int& y) const
{
    tagRECT rect = {0, 0, 0, 0};
    if (GetWindowRect(rect)) {
        x -= rect.left;
        y -= rect.top;
    }
    return true;
}
