#include "QBatteryWidget.h"

#include <QPainter>
#include <QPainterPath>

namespace {

struct Level {
    float fraction;
    QRgb colour;
};

const Level kLevels[] = {
    {0.08f, qRgb(255, 0, 0)}, {0.33f, qRgb(250, 196, 9)}, {0.5f, qRgb(0, 220, 0)}, {0.66f, qRgb(0, 220, 0)},
    {0.8f, qRgb(0, 220, 0)},  {1.0f, qRgb(0, 220, 0)},    {1.0f, qRgb(0, 220, 0)},
};

const QRgb kArrows[] = {qRgb(168, 243, 168), qRgb(102, 234, 102), qRgb(0, 220, 0)};

}  // namespace

QBatteryWidget::QBatteryWidget(QWidget* parent) : QLabel(parent)
{
}

void QBatteryWidget::SetBattery(int iBattery)
{
    m_battery = iBattery;
    repaint();
}

float QBatteryWidget::getBatteryColor(QColor* colour) const
{
    if (m_battery < 1 || m_battery > 7)
        return 0.0f;
    const Level& level = kLevels[m_battery - 1];
    colour->setRgb(level.colour);
    return level.fraction;
}

void QBatteryWidget::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const int q = w / 13;
    const int n = h / 2;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    const QPoint outline[] = {{q, 1},           {w - q, 1},       {w - q, h - 1},   {q, h - 1},
                              {q, (h + n) / 2}, {1, (h + n) / 2}, {1, (h - n) / 2}, {q, (h - n) / 2}};
    for (int i = 0; i < 8; ++i)
        painter.drawLine(outline[i], outline[(i + 1) % 8]);

    if (m_battery != 7) {
        QColor colour;
        const float fraction = getBatteryColor(&colour);
        const int inner = w - 2 * q - 8;
        const int filled = static_cast<int>(inner * fraction);
        painter.fillRect(q + 4 + inner - filled, 4, filled, h - 8, colour);
        return;
    }
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const int x0 = w / 10 + (w / 8) * i;
        const int a = x0 + w / 5;
        QPainterPath arrow(QPointF(x0, h / 2));
        for (const QPointF& point : {QPointF(a, h - 2), QPointF(a, 3 * h / 4), QPointF(w, 3 * h / 4),
                                     QPointF(w, h / 4), QPointF(a, h / 4), QPointF(a, 2)})
            arrow.lineTo(point);
        arrow.closeSubpath();
        painter.fillPath(arrow, QColor(kArrows[i]));
    }
}
