#include "QFlatButton.h"

#include <QPainter>

#include "QClickableUrl.h"

QFlatButton::QFlatButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    // A click opens what the button names; only the keyboard leaves the frame on it.
    setFocusPolicy(Qt::TabFocus);
}

void QFlatButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QClickableUrl::DrawFocusFrame(painter, *this);
}
