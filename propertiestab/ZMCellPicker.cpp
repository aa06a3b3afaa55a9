#include "ZMCellPicker.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

ZMCellPicker::ZMCellPicker(QWidget* parent, bool followsMouse, int cellSize, int columns, int rows, int tallest)
    : QWidget(parent), m_cellSize(cellSize), m_columns(columns), m_tallest(tallest), m_rows(rows)
{
    m_margin = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    setSelectionFollowsMouse(followsMouse);
    setFixedSize(sizeHint());
}

QSize ZMCellPicker::sizeHint() const
{
    ensurePolished();
    const int height = m_rows * m_cellSize;
    return QSize(m_columns * m_cellSize, height < m_tallest ? height : 480);
}

int ZMCellPicker::selectedIndex() const
{
    if (m_selectedRow < 0 || m_selectedColumn < 0)
        return -1;
    return m_selectedRow * m_columns + m_selectedColumn;
}

void ZMCellPicker::selectIndex(int index, bool valid)
{
    m_hoverRow = m_hoverColumn = -1;
    m_selectedRow = valid ? index / m_columns : -1;
    m_selectedColumn = valid ? index % m_columns : -1;
    update();
}

void ZMCellPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void ZMCellPicker::mouseMoveEvent(QMouseEvent* event)
{
    updateSelection(event->pos(), true);
    updateSelection(event->pos(), false);
}

void ZMCellPicker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    updateSelection(event->pos(), true);
    updateSelection(event->pos(), false);
    m_pressed = false;
    announcePick();
}

void ZMCellPicker::updateSelection(const QPoint& position, bool clear)
{
    const int oldHoverRow = m_hoverRow, oldHoverColumn = m_hoverColumn;
    if (clear) {
        m_hoverRow = m_hoverColumn = -1;
        if (m_pressed) {
            const int oldRow = m_selectedRow, oldColumn = m_selectedColumn;
            m_selectedRow = m_selectedColumn = -1;
            updateCell(oldRow, oldColumn);
        } else {
            updateCell(oldHoverRow, oldHoverColumn);
        }
        return;
    }
    m_hoverRow = rowAt(position.y());
    m_hoverColumn = columnAt(position.x());
    if (!hasMouseTracking()) {
        m_selectedRow = m_hoverRow;
        m_selectedColumn = m_hoverColumn;
    }
    if (m_pressed) {
        updateCell(m_selectedRow, m_selectedColumn);
        m_selectedRow = m_hoverRow;
        m_selectedColumn = m_hoverColumn;
    }
    updateCell(oldHoverRow, oldHoverColumn);
}

void ZMCellPicker::updateCell(int row, int column)
{
    update(QRect(columnX(column), rowY(row), m_cellSize, m_cellSize));
}

void ZMCellPicker::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    int firstRow = 0, endRow = height() / m_cellSize, firstColumn = 0, endColumn = width() / m_cellSize;
    if (area.width() % m_cellSize == 0 && area.height() % m_cellSize == 0) {
        firstRow = area.top() / m_cellSize;
        endRow = (area.bottom() + 1) / m_cellSize;
        firstColumn = area.left() / m_cellSize;
        endColumn = (area.right() + 1) / m_cellSize;
    }
    const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QPainter painter(this);
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            const int index = row * m_columns + column;
            if (!paintsIndex(index))
                continue;
            const QPoint corner(columnX(column), rowY(row));
            painter.translate(corner);
            const QRect cell(0, 0, m_cellSize, m_cellSize);
            int inset = m_margin;
            const bool hovered = row == m_hoverRow && column == m_hoverColumn;
            if (hovered || (row == m_selectedRow && column == m_selectedColumn)) {
                painter.fillRect(cell, palette().highlight());
                inset = m_margin - 1;
            }
            paintCellFrame(painter, cell.adjusted(inset, inset, -inset, -inset), frameWidth);
            const int content = inset + frameWidth;
            paintCell(painter, cell.adjusted(content, content, -content, -content), index);
            painter.translate(-corner);
        }
    }
}

void ZMCellPicker::paintCellFrame(QPainter& painter, const QRect& rect, int frameWidth)
{
    QStyleOptionFrame option;
    option.state = QStyle::State_Enabled | QStyle::State_Sunken;
    option.rect = rect;
    option.lineWidth = frameWidth;
    option.midLineWidth = 1;
    option.palette = palette();
    style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
}
