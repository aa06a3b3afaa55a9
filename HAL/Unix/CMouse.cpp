#include "CMouse.h"

#include <QCoreApplication>
#include <QX11Info>

#include "QMyMouseEvent.h"

// After Qt: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xinerama.h>

namespace {

constexpr unsigned int kWheelUpButton = 4;
constexpr unsigned int kWheelDownButton = 5;
// The pause before the press of a click.
constexpr unsigned long kClickPauseMs = 1;

}  // namespace

IMouse* CreateIMouse()
{
    return new CMouse;
}

CMouse::CMouse() : QObject(nullptr)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::moveToThread(application->thread());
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

void CMouse::Post(QMyMouseEvent* event)
{
    QCoreApplication::postEvent(static_cast<QObject*>(this), event);
}

int CMouse::SystemRelativeMouseDown(IMOUSE_CLICK_TYPE click, bool flag)
{
    Post(new QMyMouseEvent(IMOUSE_EVENT_RELATIVE_DOWN, click, flag));
    return 0;
}

int CMouse::SystemRelativeMouseMove(int dx, int dy)
{
    Post(new QMyMouseEvent(IMOUSE_EVENT_RELATIVE_MOVE, dx, dy));
    return 0;
}

int CMouse::SystemRelativeMouseUp(IMOUSE_CLICK_TYPE click, bool flag)
{
    Post(new QMyMouseEvent(IMOUSE_EVENT_RELATIVE_UP, click, flag));
    return 0;
}

void CMouse::SystemRelativeMouseClick(IMOUSE_CLICK_TYPE click, bool flag)
{
    Post(new QMyMouseEvent(IMOUSE_EVENT_RELATIVE_CLICK, click, flag));
}

void CMouse::SystemMouseScrollWheel(int n)
{
    Post(new QMyMouseEvent(IMOUSE_EVENT_WHEEL, n));
}

int CMouse::SystemAbsoluteMouseDown(int, IMOUSE_CLICK_TYPE click, int x, int y, bool flag, IMOUSE_POINTER_TYPE,
                                    unsigned short)
{
    Post(new QMyMouseEvent(IMOUSE_EVENT_ABSOLUTE_DOWN, click, x, y, flag));
    return 0;
}

int CMouse::SystemAbsoluteMouseDownAfter(unsigned long delayMs, IMOUSE_CLICK_TYPE click, int x, int y,
                                         IMOUSE_POINTER_TYPE, unsigned short)
{
    auto* event = new QMyMouseEvent(IMOUSE_EVENT_ABSOLUTE_DOWN, click, x, y, false);
    event->m_ulDelayMs = delayMs;
    Post(event);
    return 0;
}

int CMouse::SystemAbsoluteMouseMove(int, int x, int y, IMOUSE_POINTER_TYPE, unsigned short)
{
    Post(new QMyMouseEvent(IMOUSE_EVENT_ABSOLUTE_MOVE, x, y));
    return 0;
}

int CMouse::SystemAbsoluteMouseUp(int, IMOUSE_CLICK_TYPE click, int x, int y, bool flag, IMOUSE_POINTER_TYPE,
                                  unsigned short)
{
    Post(new QMyMouseEvent(IMOUSE_EVENT_ABSOLUTE_UP, click, x, y, flag));
    return 0;
}

bool CMouse::event(QEvent* event)
{
    if (event->type() != QMyMouseEvent::kType)
        return QObject::event(event);
    Perform(*static_cast<QMyMouseEvent*>(event));
    return true;
}

void CMouse::Perform(const QMyMouseEvent& request)
{
    if (!OpenDisplay())
        return;
    switch (request.m_eEventType) {
    case IMOUSE_EVENT_RELATIVE_MOVE:
        MoveBy(request.m_nX, request.m_nY);
        break;
    case IMOUSE_EVENT_RELATIVE_UP:
    case IMOUSE_EVENT_ABSOLUTE_UP:
        Button(request.m_eClickType, false);
        break;
    case IMOUSE_EVENT_RELATIVE_CLICK:
        Button(request.m_eClickType, true, kClickPauseMs);
        Button(request.m_eClickType, false);
        break;
    case IMOUSE_EVENT_WHEEL:
        Wheel(request.m_nWheel);
        break;
    case IMOUSE_EVENT_ABSOLUTE_DOWN:
        MoveTo(request.m_nX, request.m_nY);
        Button(request.m_eClickType, true, request.m_ulDelayMs);
        break;
    case IMOUSE_EVENT_ABSOLUTE_MOVE:
        MoveTo(request.m_nX, request.m_nY);
        break;
    case IMOUSE_EVENT_RELATIVE_DOWN:
    default:
        Button(request.m_eClickType, true);
        break;
    }
    XFlush(m_pDisplay);
}

bool CMouse::OpenDisplay()
{
    if (m_pDisplay)
        return true;
    Display* display = QX11Info::isPlatformX11() ? QX11Info::display() : nullptr;
    if (!display)
        return false;
    m_pDisplay = display;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    m_bXTestAvailable = XTestQueryExtension(m_pDisplay, &eventBase, &errorBase, &major, &minor);
    if (XineramaQueryExtension(m_pDisplay, &eventBase, &errorBase))
        m_bXineramaActive = XineramaIsActive(m_pDisplay);
    return true;
}

void CMouse::MoveTo(int x, int y)
{
    // A screen the display does not have would index past its screen list: the application's
    // screen is used instead.
    int screen = m_bXineramaActive ? QX11Info::appScreen() : m_nScreen.load();
    if (screen < 0 || screen >= ScreenCount(m_pDisplay))
        screen = QX11Info::appScreen();
    XWarpPointer(m_pDisplay, None, RootWindow(m_pDisplay, screen), 0, 0, 0, 0, x, y);
}

void CMouse::MoveBy(int dx, int dy)
{
    if (m_bXTestAvailable)
        XTestFakeRelativeMotionEvent(m_pDisplay, dx, dy, 0);
    else
        XWarpPointer(m_pDisplay, None, None, 0, 0, 0, 0, dx, dy);
}

void CMouse::Button(IMOUSE_CLICK_TYPE click, bool press, unsigned long delayMs)
{
    if (m_bXTestAvailable)
        XTestFakeButtonEvent(m_pDisplay, XButton(click), press ? True : False, delayMs);
}

void CMouse::Wheel(int n)
{
    if (n == 0 || !m_bXTestAvailable)
        return;
    const unsigned int button = n > 0 ? kWheelUpButton : kWheelDownButton;
    const long long clicks = n > 0 ? n : -static_cast<long long>(n);
    for (long long i = 0; i < clicks; ++i) {
        XTestFakeButtonEvent(m_pDisplay, button, True, 0);
        XTestFakeButtonEvent(m_pDisplay, button, False, 0);
    }
}
