#include "QLink.h"

#include "QClickableUrl.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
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
    setFocusPolicy(Qt::TabFocus);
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
    if (QClickableUrl::IsActivationKey(*event))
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

void QLink::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = contentsRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
