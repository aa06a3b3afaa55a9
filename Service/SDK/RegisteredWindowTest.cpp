#include "RegisteredWindowTest.h"

#include <X11/Xlib.h>

#include <algorithm>

#include "X11Lookups.h"

namespace {

// Whether `target` is `start` or one of its ancestors below the root.
bool AncestorsReach(Display* display, Window start, Window target)
{
    for (Window window = start;;) {
        if (window == target)
            return true;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == 0 || parent == root)
            return false;
        window = parent;
    }
}

long long Area(const tagRECT& rect)
{
    return static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
}

// Whether more than a tenth of the window's area lies in `rect`.
bool ShowsEnough(const tagRECT& window, const tagRECT& rect)
{
    const tagRECT common{std::max(window.left, rect.left), std::max(window.top, rect.top),
                         std::min(window.right, rect.right), std::min(window.bottom, rect.bottom)};
    if (common.left >= common.right || common.top >= common.bottom)
        return false;
    return 10 * Area(common) > Area(window);
}

// At least two of four points inside the window find it under them.
bool SampledPointsHit(Display* display, Window registered, const tagRECT& window)
{
    const int stepX = (window.right - window.left) / 3;
    const int stepY = (window.bottom - window.top) / 3;
    int hits = 0, left = 4;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            const CZBSDKWnd under = WindowFromPoint_ZBSDKWnd(window.left + i * stepX, window.top + j * stepY);
            --left;
            if (!under.IsEmpty() && AncestorsReach(display, under.GetWindow(), registered))
                ++hits;
            if (hits >= 2)
                return true;
            if (hits + left < 2)
                return false;
        }
    return false;
}

}  // namespace

bool CheckRegWndTask(CZBSDKWnd registered, CZBSDKWnd foreground, const tagRECT& rect)
{
    if (registered == foreground)
        return true;
    tagRECT window{};
    if (!registered.GetWindowRect(window) || !ShowsEnough(window, rect))
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const bool passes = (!foreground.IsEmpty() && AncestorsReach(display, registered.GetWindow(), foreground.GetWindow())) ||
                        SampledPointsHit(display, registered.GetWindow(), window);
    XCloseDisplay(display);
    return passes;
}
