#include "CMyApplication.h"

#include <QDesktopWidget>
#include <QRect>

#include <memory>

#include "CDidav50SDKWnd.h"

CMyApplication* pMyApp_G = nullptr;

CMyApplication::CMyApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

void CMyApplication::CreateIdleTask()
{
    m_idleTimer.start(kIdleIntervalMs, this);
}

void CMyApplication::timerEvent(QTimerEvent*)
{
    m_idleTick.Tick();
}

void CMyApplication::OnResized(int screen)
{
    std::unique_ptr<CDidav50SDKWnd> window(new CDidav50SDKWnd);
    QDesktopWidget* desktop = QApplication::desktop();
    if (!desktop)
        return;
    const QRect geometry = desktop->screenGeometry(screen);
    const long size = (static_cast<long>(geometry.height()) << 16) | (geometry.width() & 0xFFFF);
    // The desktop widget paints on the root window: its depth is the display's.
    window->OnDisplayChange(static_cast<unsigned int>(desktop->depth()), size);
}
