#include "TrayHost.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>

namespace zbtest {

namespace {

const long kRequestDock = 0;
const long kEmbeddedNotify = 0;
const int kIconSize = 24;

// An icon window may go while it is docked: errors on the tray's own connection are ignored, others
// go to the handler that was there before.
std::atomic<Display*> s_trayDisplay{nullptr};
XErrorHandler s_previousHandler = nullptr;

int IgnoreTrayErrors(Display* display, XErrorEvent* error)
{
    if (display == s_trayDisplay.load())
        return 0;
    return s_previousHandler ? s_previousHandler(display, error) : 0;
}

}  // namespace

TrayHost::TrayHost(const std::string& display)
{
    m_display = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!m_display || ::pipe(m_wakePipe) != 0)
        return;
    Display* none = nullptr;
    if (s_trayDisplay.compare_exchange_strong(none, m_display))
        s_previousHandler = XSetErrorHandler(IgnoreTrayErrors);
    const int screen = DefaultScreen(m_display);
    const Window root = RootWindow(m_display, screen);
    m_host = XCreateSimpleWindow(m_display, root, 0, 0, kIconSize * 8, kIconSize, 0, 0,
                                 WhitePixel(m_display, screen));
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    XChangeWindowAttributes(m_display, m_host, CWOverrideRedirect, &attributes);
    XMapRaised(m_display, m_host);
    m_manager = XCreateSimpleWindow(m_display, root, -1, -1, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(m_display, ("_NET_SYSTEM_TRAY_S" + std::to_string(screen)).c_str(), False);
    m_opcode = XInternAtom(m_display, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom orientation = XInternAtom(m_display, "_NET_SYSTEM_TRAY_ORIENTATION", False);
    const long horizontal = 0;
    XChangeProperty(m_display, m_manager, orientation, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&horizontal), 1);
    XSetSelectionOwner(m_display, selection, m_manager, CurrentTime);
    if (XGetSelectionOwner(m_display, selection) != m_manager)
        return;
    XEvent announce{};
    announce.xclient.type = ClientMessage;
    announce.xclient.window = root;
    announce.xclient.message_type = XInternAtom(m_display, "MANAGER", False);
    announce.xclient.format = 32;
    announce.xclient.data.l[0] = CurrentTime;
    announce.xclient.data.l[1] = long(selection);
    announce.xclient.data.l[2] = long(m_manager);
    XSendEvent(m_display, root, False, StructureNotifyMask, &announce);
    XFlush(m_display);
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

TrayHost::~TrayHost()
{
    if (m_thread.joinable()) {
        const char stop = 1;
        (void)!::write(m_wakePipe[1], &stop, 1);
        m_thread.join();
    }
    for (int end : m_wakePipe)
        if (end >= 0)
            ::close(end);
    if (!m_display)
        return;
    Display* mine = m_display;
    if (s_trayDisplay.compare_exchange_strong(mine, nullptr))
        XSetErrorHandler(s_previousHandler);
    XCloseDisplay(m_display);
}

std::vector<unsigned long> TrayHost::DockedIcons()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_icons;
}

void TrayHost::Run()
{
    pollfd watched[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
    for (;;) {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == m_opcode &&
                event.xclient.data.l[1] == kRequestDock)
                Dock(static_cast<unsigned long>(event.xclient.data.l[2]));
        }
        if (::poll(watched, 2, 1000) > 0 && (watched[1].revents & POLLIN))
            return;
    }
}

void TrayHost::Dock(unsigned long icon)
{
    size_t index = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        index = m_icons.size();
        m_icons.push_back(icon);
    }
    XReparentWindow(m_display, icon, m_host, int(index) * kIconSize, 0);
    XResizeWindow(m_display, icon, kIconSize, kIconSize);
    XEvent notify{};
    notify.xclient.type = ClientMessage;
    notify.xclient.window = icon;
    notify.xclient.message_type = XInternAtom(m_display, "_XEMBED", False);
    notify.xclient.format = 32;
    notify.xclient.data.l[0] = CurrentTime;
    notify.xclient.data.l[1] = kEmbeddedNotify;
    notify.xclient.data.l[3] = long(m_host);
    XSendEvent(m_display, icon, False, NoEventMask, &notify);
    XMapRaised(m_display, icon);
    XFlush(m_display);
}

}  // namespace zbtest
