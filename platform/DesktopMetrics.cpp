#include "DesktopMetrics.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// The desktop widget of the running QApplication, or null.
QDesktopWidget* QtDesktopOrNull()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::desktop() : nullptr;
}

int StylePixelMetric(int metric)
{
    QStyle* style = QApplication::style();
    return style ? style->pixelMetric(static_cast<QStyle::PixelMetric>(metric)) : 0;
}

// The primary screen's widget of a virtual desktop, or null.
QWidget* VirtualDesktopPrimaryWidget(QDesktopWidget* desktop)
{
    return desktop->isVirtualDesktop() ? desktop->screen(desktop->primaryScreen()) : nullptr;
}

// Whether every screen has the primary one's depth (and so its number of colours). Asked of the
// screens themselves: the desktop's screen widgets have no metrics of their own.
int AllScreensShareTheDepth()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return 0;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->depth() != primary->depth())
            return 0;
    return 1;
}

}  // namespace

int GetSystemMetrics(int index)
{
    QDesktopWidget* desktop = QtDesktopOrNull();
    if (!desktop)
        return 0;
    const int primary = desktop->primaryScreen();
    QWidget* virtualPrimary = nullptr;
    switch (index) {
    case SM_CXSCREEN:
        return desktop->screenGeometry(primary).width();
    case SM_CYSCREEN:
        return desktop->screenGeometry(primary).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return StylePixelMetric(9);
    case SM_CYCAPTION:
        return StylePixelMetric(26);
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return desktop->availableGeometry(primary).width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
        return desktop->availableGeometry(primary).height();
    case SM_CXBORDER:
    case SM_CYBORDER:
        return StylePixelMetric(46);
    case SM_XVIRTUALSCREEN:
        virtualPrimary = VirtualDesktopPrimaryWidget(desktop);
        return virtualPrimary ? virtualPrimary->x() : 0;
    case SM_YVIRTUALSCREEN:
        virtualPrimary = VirtualDesktopPrimaryWidget(desktop);
        return virtualPrimary ? virtualPrimary->y() : 0;
    case SM_CXVIRTUALSCREEN:
        virtualPrimary = VirtualDesktopPrimaryWidget(desktop);
        return virtualPrimary ? virtualPrimary->frameGeometry().width() : 0;
    case SM_CYVIRTUALSCREEN:
        virtualPrimary = VirtualDesktopPrimaryWidget(desktop);
        return virtualPrimary ? virtualPrimary->frameGeometry().height() : 0;
    case SM_CMONITORS:
        return desktop->screenCount();
    case SM_SAMEDISPLAYFORMAT:
        return AllScreensShareTheDepth();
    default:
        return 0;
    }
}

BOOL EnumDisplayMonitors(HDC device, const tagRECT* clip, MONITORENUMPROC callback, LPARAM data)
{
    QDesktopWidget* desktop = QtDesktopOrNull();
    const int count = desktop ? desktop->screenCount() : 1;
    if (device || clip || !callback)
        return TRUE;
    for (int i = 0; i < count; ++i)
        callback(static_cast<HMONITOR>(i), nullptr, nullptr, data);
    return TRUE;
}

BOOL GetMonitorInfo(HMONITOR monitor, tagMONITORINFOEX* info)
{
    if (!info)
        return FALSE;
    info->szDevice.Format(L"%d", static_cast<int>(monitor));
    QDesktopWidget* desktop = QtDesktopOrNull();
    if (!desktop)
        return FALSE;
    const int screen = static_cast<int>(monitor);
    info->dwFlags = screen == desktop->primaryScreen() ? 1 : 0;
    const QRect geometry = desktop->screenGeometry(screen);
    info->rcMonitor = tagRECT{geometry.left(), geometry.top(), geometry.left() + geometry.width() - 1,
                              geometry.top() + geometry.height() - 1};
    return TRUE;
}

HMONITOR MonitorFromRect(const tagRECT*, DWORD)
{
    return 0;
}

