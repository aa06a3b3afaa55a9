// Qt's headers before Xlib's macros.
#include "CAtlString.h"
#include "WinTime.h"

#include "X11Lookups.h"

#include <X11/Xutil.h>
#include <poll.h>

#include <cstdlib>
#include <string>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The attribute cache and its stamp, guarded by the lock.
std::mutex attributeCacheLock_G;
std::map<Window, XWindowAttributes> attributeCache_G;
DWORD attributeCacheStamp_G = 0;
bool attributeCacheStamped_G = false;


// The children of a window, bottom first; freed with the object.
class Children {
public:
    Children(Display* display, Window window)
    {
        Window root = 0;
        Window parent = 0;
        if (!XQueryTree(display, window, &root, &parent, &m_list, &m_count))
            m_list = nullptr;
    }
    ~Children()
    {
        if (m_list)
            XFree(m_list);
    }
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;

    bool Empty() const { return !m_list; }
    unsigned int Count() const { return m_list ? m_count : 0; }
    Window operator[](unsigned int i) const { return m_list[i]; }

private:
    Window* m_list = nullptr;
    unsigned int m_count = 0;
};

// A window may vanish while a lookup walks the tree; Xlib's default handler would end the process on
// the error that follows, so errors are ignored (the call in question reports failure).
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

std::once_flag errorHandlerSet_G;

// The lookups' own connections, so that their I/O errors are told apart from other connections'.
std::atomic<Display*> pointConnection_G{nullptr};
std::atomic<Display*> nameConnection_G{nullptr};
XIOErrorHandler previousIoErrorHandler_G = nullptr;  // written once, before any lookup connects

// Xlib's own I/O error handler ends the process. A lookup connection's error goes on to its exit
// handler instead; any other connection's to the handler that was there before.
int QuietIoErrorOfLookups(Display* display)
{
    if (display == pointConnection_G.load() || display == nameConnection_G.load())
        return 0;
    return previousIoErrorHandler_G ? previousIoErrorHandler_G(display) : 0;
}

}  // namespace

Status XGetWindowAttributesCached(Display* display, Window window, XWindowAttributes* attributes)
{
    {
        std::lock_guard<std::mutex> lock(attributeCacheLock_G);
        const DWORD now = GetTickCount();
        if (!attributeCacheStamped_G || now - attributeCacheStamp_G > 999) {
            attributeCache_G.clear();
            attributeCacheStamp_G = now;
            attributeCacheStamped_G = true;
        }
        const auto found = attributeCache_G.find(window);
        if (found != attributeCache_G.end()) {
            *attributes = found->second;
            return 1;
        }
    }
    const Status status = XGetWindowAttributes(display, window, attributes);
    if (status) {
        std::lock_guard<std::mutex> lock(attributeCacheLock_G);
        attributeCache_G[window] = *attributes;
    }
    return status;
}

Window WindowFromPointRecursive(Display* display, Window window, int x, int y)
{
    const Children children(display, window);
    if (children.Empty())
        return 0;
    for (unsigned int i = children.Count(); i-- > 0;) {
        const Window child = children[i];
        XWindowAttributes attributes;
        if (!XGetWindowAttributesCached(display, child, &attributes) || attributes.map_state != IsViewable)
            continue;
        int rx = 0;
        int ry = 0;
        Window unused = 0;
        if (!XTranslateCoordinates(display, child, DefaultRootWindow(display), -attributes.border_width,
                                   -attributes.border_width, &rx, &ry, &unused))
            continue;
        if (rx < x && x < rx + attributes.width && ry < y && y < ry + attributes.height) {
            const Window deeper = WindowFromPointRecursive(display, child, x, y);
            return deeper ? deeper : child;
        }
    }
    return 0;
}

Window FindWindowByNameRecursive(Display* display, Window window, const wchar_t* name)
{
    const Children children(display, window);
    for (unsigned int i = children.Count(); i-- > 0;) {
        const Window child = children[i];
        char* fetched = nullptr;
        if (XFetchName(display, child, &fetched) && fetched) {
            const bool equal = CAtlString(fetched) == name;
            XFree(fetched);
            if (equal)
                return child;
        }
        if (const Window found = FindWindowByNameRecursive(display, child, name))
            return found;
    }
    return 0;
}

namespace {
// Xlib ends the process when a connection breaks; this returns instead and marks the connection
// broken, so its owner closes it (a broken connection is closed without talking to the server).
void MarkBroken(Display*, void* broken)
{
    *static_cast<bool*>(broken) = true;
}

// A connection to the default display, guarded by its lock: opened at the first lookup, and again
// when DISPLAY names another server or the server hung up; the old one is closed then.
class DefaultDisplayConnection {
public:
    explicit DefaultDisplayConnection(std::atomic<Display*>& published) : m_published(published) {}

    template <class Lookup>
    CZBSDKWnd Run(Lookup lookup)
    {
        std::call_once(errorHandlerSet_G, [] {
            XSetErrorHandler(IgnoreError);
            previousIoErrorHandler_G = XSetIOErrorHandler(QuietIoErrorOfLookups);
        });
        std::lock_guard<std::mutex> lock(m_lock);
        Display* display = Open();
        if (!display)
            return CZBSDKWnd();
        return CZBSDKWnd(lookup(display, DefaultRootWindow(display)));
    }

private:
    static bool HungUp(Display* display)
    {
        pollfd entry{ConnectionNumber(display), POLLIN | POLLRDHUP, 0};
        return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) != 0;
    }
    // The connection, (re)opened as needed; null when the display cannot be opened.
    Display* Open()
    {
        const char* name = std::getenv("DISPLAY");
        const std::string wanted = name ? name : "";
        if (m_display && (m_broken || HungUp(m_display) || wanted != m_name)) {
            // On a hung-up connection the closing sync fails, MarkBroken returns, and Xlib frees it.
            XCloseDisplay(m_display);
            m_published.store(nullptr);
            m_display = nullptr;
        }
        if (!m_display) {
            m_broken = false;
            m_display = XOpenDisplay(nullptr);
            m_name = wanted;
            if (m_display) {
                XSetIOErrorExitHandler(m_display, MarkBroken, &m_broken);
                m_published.store(m_display);
            }
        }
        return m_display;
    }

    std::mutex m_lock;
    Display* m_display = nullptr;  // guarded by m_lock, as are the two below
    std::string m_name;
    bool m_broken = false;  // set by Xlib when the connection broke during a lookup
    std::atomic<Display*>& m_published;  // m_display, for the I/O error handler
};

// Point and focus lookups of the contact road; the walks of the whole tree by window name have a
// connection of their own, so a contact never waits behind one.
DefaultDisplayConnection pointLookups_G(pointConnection_G);
DefaultDisplayConnection nameLookups_G(nameConnection_G);
}  // namespace

CZBSDKWnd WindowFromPoint_ZBSDKWnd(int x, int y)
{
    return pointLookups_G.Run(
        [x, y](Display* display, Window root) { return WindowFromPointRecursive(display, root, x, y); });
}

CZBSDKWnd GetForegroundWindow_ZBSDKWnd()
{
    return pointLookups_G.Run([](Display* display, Window) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus;
    });
}

CZBSDKWnd FindWindowByName_ZBSDKWnd(const wchar_t* name)
{
    if (!name)
        return CZBSDKWnd();
    return nameLookups_G.Run(
        [name](Display* display, Window root) { return FindWindowByNameRecursive(display, root, name); });
}
