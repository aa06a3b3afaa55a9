#include "CMouse.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QX11Info>

// After Qt: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xinerama.h>

namespace {

constexpr unsigned int kWheelUpButton = 4;
constexpr unsigned int kWheelDownButton = 5;
// The pause before the press of a click.
constexpr unsigned long kClickPauseMs = 1;

// Whether the server has closed the connection (it went before the thread ended).
bool ServerHasGone(int descriptor)
{
    pollfd state{descriptor, POLLIN, 0};
    if (poll(&state, 1, 0) <= 0)
        return false;
    char byte;
    return (state.revents & (POLLHUP | POLLERR)) || recv(descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

IMouse* CreateIMouse()
{
    return new CMouse;
}

unsigned int CMouse::XButton(IMOUSE_CLICK_TYPE click)
{
    switch (SwapButtonsIfNeeded(click)) {
    case IMOUSE_CLICK_RIGHT:
        return 3;
    case IMOUSE_CLICK_MIDDLE:
        return 2;
    default:
        return 1;
    }
}

struct CMouse::Connection {
    ~Connection()
    {
        if (!display)
            return;
        // Closing through Xlib would wait for a gone server's answer, and Xlib's I/O error
        // handler would end the process.
        if (ServerHasGone(ConnectionNumber(display)))
            close(ConnectionNumber(display));
        else
            XCloseDisplay(display);
    }
    Display* display = nullptr;
    bool opened = false;  // an attempt was made (it is made once per thread)
    bool xtest = false;
    bool xinerama = false;
    int appScreen = 0;  // the application's screen, looked up once
};

CMouse::Connection* CMouse::ThreadConnection()
{
    thread_local Connection connection;
    if (connection.opened)
        return connection.display ? &connection : nullptr;
    Display* application = QX11Info::isPlatformX11() ? QX11Info::display() : nullptr;
    if (!application)
        return nullptr;  // asked again with the next request
    connection.opened = true;
    connection.display = XOpenDisplay(DisplayString(application));
    if (!connection.display)
        return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    connection.xtest = XTestQueryExtension(connection.display, &eventBase, &errorBase, &major, &minor);
    if (XineramaQueryExtension(connection.display, &eventBase, &errorBase))
        connection.xinerama = XineramaIsActive(connection.display);
    connection.appScreen = QX11Info::appScreen();
    return &connection;
}

template <typename Requests>
void CMouse::Perform(Requests requests)
{
    if (Connection* connection = ThreadConnection()) {
        requests(*connection);
        XFlush(connection->display);
    }
}

int CMouse::SystemRelativeMouseDown(IMOUSE_CLICK_TYPE click, bool)
{
    Perform([&](Connection& connection) {
        Button(connection, click, true);
    });
    return 0;
}

int CMouse::SystemRelativeMouseMove(int dx, int dy)
{
    Perform([&](Connection& connection) {
        MoveBy(connection, dx, dy);
    });
    return 0;
}

int CMouse::SystemRelativeMouseUp(IMOUSE_CLICK_TYPE click, bool)
{
    Perform([&](Connection& connection) {
        Button(connection, click, false);
    });
    return 0;
}

void CMouse::SystemRelativeMouseClick(IMOUSE_CLICK_TYPE click, bool)
{
    Perform([&](Connection& connection) {
        Button(connection, click, true, kClickPauseMs);
        Button(connection, click, false);
    });
}

void CMouse::SystemMouseScrollWheel(int n)
{
    Perform([&](Connection& connection) {
        Wheel(connection, n);
    });
}

int CMouse::SystemAbsoluteMouseDown(int, IMOUSE_CLICK_TYPE click, int x, int y, bool, IMOUSE_POINTER_TYPE,
                                    unsigned short)
{
    return SystemAbsoluteMouseDownAfter(0, click, x, y, IMOUSE_POINTER_TYPE(), 0);
}

int CMouse::SystemAbsoluteMouseDownAfter(unsigned long delayMs, IMOUSE_CLICK_TYPE click, int x, int y,
                                         IMOUSE_POINTER_TYPE, unsigned short)
{
    Perform([&](Connection& connection) {
        MoveTo(connection, x, y);
        Button(connection, click, true, delayMs);
    });
    return 0;
}

int CMouse::SystemAbsoluteMouseMove(int, int x, int y, IMOUSE_POINTER_TYPE, unsigned short)
{
    Perform([&](Connection& connection) {
        MoveTo(connection, x, y);
    });
    return 0;
}

int CMouse::SystemAbsoluteMouseUp(int, IMOUSE_CLICK_TYPE click, int, int, bool, IMOUSE_POINTER_TYPE, unsigned short)
{
    return SystemRelativeMouseUp(click, false);
}

void CMouse::MoveTo(Connection& connection, int x, int y)
{
    // A screen the display does not have would index past its screen list: the application's
    // screen is used instead.
    Display* display = connection.display;
    int screen = connection.xinerama ? connection.appScreen : m_nScreen.load();
    if (screen < 0 || screen >= ScreenCount(display))
        screen = connection.appScreen;
    XWarpPointer(display, None, RootWindow(display, screen), 0, 0, 0, 0, x, y);
}

void CMouse::MoveBy(Connection& connection, int dx, int dy)
{
    if (connection.xtest)
        XTestFakeRelativeMotionEvent(connection.display, dx, dy, 0);
    else
        XWarpPointer(connection.display, None, None, 0, 0, 0, 0, dx, dy);
}

void CMouse::Button(Connection& connection, IMOUSE_CLICK_TYPE click, bool press, unsigned long delayMs)
{
    if (connection.xtest)
        XTestFakeButtonEvent(connection.display, XButton(click), press ? True : False, delayMs);
}

void CMouse::Wheel(Connection& connection, int n)
{
    if (n == 0 || !connection.xtest)
        return;
    const unsigned int button = n > 0 ? kWheelUpButton : kWheelDownButton;
    const long long clicks = n > 0 ? n : -static_cast<long long>(n);
    for (long long i = 0; i < clicks; ++i) {
        XTestFakeButtonEvent(connection.display, button, True, 0);
        XTestFakeButtonEvent(connection.display, button, False, 0);
    }
}
