#include "QDesktopGrid.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "CResourceManager.h"

QDesktopGrid::QDesktopGrid(QWidget* parent) : QLabel(parent)
{
}

void QDesktopGrid::setColumns(int iColumns)
{
    if (iColumns <= 0)
        return;
    m_columns = iColumns;
    repaint();
}

void QDesktopGrid::setRows(int iRows)
{
    if (iRows <= 0)
        return;
    m_rows = iRows;
    repaint();
}

void QDesktopGrid::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(0, 0, w - 1, h - 1, QColor(12, 37, 107));
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, w - 2, h - 2);
    painter.setPen(Qt::white);
    painter.drawRect(1, 1, w - 4, h - 4);

    const double cw = (w - 6) / double(m_columns);
    const double ch = (h - 6) / double(m_rows);
    double y = 2.0;
    for (int row = 0; row < m_rows; ++row, y += ch) {
        double x = 2.0;
        for (int column = 0; column < m_columns; ++column, x += cw) {
            const int ix = int(x), iy = int(y), icw = int(cw), ich = int(ch);
            painter.setPen(Qt::black);
            painter.drawRect(ix, iy, icw, ich);
            painter.setPen(Qt::white);
            painter.drawRect(ix + 1, iy + 1, icw - 2, ich - 2);
            if (row != 0 || column != 0)
                continue;
            painter.fillRect(ix + 2, iy + 2, icw - 3, ich - 3, Qt::gray);
            const QPixmap picture = ResourcePixelPixmap(230);
            if (picture.isNull())
                continue;
            const double scale = 3.0 / std::max(m_columns, m_rows);
            painter.drawPixmap(ix + 2, iy + 2, int(picture.width() * scale), int(picture.height() * scale), picture);
        }
    }
}
