#include "ProgramWindows.h"

#include <unistd.h>

#include <optional>

#include "Eventually.h"
#include "PictureChecks.h"
#include "ProcStat.h"
#include "TestOutput.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace zbtest {

GoneWindowsTolerated::GoneWindowsTolerated(Display* display) : m_display(display)
{
    XSync(m_display, False);
    m_previous = reinterpret_cast<Handler>(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }));
}

GoneWindowsTolerated::~GoneWindowsTolerated()
{
    XSync(m_display, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
}

std::vector<unsigned long> WindowsTitled(Display* display, const std::string& title)
{
    GoneWindowsTolerated tolerated(display);
    std::vector<unsigned long> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found.push_back(children[i]);
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

void SendKey(Display* display, unsigned long window, unsigned long keysym)
{
    GoneWindowsTolerated tolerated(display);
    XEvent event = {};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, keysym);
    for (int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

void SendEscape(Display* display, unsigned long window)
{
    SendKey(display, window, XK_Escape);
}

void RequestClose(Display* display, unsigned long window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

QImage WindowIcon(Display* display, unsigned long window)
{
    GoneWindowsTolerated tolerated(display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QImage icon;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count > 2) {
        // 32-bit items come as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        const int width = static_cast<int>(values[0]), height = static_cast<int>(values[1]);
        if (width > 0 && height > 0 && count >= 2 + static_cast<unsigned long>(width) * height) {
            icon = QImage(width, height, QImage::Format_ARGB32);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    icon.setPixel(x, y, static_cast<QRgb>(values[2 + y * width + x]));
        }
    }
    if (data)
        XFree(data);
    return icon;
}

bool FixedSize(Display* display, unsigned long window)
{
    GoneWindowsTolerated tolerated(display);
    XSizeHints hints = {};
    long supplied = 0;
    return XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize) &&
           (hints.flags & PMaxSize) && hints.min_width == hints.max_width && hints.min_height == hints.max_height;
}

QImage Grab(Display* display, unsigned long window)
{
    GoneWindowsTolerated tolerated(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return QImage();
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage shot(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            shot.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return shot;
}

long CpuMsOver(pid_t pid, int ms)
{
    const std::optional<ProcStat> before = ReadProcStat(pid);
    usleep(static_cast<useconds_t>(ms) * 1000);
    const std::optional<ProcStat> after = ReadProcStat(pid);
    if (!before || !after)
        return -1;
    return static_cast<long>((after->cpuTicks - before->cpuTicks) * 1000 /
                             static_cast<unsigned long long>(sysconf(_SC_CLK_TCK)));
}

bool SaveScreenshot(Display* display, unsigned long window, const std::string& name, int timeoutMs)
{
    QImage shot;
    if (!Eventually(
            [&] {
                shot = Grab(display, window);
                return !shot.isNull() && !OneColour(shot);
            },
            timeoutMs))
        return false;
    return shot.save(QString::fromStdString(TestOutputFolder() + "/" + name + ".png"));
}

}  // namespace zbtest
