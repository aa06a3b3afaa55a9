// The focused probe window and the X helpers of the key injection tests.

#include "KeyProbe.h"

#include <stdexcept>

#include "Eventually.h"
#include "RunProgram.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace keyprobe {

std::string Describe(const KeyEvents& events)
{
    std::string text;
    for (const KeyEvent& event : events) {
        if (!text.empty())
            text += ", ";
        text += (event.press ? "down " : "up ") + std::to_string(event.keycode);
    }
    return text.empty() ? "(nothing)" : text;
}

struct KeyProbe::Impl {
    Display* display = nullptr;
    ::Window window = 0;
    KeyEvents pending;

    void Read()
    {
        XSync(display, False);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == KeyPress || event.type == KeyRelease)
                pending.push_back(KeyEvent{event.type == KeyPress, static_cast<int>(event.xkey.keycode)});
        }
    }
};

KeyProbe::KeyProbe(int x, int y, int width, int height) : m_impl(std::make_unique<Impl>())
{
    m_impl->display = XOpenDisplay(nullptr);
    if (!m_impl->display)
        throw std::runtime_error("cannot open the test's display");
    Display* display = m_impl->display;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | StructureNotifyMask;
    m_impl->window = XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWEventMask, &attributes);
    XStoreName(display, m_impl->window, "KeyProbe");
    XMapRaised(display, m_impl->window);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    TakeFocus();
}

KeyProbe::~KeyProbe()
{
    XDestroyWindow(m_impl->display, m_impl->window);
    XCloseDisplay(m_impl->display);
}

unsigned long KeyProbe::Window() const
{
    return m_impl->window;
}

bool KeyProbe::TakeFocus()
{
    XSetInputFocus(m_impl->display, m_impl->window, RevertToParent, CurrentTime);
    XSync(m_impl->display, False);
    return HasFocus();
}

bool KeyProbe::HasFocus() const
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_impl->display, &focus, &revert);
    return focus == m_impl->window;
}

KeyEvents KeyProbe::Take(size_t count, int timeoutMs, const std::function<void()>& pump)
{
    zbtest::Eventually(
        [&] {
            if (pump)
                pump();
            m_impl->Read();
            return m_impl->pending.size() >= count;
        },
        timeoutMs);
    KeyEvents events;
    events.swap(m_impl->pending);
    return events;
}

KeyEvents KeyProbe::TakeAll(int quietMs, const std::function<void()>& pump)
{
    // Nothing arrives to make this true: it waits the whole time, reading as it goes.
    zbtest::Eventually(
        [&] {
            if (pump)
                pump();
            m_impl->Read();
            return false;
        },
        quietMs);
    KeyEvents events;
    events.swap(m_impl->pending);
    return events;
}

namespace {

struct Connection {
    Connection() : display(XOpenDisplay(nullptr))
    {
        if (!display)
            throw std::runtime_error("cannot open the test's display");
    }
    ~Connection() { XCloseDisplay(display); }
    Display* display;
};

}  // namespace

bool CapsLockLed()
{
    Connection connection;
    XKeyboardState state{};
    XGetKeyboardControl(connection.display, &state);
    return (state.led_mask & 1) != 0;
}

void PressAndRelease(int keycode)
{
    Connection connection;
    XTestFakeKeyEvent(connection.display, static_cast<unsigned>(keycode), True, 0);
    XTestFakeKeyEvent(connection.display, static_cast<unsigned>(keycode), False, 0);
    XSync(connection.display, False);
}

bool SetKeymap(const std::string& layout, const std::string& variant)
{
    std::vector<std::string> arguments{"setxkbmap", layout};
    if (!variant.empty())
        arguments.push_back(variant);
    return zbtest::RunProgram(arguments, environ, 20000) == 0;
}

std::string SymbolsName()
{
    Connection connection;
    std::string name;
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return name;
    if (XkbGetNames(connection.display, XkbSymbolsNameMask, keyboard) == Success && keyboard->names &&
        keyboard->names->symbols) {
        char* text = XGetAtomName(connection.display, keyboard->names->symbols);
        if (text) {
            name = text;
            XFree(text);
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return name;
}

}  // namespace keyprobe
