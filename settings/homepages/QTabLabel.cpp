#include "QTabLabel.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
const int kHeader = 28;
}

QTabLabel::QTabLabel(QWidget* parent) : QGroupBox(parent)
{
}

void QTabLabel::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    setContentsMargins(1, kHeader, 1, 1);
    if (w <= 0)  // the roundness divides by the width
        return;
    QPainter painter(this);
    QLinearGradient gradient(0, 0, w, 0);
    gradient.setColorAt(0, QColor(12, 37, 107));
    gradient.setColorAt(1, QColor(120, 134, 173));
    painter.setBrush(gradient);
    painter.setPen(QColor(120, 134, 173));
    painter.drawRoundRect(0, 1, w - 1, 56, 2800 / w, 50);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::white);
    painter.drawRect(0, kHeader, w, h - kHeader);
    painter.setFont(font());
    painter.drawText((w - fontMetrics().horizontalAdvance(title())) / 2, kHeader * 3 / 4, title());
}
