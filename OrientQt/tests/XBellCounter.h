#pragma once
// The bells rung on the test's X server, as the server reports them to a connection of the
// test's own (XKB bell notifications). Count() first makes a round trip on the application's own
// connection, so every bell the application asked for before is counted. GUI thread only.

#include <QX11Info>

// After the Qt headers: X11's macros break them.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace orienttest {

class XBellCounter {
public:
    XBellCounter() : m_display(XOpenDisplay(nullptr))
    {
        int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (m_display && XkbQueryExtension(m_display, &opcode, &event, &error, &major, &minor)) {
            m_eventBase = event;
            XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
            XSync(m_display, False);
        }
    }
    ~XBellCounter()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XBellCounter(const XBellCounter&) = delete;
    XBellCounter& operator=(const XBellCounter&) = delete;

    bool Ready() const { return m_eventBase >= 0; }

    // The bells since the counter was made (or last reset).
    int Count()
    {
        if (!Ready())
            return -1;
        if (Display* application = QX11Info::display())
            XSync(application, False);
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == m_eventBase && reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
                ++m_count;
        }
        return m_count;
    }
    void Reset()
    {
        Count();
        m_count = 0;
    }

private:
    Display* m_display;
    int m_eventBase = -1;
    int m_count = 0;
};

}  // namespace orienttest
