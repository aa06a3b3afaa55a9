#include "QClickableLabel.h"

QClickableLabel::QClickableLabel(QWidget* parent) : QLabel(parent)
{
}

void QClickableLabel::mousePressEvent(QMouseEvent*)
{
}

void QClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT clicked(event);
}

void QClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_EMIT doubleClicked(event);
}
