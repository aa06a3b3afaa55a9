#include "ScreenGrab.h"

#include <QPainter>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "IScreenLayout.h"

namespace {

// Errors of a failed read (a rectangle outside the root window) would end the process under
// Xlib's default handler; while one of these lives they are dropped.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

class CXErrorsIgnored {
public:
    explicit CXErrorsIgnored(Display* display)
        : m_display(display), m_previous(XSetErrorHandler(IgnoreXError))
    {
    }
    ~CXErrorsIgnored()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    CXErrorsIgnored(const CXErrorsIgnored&) = delete;
    CXErrorsIgnored& operator=(const CXErrorsIgnored&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous;
};

const unsigned char* Row(const XImage* image, int y)
{
    return reinterpret_cast<const unsigned char*>(image->data) + static_cast<size_t>(y) * image->bytes_per_line;
}

// Copies `rowBytes` bytes of each row into an image of that format.
QImage CopyRows(const XImage* image, QImage::Format format, size_t rowBytes)
{
    QImage copy(image->width, image->height, format);
    for (int y = 0; y < image->height; ++y)
        std::memcpy(copy.scanLine(y), Row(image, y), rowBytes);
    return copy;
}

// The rows of a 32-bit image as they are, their padding byte made opaque: Qt's RGB format holds
// 0xff there, and a painter copies the byte into the images it draws on.
QImage Copy32bppRows(const XImage* image)
{
    QImage copy = CopyRows(image, QImage::Format_RGB32, static_cast<size_t>(image->width) * 4);
    for (int y = 0; y < copy.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            row[x] |= 0xff000000u;
    }
    return copy;
}

QImage Convert24bppTo32bpp(const XImage* image)
{
    QImage converted(image->width, image->height, QImage::Format_RGB32);
    const bool lsbFirst = image->byte_order == LSBFirst;
    for (int y = 0; y < image->height; ++y) {
        const unsigned char* in = Row(image, y);
        QRgb* out = reinterpret_cast<QRgb*>(converted.scanLine(y));
        for (int x = 0; x < image->width; ++x, in += 3) {
            const unsigned value = lsbFirst ? in[0] | in[1] << 8 | in[2] << 16 : in[0] << 16 | in[1] << 8 | in[2];
            out[x] = 0xff000000u | value;
        }
    }
    return converted;
}

// Reads a rectangle of a root window; null when the server refuses it.
XImage* ReadRectangle(Display* display, Window root, const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return nullptr;
    CXErrorsIgnored ignored(display);
    return XGetImage(display, root, r.x(), r.y(), static_cast<unsigned>(r.width()),
                     static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
}

// The rectangle of one screen's grab: -2 takes G's value, the origin is moved onto G and the
// size cut at its far edges.
QRect ClampToGeometry(const QRect& g, int x, int y, int width, int height)
{
    if (x == -2)
        x = g.left();
    if (y == -2)
        y = g.top();
    if (width == -2)
        width = g.width();
    if (height == -2)
        height = g.height();
    const int e = g.right() + 1;
    const int f = g.bottom() + 1;
    x = std::min(std::max(x, g.left()), e);
    y = std::min(std::max(y, g.top()), f);
    if (x + width > e)
        width = e - x;
    if (y + height > f)
        height = f - y;
    return QRect(x, y, std::max(width, 0), std::max(height, 0));
}

void GrabAllScreens(Display* display, int xScreen, const IScreenLayout& layout, QImage& result)
{
    const QRect all = GetAllDisplayGeometry();
    result = QImage(all.width(), all.height(), QImage::Format_ARGB32);
    result.fill(0);
    QPainter painter(&result);
    const Window root = RootWindow(display, xScreen);
    for (int i = 0; i < layout.NumberOfScreens(); ++i) {
        const QRect geometry = layout.ScreenGeometry(i);
        XImage* image = ReadRectangle(display, root, geometry);
        if (!image)
            continue;
        QImage converted;
        if (ConvertXImage(display, xScreen, image, converted) && !converted.isNull())
            painter.drawImage(geometry.topLeft(), converted);
        XDestroyImage(image);
    }
}

void GrabOneScreen(Display* display, int xScreen, const QRect& rect, QImage& result)
{
    if (xScreen >= ScreenCount(display))
        return;
    XImage* image = ReadRectangle(display, RootWindow(display, xScreen), rect);
    if (!image)
        return;
    ConvertXImage(display, xScreen, image, result);
    XDestroyImage(image);
}

}  // namespace

QRect GetAllDisplayGeometry()
{
    const IScreenLayout& layout = ScreenLayoutSeam::Current();
    const int count = layout.NumberOfScreens();
    if (count <= 0)
        return QRect();
    QRect all = layout.ScreenGeometry(0);
    QRect previous = all;
    for (int i = 1; i < count; ++i) {
        const QRect geometry = layout.ScreenGeometry(i);
        QRect added = geometry;
        if (geometry.topLeft() == previous.topLeft())
            added.setLeft(previous.right() + 1);
        // A flipped rectangle (a narrower clone) would add its span reversed.
        if (!added.isEmpty())
            all |= added;
        previous = geometry;
    }
    return all;
}

bool GrabScreen(QImage& result, int screen, int x, int y, int width, int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        result = QImage();
        return false;
    }
    const IScreenLayout& layout = ScreenLayoutSeam::Current();
    if (screen == -2)
        screen = DefaultScreen(display);
    if (screen < -1 || screen >= layout.NumberOfScreens()) {
        XCloseDisplay(display);
        result = QImage();
        return false;
    }
    const bool virtualDesktop = layout.IsVirtualDesktop();
    const int xScreen = virtualDesktop ? DefaultScreen(display) : std::max(screen, 0);
    if (screen == -1) {
        GrabAllScreens(display, xScreen, layout, result);
    } else {
        QRect geometry = layout.ScreenGeometry(screen);
        // A rectangle given on the default screen of a virtual desktop may span all monitors.
        if (screen == DefaultScreen(display) && virtualDesktop && width != -2 && height != -2)
            geometry = GetAllDisplayGeometry();
        GrabOneScreen(display, xScreen, ClampToGeometry(geometry, x, y, width, height), result);
    }
    XCloseDisplay(display);
    return !result.isNull();
}

void Set8bppColorTable(Display* display, int xScreen, XImage* image, QImage& result)
{
    if (!image || !display || xScreen < 0 || xScreen >= ScreenCount(display)) {
        result = QImage();
        return;
    }
    QImage indexed = CopyRows(image, QImage::Format_Indexed8, static_cast<size_t>(image->width));
    const Visual* visual = DefaultVisual(display, xScreen);
    if (!visual) {
        result = QImage();
        return;
    }
    const int count = std::min(visual->map_entries, 256);
    std::vector<XColor> cells(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i].pixel = i;
    if (count > 0)
        XQueryColors(display, DefaultColormap(display, xScreen), cells.data(), count);
    QVector<QRgb> colours;
    colours.reserve(count);
    for (const XColor& cell : cells)
        colours.append(qRgba(cell.red >> 8, cell.green >> 8, cell.blue >> 8, 255));
    indexed.setColorTable(colours);
    result = indexed;
}

void Convert16bppTo32bpp(XImage* image, QImage& result)
{
    if (!image) {
        result = QImage();
        return;
    }
    QImage converted(image->width, image->height, QImage::Format_RGB32);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            converted.setPixel(x, y, qRgb(((p >> 11) & 31) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3));
        }
    }
    result = converted;
}

bool ConvertXImage(Display* display, int xScreen, XImage* image, QImage& result)
{
    if (!image)
        return false;
    switch (image->bits_per_pixel) {
    case 8:
        Set8bppColorTable(display, xScreen, image, result);
        return true;
    case 16:
        Convert16bppTo32bpp(image, result);
        return true;
    case 24:
        result = Convert24bppTo32bpp(image);
        return true;
    case 32:
        result = Copy32bppRows(image);
        return true;
    default:
        return false;
    }
}
