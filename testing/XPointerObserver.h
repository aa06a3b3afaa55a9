#pragma once
// What an X client sees of the pointer: where it is, and the button presses and releases on a
// window of its own over the whole screen. Opens its own connection to the display in DISPLAY
// (the test's Xvfb). Test thread only.

#include <X11/Xlib.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Eventually.h"

namespace zbtest {

class XPointerObserver {
public:
    // (event type, button) of one button event.
    typedef std::pair<int, unsigned int> ButtonEvent;
    // The press and release of one click of `button`.
    static std::vector<ButtonEvent> Click(unsigned int button)
    {
        return {{ButtonPress, button}, {ButtonRelease, button}};
    }

    // Throws std::runtime_error when the display cannot be opened.
    XPointerObserver() : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            throw std::runtime_error("cannot open the test's display");
        CoverTheScreen();
    }
    ~XPointerObserver() { XCloseDisplay(m_display); }
    XPointerObserver(const XPointerObserver&) = delete;
    XPointerObserver& operator=(const XPointerObserver&) = delete;

    Display* display() const { return m_display; }
    int Width() const { return DisplayWidth(m_display, DefaultScreen(m_display)); }
    int Height() const { return DisplayHeight(m_display, DefaultScreen(m_display)); }

    std::pair<int, int> Pointer() const
    {
        Window root = 0, child = 0;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &windowX, &windowY, &mask);
        return {x, y};
    }

    // Calls `pump` (the caller's event loop, where an injector may perform) until `count` button
    // events came or `timeoutMs` passed; returns those that came.
    std::vector<ButtonEvent> TakeButtons(size_t count, const std::function<void()>& pump, int timeoutMs)
    {
        Eventually(
            [&] {
                pump();
                XSync(m_display, False);
                while (XPending(m_display)) {
                    XEvent event;
                    XNextEvent(m_display, &event);
                    if (event.type == ButtonPress || event.type == ButtonRelease) {
                        m_buttons.push_back({event.type, event.xbutton.button});
                        m_positions.push_back({event.xbutton.x_root, event.xbutton.y_root});
                    }
                }
                return m_buttons.size() >= count;
            },
            timeoutMs);
        std::vector<ButtonEvent> buttons;
        buttons.swap(m_buttons);
        return buttons;
    }
    // Where the pointer was at each button event taken so far (since the last call), in order.
    std::vector<std::pair<int, int>> TakeButtonPositions()
    {
        std::vector<std::pair<int, int>> positions;
        positions.swap(m_positions);
        return positions;
    }

private:
    // A window over the whole screen that hears the button events; mapped before this returns.
    void CoverTheScreen()
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.event_mask = ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
        const Window window = XCreateWindow(m_display, DefaultRootWindow(m_display), 0, 0, Width(), Height(), 0,
                                            CopyFromParent, InputOutput, CopyFromParent,
                                            CWOverrideRedirect | CWEventMask, &attributes);
        XMapRaised(m_display, window);
        XEvent event;
        do {
            XNextEvent(m_display, &event);
        } while (event.type != MapNotify);
    }

    Display* m_display;
    std::vector<ButtonEvent> m_buttons;
    std::vector<std::pair<int, int>> m_positions;  // of the button events, taken or not
};

// A click of button 1 and of button 3, as TakeButtons reports them.
typedef std::vector<XPointerObserver::ButtonEvent> ButtonEvents;
inline const ButtonEvents kLeftClick = XPointerObserver::Click(1);
inline const ButtonEvents kRightClick = XPointerObserver::Click(3);

}  // namespace zbtest
