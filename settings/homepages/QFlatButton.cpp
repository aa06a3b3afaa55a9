#include "QFlatButton.h"

#include <QPainter>

QFlatButton::QFlatButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    // A click opens what the button names; only the keyboard leaves the frame on it.
    setFocusPolicy(Qt::TabFocus);
}

void QFlatButton::DrawFocusFrame(QPainter& painter, const QWidget& widget)
{
    painter.setPen(QPen(QBrush(QColor(0, 0, 255)), 4));
    painter.drawRect(2, 2, widget.width() - 4, widget.height() - 4);
}

void QFlatButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    DrawFocusFrame(painter, *this);
}
