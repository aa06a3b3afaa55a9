#include "QLink.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

QLink::QLink(QWidget* parent) : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    underlined.setBold(true);
    underlined.setFamily("MS Shell Dlg 2");
    underlined.setPixelSize(11);
    underlined.setWeight(75);
    setFont(underlined);
}

void QLink::Open()
{
    QDesktopServices::openUrl(QUrl(m_link));
}

void QLink::mouseReleaseEvent(QMouseEvent*)
{
    Open();
}

void QLink::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        Open();
    else
        QLabel::keyPressEvent(event);
}

void QLink::enterEvent(QEvent*)
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
}

void QLink::leaveEvent(QEvent*)
{
    if (isEnabled())
        setCursor(Qt::ArrowCursor);
}
