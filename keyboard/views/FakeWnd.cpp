#include "FakeWnd.h"

#include <QEvent>
#include <QTimer>

#include "ZENTAToolWindow.h"

CFakeWnd::CFakeWnd(CZENTAToolWindow* toolWindow) : QWidget(nullptr, Qt::FramelessWindowHint), m_toolWindow(toolWindow) {}

void CFakeWnd::DoMinimizeFakeWindow()
{
    if (m_toolWindow)
        setGeometry(m_toolWindow->geometry());
    QTimer::singleShot(kShowNormalDelay, this, [this] { showNormal(); });
    QTimer::singleShot(kMinimizeDelay, this, [this] { showMinimized(); });
    QTimer::singleShot(kHideToolDelay, this, [this] {
        if (m_toolWindow)
            m_toolWindow->hide();
    });
}

bool CFakeWnd::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        Q_EMIT closed();
        return false;
    }
    if (event->type() == QEvent::WindowStateChange && m_toolWindow) {
        if (windowState() != Qt::WindowNoState)
            return true;
        if (m_toolWindow->isHidden()) {
            QTimer::singleShot(kShowToolDelay, this, [this] {
                if (m_toolWindow)
                    m_toolWindow->show();
            });
            QTimer::singleShot(kHideSelfDelay, this, [this] { hide(); });
            return true;
        }
        return false;
    }
    // The widget's own handling is skipped; the object's deferred calls (the zero-delay steps
    // above among them) and deletions still run.
    return QObject::event(event);
}

void CFakeWnd::paintEvent(QPaintEvent*) {}
